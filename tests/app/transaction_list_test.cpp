// The transaction list: its lines as text, its filling in the running
// program, and its keys and clicks reaching the entry and restore commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/transaction_list.h"
#include "ledger/ledger.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "state/date_settings.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/comma_locale.h"

namespace program_test {
namespace {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;
using saldora::kExpenseAccount;
using saldora::kIncomeAccount;
using saldora::testing::AddAccount;
using saldora::testing::AddTransaction;
using saldora::testing::Transaction;

// The list line of the string table.
constexpr const char* kLineFormat = "%3d  %-9s %-34s %12.2f%s %-17s";

// Seventeen and thirty-four characters: the widest name and description.
constexpr const char* kLongAccount = "Asuntolainan kulu";
constexpr const char* kLongDescription = "Vesi- ja jatemaksut tammi-helmikuu";

HWND List() { return state::mainWindow.transactionList; }

int LineCount() { return static_cast<int>(platform::SendMessage(List(), platform::LB_GETCOUNT, 0, 0)); }

std::string LineText(int index) {
  char text[300] = {};
  platform::SendMessage(List(), platform::LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

int Selection() { return static_cast<int>(platform::SendMessage(List(), platform::LB_GETCURSEL, 0, 0)); }

// Puts procedure in front of the window's own; returns the one it replaced.
platform::WNDPROC Subclass(HWND window, platform::WNDPROC procedure) {
  return reinterpret_cast<platform::WNDPROC>(
      platform::SetWindowLong(window, platform::GWL_WNDPROC, reinterpret_cast<intptr_t>(procedure)));
}

void SendCommand(UINT command) { platform::SendMessage(state::mainWindow.handle, platform::WM_COMMAND, command, 0); }

// The small ledger with a sixth transaction whose description and account
// name fill their columns.
saldora::Ledger ListLedger() {
  saldora::Ledger ledger = SmallLedger();
  const int16_t longAccount = AddAccount(ledger, kExpenseAccount, kLongAccount);
  AddTransaction(ledger, Transaction("20.2.92", kLongDescription, 612.3, longAccount));
  return ledger;
}

constexpr const char* kDayMonthYear = "[intl]\niDate=1\nsDate=.\n";

// The main window's commands as they arrive, with the notification code of
// those that come from a child; every message goes on to the program.
struct CommandSpy {
  struct Command {
    UINT id;
    platform::WORD code;
    friend bool operator==(const Command&, const Command&) = default;
  };
  static inline std::vector<Command> commands;
  static inline platform::WNDPROC previous = nullptr;

  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == platform::WM_COMMAND) {
      commands.push_back({static_cast<UINT>(wParam), static_cast<platform::WORD>(platform::HIGHHALF(lParam))});
    }
    return platform::CallWindowProc(previous, window, message, wParam, lParam);
  }
  static void Install() {
    commands.clear();
    previous = Subclass(state::mainWindow.handle, &Procedure);
  }
  // The commands without the list's focus notifications, which a dialog
  // that takes the focus and gives it back adds.
  static std::vector<Command> WithoutFocus() {
    std::vector<Command> kept;
    for (const Command& command : commands) {
      const bool focus = command.id == state::CMD_LIST_ACTION &&
                         (command.code == platform::LBN_SETFOCUS || command.code == platform::LBN_KILLFOCUS);
      if (!focus) kept.push_back(command);
    }
    return kept;
  }
};

std::ostream& operator<<(std::ostream& out, const CommandSpy::Command& command) {
  return out << "{" << command.id << ", " << command.code << "}";
}

// ---- The lines as text ------------------------------------------------------

TEST(TransactionListLine, ColumnsSignsAndWidths) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, "Ruoka");
  AddAccount(ledger, kExpenseAccount, kLongAccount);
  AddTransaction(ledger, Transaction("5.1.92", "Vuokra tammikuu", 3450.0, 2));
  AddTransaction(ledger, Transaction("15.1.92", "Palkka tammikuu", 9850.0, 0));
  // Widths count ANSI characters, one byte each.
  AddTransaction(ledger, Transaction("30.12.92", "Kes\xE4m\xF6kin s\xE4hk\xF6 ja vesi, loka-joul", 1234.5, 2));
  AddTransaction(ledger, Transaction("3.2.92", "Lotto", 123456789012.5, 0));
  while (ledger.transactionCount < 999) AddTransaction(ledger, Transaction("1.2.92", "T\xE4yte", 1.0, 1));
  AddTransaction(ledger, Transaction("28.2.92", "Alepa", 99.95, 1));

  struct Case {
    int16_t index;
    state::DateSettings dates;
    std::string line;
  };
  // Columns: number 0-2, date 5-13, description 15-48, amount 50-61, sign
  // 62, account 64-80.
  const Case cases[] = {
      {0, {1, "."}, "  1  05.01.92  Vuokra tammikuu                         3450.00- Asuntolainan kulu"},
      {1, {1, "."}, "  2  15.01.92  Palkka tammikuu                         9850.00  Palkka           "},
      {0, {0, "/"}, "  1  01/05/92  Vuokra tammikuu                         3450.00- Asuntolainan kulu"},
      {0, {2, "-"}, "  1  92-01-05  Vuokra tammikuu                         3450.00- Asuntolainan kulu"},
      {2, {1, "."}, "  3  30.12.92  Kes\xE4m\xF6kin s\xE4hk\xF6 ja vesi, loka-joul      1234.50- Asuntolainan kulu"},
      // Wider values push the rest of the line to the right.
      {3, {1, "."}, "  4  03.02.92  Lotto                              123456789012.50  Palkka           "},
      {999, {1, "."}, "1000  28.02.92  Alepa                                     99.95- Ruoka            "},
  };
  for (const Case& c : cases) {
    const std::string line = app::FormatTransactionLine(ledger, c.index, kLineFormat, c.dates);
    EXPECT_EQ(line, c.line) << "index " << c.index << ", order " << c.dates.order;
    EXPECT_EQ(line.find('\t'), std::string::npos) << "index " << c.index;
  }
  EXPECT_EQ(app::FormatTransactionLine(ledger, 2, kLineFormat, {1, "."}).size(), 81u);
}

// The lines of one fill share the date texts they have made: dates on one
// day at other hours, days a multiple of the table's slots apart, days
// before 1970, the invalid date and a description that fills its field to
// the last byte must each still show as a line made on its own does.
TEST(TransactionListLine, OneFormatterGivesEachLineAsIfMadeAlone) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, kLongAccount);
  const int32_t day = saldora::testing::Transaction("5.1.92", "", 0, 0).date;
  const int32_t dates[] = {day, day + 512 * 86400, day + 3600, day, day - 512 * 86400, day + 86399,
                           -86400 * 3, -1, 0, day + 1024 * 86400, day};
  for (const int32_t date : dates) {
    saldora::TransactionRecord record = Transaction("1.1.92", kLongDescription, 12.5, ledger.transactionCount % 2);
    record.date = date;
    AddTransaction(ledger, record);
  }
  std::fill(std::begin(ledger.transactions[1].description), std::end(ledger.transactions[1].description), 'x');
  for (const state::DateSettings& dates : {state::DateSettings{1, "."}, state::DateSettings{2, "-"}}) {
    app::TransactionLineFormatter lines(ledger, kLineFormat, dates);
    for (int16_t i = 0; i < ledger.transactionCount; ++i) {
      EXPECT_EQ(lines.Line(i), app::FormatTransactionLine(ledger, i, kLineFormat, dates))
          << "transaction " << i << ", order " << dates.order;
    }
  }
  app::TransactionLineFormatter lines(ledger, kLineFormat, {1, "."});
  EXPECT_EQ(lines.Line(0).substr(5, 9), "05.01.92 ");
  EXPECT_EQ(lines.Line(2).substr(5, 9), "05.01.92 ");
  EXPECT_NE(lines.Line(1).substr(5, 9), "05.01.92 ");
  EXPECT_EQ(lines.Line(1).substr(15, 36), std::string(35, 'x') + " ") << "all of a full field, and no more";
}

// ---- Filling in the running program ----------------------------------------

class TransactionList : public ProgramTest {};

TEST_F(TransactionList, LinesAreNumberedInTheCurrentSortOrder) {
  WriteSettings("WIN.INI", kDayMonthYear);
  WriteLedger("KOTI.SDO", ListLedger());
  std::string screen;
  Run("KOTI.SDO",
      {Check([&] {
         screen = Screen();
         ASSERT_EQ(LineCount(), 6);
         EXPECT_EQ(LineText(0), "  1  05.01.92  Vuokra tammikuu                         3450.00- Vuokra           ");
         EXPECT_EQ(LineText(1), "  2  15.01.92  Palkka tammikuu                         9850.00  Palkka           ");
         EXPECT_EQ(LineText(5), "  6  20.02.92  Vesi- ja jatemaksut tammi-helmikuu       612.30- Asuntolainan kulu");
         saldora::SortTransactions(state::TheLedger(), saldora::SORT_BY_AMOUNT);
         SendCommand(state::CMD_VIEW_TRANSACTIONS);
       }),
       Check([] {
         ASSERT_EQ(LineCount(), 6);
         EXPECT_EQ(LineText(0), "  1  03.02.92  Alepa                                     99.95- Ruoka            ");
         EXPECT_EQ(LineText(1), "  2  18.01.92  Prisma                                   421.40- Ruoka            ");
         EXPECT_EQ(LineText(2), "  3  20.02.92  Vesi- ja jatemaksut tammi-helmikuu       612.30- Asuntolainan kulu");
         EXPECT_EQ(LineText(3), "  4  05.01.92  Vuokra tammikuu                         3450.00- Vuokra           ");
       })});
  EXPECT_TRUE(Shows(screen, "  6  20.02.92  Vesi- ja jatemaksut tammi-helmikuu       612.30- Asuntolainan kulu"))
      << screen;
}

// The people the program is for run it with LANG=fi_FI.UTF-8, whose
// printf writes "3450,00": the list keeps the full stop of its format.
TEST_F(TransactionList, AmountsKeepTheirFullStopUnderACommaLocale) {
  test_support::CommaLocaleScope comma;
  if (!comma.active()) GTEST_SKIP() << comma.why();
  WriteSettings("WIN.INI", kDayMonthYear);
  WriteLedger("KOTI.SDO", ListLedger());
  std::string screen;
  Run("KOTI.SDO", {Check([&] {
        screen = Screen();
        ASSERT_EQ(LineCount(), 6);
        EXPECT_EQ(LineText(0), "  1  05.01.92  Vuokra tammikuu                         3450.00- Vuokra           ");
        EXPECT_EQ(LineText(2), "  3  18.01.92  Prisma                                   421.40- Ruoka            ");
        EXPECT_EQ(LineText(3), "  4  03.02.92  Alepa                                     99.95- Ruoka            ");
      })});
  EXPECT_TRUE(Shows(screen, "  2  15.01.92  Palkka tammikuu                         9850.00  Palkka")) << screen;
  EXPECT_FALSE(Shows(screen, ",00")) << screen;
}

// A screen narrower than a full line: the list scrolls sideways as far as
// 100 characters, which brings the line's end into view.
class TransactionListNarrow : public ProgramTest {
 protected:
  TransactionListNarrow() : ProgramTest(60, 20) {}
};

TEST_F(TransactionListNarrow, ScrollsSidewaysToAHundredCharacters) {
  WriteSettings("WIN.INI", kDayMonthYear);
  WriteLedger("KOTI.SDO", ListLedger());
  std::string before;
  std::string after;
  Run("KOTI.SDO", {[&](HeadlessDriver& d) {
                     before = Screen();
                     for (int i = 0; i < 60; ++i) d.Key(platform::VK_RIGHT);
                   },
                   Check([&] { after = Screen(); })});
  const std::string line = "  6  20.02.92  Vesi- ja jatemaksut tammi-helmikuu       612.30- Asuntolainan kulu";
  EXPECT_FALSE(Shows(before, "Asuntolainan")) << before;
  // The list is 56 characters wide here: at its farthest it starts at
  // column 100 - 56 of the line, right at its left border.
  EXPECT_TRUE(Shows(after, "\xE2\x94\x82" + line.substr(100 - 56) + " ")) << after;
}

TEST_F(TransactionList, DateSettingsChangeTheDatesAtTheNextFill) {
  WriteLedger("KOTI.SDO", SmallLedger());
  struct Case {
    const char* winIni;
    const char* firstDate;  // 5 January 1992
  };
  const Case cases[] = {
      {"[intl]\niDate=1\nsDate=.\n", "05.01.92 "},
      {"[intl]\niDate=0\nsDate=/\n", "01/05/92 "},
      {"[intl]\niDate=2\nsDate=-\n", "92-01-05 "},
      {"[intl]\niDate=1\nsDate=-/\n", "05-01-92 "},  // only the first character counts
      {"", "01.05.92 "},                             // month-day-year and a full stop
  };
  std::vector<Step> steps;
  std::string shownBefore = "01.05.92 ";  // no WIN.INI at start
  for (const Case& c : cases) {
    steps.push_back(Check([&, c, shownBefore] {
      WriteSettings("WIN.INI", c.winIni);
      // Between fills the list keeps the lines it has.
      EXPECT_EQ(LineText(0).substr(5, 9), shownBefore) << c.winIni;
      const std::size_t cursorChanges = driver.CursorChanges().size();
      SendCommand(state::CMD_VIEW_TRANSACTIONS);
      EXPECT_EQ(LineText(0).substr(5, 9), c.firstDate) << c.winIni;
      EXPECT_EQ(LineText(4).substr(0, 3), "  5") << c.winIni;
      // Filling the visible list shows the busy cursor and takes it away.
      ASSERT_GE(driver.CursorChanges().size(), cursorChanges + 2) << c.winIni;
      EXPECT_TRUE(driver.CursorChanges()[cursorChanges]) << c.winIni;
      EXPECT_FALSE(driver.CursorChanges().back()) << c.winIni;
    }));
    shownBefore = c.firstDate;
  }
  Run("KOTI.SDO", std::move(steps));
}

TEST_F(TransactionList, AnEmptiedLedgerShowsAnEmptyListThatStillRedraws) {
  WriteLedger("KOTI.SDO", SmallLedger());
  std::string screen;
  Run("KOTI.SDO", {Check([] { ASSERT_EQ(LineCount(), 5); }),
                   [](HeadlessDriver& d) { d.Key(platform::VK_F1, false, true); },  // "&Uusi"
                   [](HeadlessDriver& d) { d.Key(platform::VK_F6); },
                   [&](HeadlessDriver&) {
                     screen = Screen();
                     EXPECT_EQ(state::mainWindow.currentView, state::CMD_VIEW_TRANSACTIONS);
                     EXPECT_TRUE(platform::IsWindowVisible(List()));
                     EXPECT_EQ(LineCount(), 0);
                     // A line added now must show: the fill left the redrawing on.
                     platform::SendMessage(List(), platform::LB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>("tarkistusrivi"));
                   },
                   Check([&] { EXPECT_TRUE(Shows(Screen(), "tarkistusrivi")) << Screen(); })});
  EXPECT_TRUE(Shows(screen, "no   pvm       Tapahtuma")) << screen;
  EXPECT_FALSE(Shows(screen, "Vuokra")) << screen;
  EXPECT_FALSE(Shows(screen, "Palkka")) << screen;
}

// What the fill asks of the list, in order, with runs of added lines
// counted; one add can be refused as a full list refuses it.
struct ListRecorder {
  static inline std::vector<std::string> log;
  static inline int adds = 0;
  static inline int refuseAt = -1;
  static inline platform::WNDPROC previous = nullptr;

  static void Note(const std::string& what) {
    if (what == "add" && !log.empty() && log.back().rfind("add", 0) == 0) {
      log.back() = "add" + std::to_string(std::stoi(log.back().substr(3)) + 1);
    } else {
      log.push_back(what == "add" ? "add1" : what);
    }
  }
  static LRESULT Procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case platform::WM_SETREDRAW:
        Note(wParam != 0 ? "on" : "off");
        break;
      case platform::LB_RESETCONTENT:
        Note("reset");
        break;
      case platform::LB_ADDSTRING:
        if (adds++ == refuseAt) {
          Note("refused");
          return platform::LB_ERRSPACE;
        }
        Note("add");
        break;
      default:
        break;
    }
    return platform::CallWindowProc(previous, list, message, wParam, lParam);
  }
  static std::string Summary() {
    std::string all;
    for (const std::string& entry : log) all += (all.empty() ? "" : " ") + entry;
    return all;
  }
};

TEST_F(TransactionList, RedrawingComesBackAtTheLastLineThatFitsOrWhenAddingStops) {
  WriteLedger("KOTI.SDO", SmallLedger());
  struct Case {
    int transactions;
    int refuseAt;  // the add the list refuses, -1 none
    const char* calls;
    int lines;
    int beeps;
  };
  // The list shows 33 whole lines and a partial one on this screen, so the
  // first page is complete with the 35th line.
  const Case cases[] = {
      {0, -1, "off reset on", 0, 0},
      {5, -1, "off reset add4 on add1", 5, 0},
      {34, -1, "off reset add33 on add1", 34, 0},
      {60, -1, "off reset add34 on add26", 60, 0},
      {5, 2, "off reset add2 refused on", 2, 1},
      {60, 40, "off reset add34 on add6 refused", 40, 1},
  };
  Run("KOTI.SDO", {Check([&] {
        ListRecorder::previous = Subclass(List(), &ListRecorder::Procedure);
        for (const Case& c : cases) {
          saldora::Ledger& ledger = state::TheLedger();
          saldora::ResetLedger(ledger, true);
          ledger.totals.year = 92;
          AddAccount(ledger, kExpenseAccount, "Ruoka");
          for (int i = 0; i < c.transactions; ++i) AddTransaction(ledger, Transaction("3.2.92", "Alepa", i + 1.0, 0));
          ListRecorder::log.clear();
          ListRecorder::adds = 0;
          ListRecorder::refuseAt = c.refuseAt;
          const int beeps = driver.Beeps();
          app::FillTransactionList(List());
          EXPECT_EQ(ListRecorder::Summary(), c.calls) << c.transactions << " transactions, refused " << c.refuseAt;
          EXPECT_EQ(LineCount(), c.lines) << c.transactions << " transactions, refused " << c.refuseAt;
          EXPECT_EQ(driver.Beeps() - beeps, c.beeps) << c.transactions << " transactions, refused " << c.refuseAt;
        }
      })});
}

// ---- Keys and clicks --------------------------------------------------------

TEST_F(TransactionList, ArrowKeysAndClicksMoveTheCurrentTransactionAtEachStep) {
  WriteLedger("KOTI.SDO", SmallLedger());
  struct Case {
    const char* action;
    std::function<void(HeadlessDriver&)> act;
    int current;
  };
  const Case cases[] = {
      {"Down", [](HeadlessDriver& d) { d.Key(platform::VK_DOWN); }, 1},
      {"Down", [](HeadlessDriver& d) { d.Key(platform::VK_DOWN); }, 2},
      {"End", [](HeadlessDriver& d) { d.Key(platform::VK_END); }, 4},
      {"Down at the end", [](HeadlessDriver& d) { d.Key(platform::VK_DOWN); }, 4},
      {"Up", [](HeadlessDriver& d) { d.Key(platform::VK_UP); }, 3},
      {"Home", [](HeadlessDriver& d) { d.Key(platform::VK_HOME); }, 0},
      {"click on line 2", [](HeadlessDriver& d) { d.Click(List(), 40, 1 * platform::kCellHeight + 4); }, 1},
  };
  std::vector<Step> steps{Check([] {
    EXPECT_EQ(platform::GetFocus(), List());
    EXPECT_EQ(state::TheLedger().currentTransaction, 0);
    EXPECT_EQ(Selection(), 0);
  })};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    steps.push_back([&cases, i](HeadlessDriver& d) {
      if (i > 0) {
        EXPECT_EQ(state::TheLedger().currentTransaction, cases[i - 1].current) << "after " << cases[i - 1].action;
        EXPECT_EQ(Selection(), cases[i - 1].current) << "after " << cases[i - 1].action;
      }
      cases[i].act(d);
    });
  }
  steps.push_back(Check([&cases] {
    EXPECT_EQ(state::TheLedger().currentTransaction, cases[std::size(cases) - 1].current);
  }));
  Run("KOTI.SDO", std::move(steps));
}

TEST_F(TransactionList, EnterAndDoubleClickOpenTheEntryOnTheSelectedLine) {
  WriteLedger("KOTI.SDO", SmallLedger());
  using Command = CommandSpy::Command;
  const Command doubleClick{state::CMD_LIST_ACTION, platform::LBN_DBLCLK};
  const Command entry{state::CMD_ENTRY, 0};
  Run("KOTI.SDO",
      {[](HeadlessDriver& d) {
         CommandSpy::Install();
         d.Key(platform::VK_DOWN);
         d.Key(platform::VK_DOWN);
         d.Key(platform::VK_RETURN);
       },
       Press(platform::VK_ESCAPE),  // the entry dialog, as it opened
       [&](HeadlessDriver& d) {
         const std::vector<Command> expected{
             {state::CMD_LIST_ACTION, platform::LBN_SELCHANGE}, {state::CMD_LIST_ACTION, platform::LBN_SELCHANGE},
             doubleClick, entry};
         EXPECT_EQ(CommandSpy::WithoutFocus(), expected);
         // The entry dialog changed nothing: the same line stays selected.
         EXPECT_EQ(state::TheLedger().currentTransaction, 2);
         EXPECT_EQ(Selection(), 2);
         CommandSpy::commands.clear();
         d.DoubleClick(List(), 40, 3 * platform::kCellHeight + 4);
       },
       Press(platform::VK_ESCAPE),
       Check([&] {
         const std::vector<Command> seen = CommandSpy::WithoutFocus();
         ASSERT_GE(seen.size(), 2u);
         EXPECT_EQ(seen.front(), (Command{state::CMD_LIST_ACTION, platform::LBN_SELCHANGE}));
         const std::vector<Command> last(seen.end() - 2, seen.end());
         EXPECT_EQ(last, (std::vector<Command>{doubleClick, entry}));
         EXPECT_EQ(state::TheLedger().currentTransaction, 3);
         EXPECT_EQ(Selection(), 3);
       })});
}

TEST_F(TransactionList, EnterWithoutAYearShowsTheNoYearMessage) {
  saldora::Ledger ledger = SmallLedger();
  ledger.totals.year = 0;
  WriteLedger("KOTI.SDO", ledger);
  std::string screen;
  int beeps = 0;
  Run("KOTI.SDO", {[](HeadlessDriver& d) {
                     ASSERT_EQ(LineCount(), 5);
                     d.Key(platform::VK_RETURN);
                   },
                   [&](HeadlessDriver& d) {
                     screen = Screen();
                     beeps = d.Beeps();
                     d.Key(platform::VK_RETURN);
                   },
                   Check([] { EXPECT_EQ(platform::GetFocus(), List()); })});
  EXPECT_TRUE(Shows(screen, "Tilitapahtumia ei voi lis\xC3\xA4t\xC3\xA4 ennenkuin")) << screen;
  EXPECT_EQ(beeps, 1);
}

TEST_F(TransactionList, RightClickReachesTheRestoreOnlyWithDeletedTransactions) {
  WriteLedger("KOTI.SDO", SmallLedger());  // one deleted transaction
  auto restores = [] {
    return std::count_if(CommandSpy::commands.begin(), CommandSpy::commands.end(),
                         [](const CommandSpy::Command& c) { return c.id == state::CMD_RESTORE; });
  };
  std::string screen;
  Run("KOTI.SDO", {[](HeadlessDriver& d) {
                     CommandSpy::Install();
                     d.RightClick(List(), 40, 2 * platform::kCellHeight + 4);
                   },
                   [&](HeadlessDriver& d) {
                     EXPECT_EQ(restores(), 1);
                     // As after the last deleted transaction was restored.
                     state::TheLedger().deletedCount = 0;
                     CommandSpy::commands.clear();
                     d.RightClick(List(), 40, 2 * platform::kCellHeight + 4);
                   },
                   Check([&] {
                     EXPECT_EQ(restores(), 0);
                     screen = Screen();
                   })});
  // Nor does the click reach the main window's floating menu.
  EXPECT_FALSE(Shows(screen, "Tapahtumien katselu")) << screen;
}

}  // namespace
}  // namespace program_test
