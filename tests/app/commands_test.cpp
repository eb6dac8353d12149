// The main window's commands through the headless driver, by the keys and
// the menus a person uses: the menu rules as each popup opens, the floating
// menu, stepping through the views, the entry command's refusal and its list
// place, and the file commands with the question about unsaved changes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"
#include "platform/controls.h"
#include "platform/profile.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"

namespace program_test {
namespace {

using state::CMD_FIND;
using state::CMD_FIND_NEXT;
using state::CMD_RESTORE;
using state::CMD_SAVE;
using state::CMD_SAVE_AS;
using state::CMD_VIEW_ACCOUNTS_BY_MONTH;
using state::CMD_VIEW_MONTHLY;
using state::CMD_VIEW_TOTALS_BY_ACCOUNT;
using state::CMD_VIEW_TOTALS_BY_MONTH;
using state::CMD_VIEW_TRANSACTIONS;
using state::kNoView;
using platform::VK_ESCAPE;
using platform::VK_F1;
using platform::VK_F10;
using platform::VK_F2;
using platform::VK_F4;
using platform::VK_F6;
using platform::VK_RETURN;

const std::string kTitle = "Windows-ohjelma: Saldora - ";
const std::string kUnnamed = "(nimet\xF6n)";

platform::LRESULT Command(platform::UINT id) {
  return platform::SendMessage(state::mainWindow.handle, platform::WM_COMMAND, id, 0);
}

saldora::Ledger AccountsOnly() {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  saldora::testing::AddAccount(ledger, saldora::kIncomeAccount, "Palkka");
  saldora::testing::AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  return ledger;
}

// Opens a popup of the menu bar by its Alt key, checks while it is open (the
// program has just set its items), and leaves the menu.
void InPopup(std::vector<Step>& steps, platform::WORD letter, std::function<void()> check) {
  steps.push_back(Alt(letter));
  steps.push_back([check = std::move(check)](HeadlessDriver& d) {
    check();
    d.Key(VK_F10);
  });
}

// The column of text in a screen line, counted in cells (the line is UTF-8),
// or -1.
int CellColumn(const std::string& line, const std::string& text) {
  const std::size_t at = line.find(text);
  if (at == std::string::npos) return -1;
  int cells = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++cells;
  }
  return cells;
}

class Commands : public ProgramTest {};

// ---------------------------------------------------------------- menu rules

TEST_F(Commands, FileAndViewItemsAreEnabledExactlyWhileTheLedgerHasAccountsOrTransactions) {
  using saldora::testing::AddAccount;
  using saldora::testing::AddTransaction;
  using saldora::testing::Transaction;
  struct Case {
    const char* name;
    std::function<void(saldora::Ledger&)> change;
    bool hasData;
  };
  const std::vector<Case> cases = {
      {"empty", [](saldora::Ledger&) {}, false},
      {"an account", [](saldora::Ledger& l) { AddAccount(l, saldora::kIncomeAccount, "Palkka"); }, true},
      {"emptied", [](saldora::Ledger& l) { saldora::ResetLedger(l, true); }, false},
      {"a transaction, no account",
       [](saldora::Ledger& l) { AddTransaction(l, Transaction("1.1.92", "Irrallinen", 5.0, 0)); }, true},
  };
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back([&c](HeadlessDriver&) { c.change(state::TheLedger()); });
    InPopup(steps, 'I', [&c] {
      for (platform::UINT item : {CMD_SAVE, CMD_SAVE_AS, state::CMD_PRINT, state::CMD_PRINT_TEXT}) {
        EXPECT_EQ(Grayed(item), !c.hasData) << c.name << ", item " << item;
      }
      for (platform::UINT item : {state::CMD_NEW, state::CMD_OPEN, state::CMD_EXIT}) {
        EXPECT_FALSE(Grayed(item)) << c.name << ", item " << item;
      }
    });
    InPopup(steps, 'K', [&c] {
      for (platform::UINT item = CMD_VIEW_TRANSACTIONS; item <= CMD_VIEW_MONTHLY; ++item) {
        EXPECT_EQ(Grayed(item), !c.hasData) << c.name << ", item " << item;
      }
    });
  }
  Run("", steps);
  EXPECT_TRUE(driver.Ended());
}

// One run, each row going on from the state the row before left: the find
// items follow the transaction view while there are transactions, and keep
// what they were once there are none.
TEST_F(Commands, TransactionMenuFollowsTheDeletedTableAndTheListViewAndFindItemsKeepTheirState) {
  struct Case {
    const char* name;
    Step action;
    bool restore, find;  // enabled
  };
  const std::vector<Case> cases = {
      {"loaded, in the list", [](HeadlessDriver&) {}, true, true},
      {"in a report", Press(VK_F6), true, false},
      {"back in the list", Press(VK_F6, true), true, true},
      {"the deleted one restored",
       [](HeadlessDriver&) { saldora::RestoreTransaction(state::TheLedger(), 0); }, false, true},
      {"every transaction deleted",
       [](HeadlessDriver&) {
         saldora::Ledger& ledger = state::TheLedger();
         while (ledger.transactionCount > 0) saldora::DeleteTransaction(ledger, 0);
       },
       true, true},
      {"no transactions, in a report", Press(VK_F6), true, true},
      {"a new ledger", Press(VK_F1, false, true), false, true},
  };
  WriteLedger("KOTI.SDO", SmallLedger());
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back(c.action);
    InPopup(steps, 'T', [&c] {
      EXPECT_EQ(Grayed(CMD_RESTORE), !c.restore) << c.name;
      EXPECT_EQ(Grayed(CMD_FIND), !c.find) << c.name;
      // Without a search word there is nothing to find again.
      EXPECT_TRUE(Grayed(CMD_FIND_NEXT)) << c.name;
      EXPECT_FALSE(Grayed(state::CMD_ENTRY)) << c.name;
    });
  }
  Run("KOTI.SDO", steps);
  EXPECT_TRUE(driver.Ended());
}

TEST_F(Commands, SaveDisplayIsCheckedWhileItIsOnAndTheItemSwitchesIt) {
  WriteSettings("SALDOWIN.INI", "[Saldora]\nSaveSettings=1\n");
  std::vector<Step> steps;
  for (bool on : {true, false, true}) {
    InPopup(steps, 'Y', [on] {
      EXPECT_EQ(Checked(state::CMD_SAVE_DISPLAY), on);
      EXPECT_EQ(state::mainWindow.saveDesktop, on);
    });
    // "Talleta &näyttö"
    steps.push_back(Alt('Y'));
    steps.push_back(Press('N'));
  }
  // Closed while the test's folder is there: the setting switched off is
  // stored as the program ends, and a program left running would store it
  // after the folder was gone, making it anew.
  steps.push_back(Alt(VK_F4));
  Run("", steps);
  EXPECT_FALSE(driver.Ended()) << driver.EndedWaitingIn();
  EXPECT_EQ(platform::GetPrivateProfileInt("Saldora", "SaveSettings", -1, "SALDOWIN.INI"), 0);
}

TEST_F(Commands, HelpItemIsGrayedWhileTheHelpWindowIsOpen) {
  std::vector<Step> steps;
  for (bool open : {true, false}) {
    steps.push_back([open](HeadlessDriver&) { state::mainWindow.helpOpen = open; });
    InPopup(steps, 'H', [open] {
      EXPECT_EQ(Grayed(state::CMD_HELP), open);
      EXPECT_FALSE(Grayed(state::CMD_INFO));
      EXPECT_FALSE(Grayed(state::CMD_ABOUT));
    });
  }
  Run("", steps);
}

// The system menu's popup has position 0 too; it must leave the file menu
// alone.
TEST_F(Commands, TheSystemMenuChangesNoItemOfTheMenuBar) {
  WriteLedger("KOTI.SDO", SmallLedger());
  std::vector<Step> steps;
  steps.push_back(Alt(' '));
  steps.push_back([](HeadlessDriver& d) {
    EXPECT_TRUE(Grayed(CMD_SAVE)) << "as the menu resource has it";
    d.Key(VK_F10);
  });
  InPopup(steps, 'I', [] { EXPECT_FALSE(Grayed(CMD_SAVE)); });
  Run("KOTI.SDO", steps);
  EXPECT_TRUE(driver.Ended());
}

// An accelerator of a grayed item does nothing: the same rules decide.
TEST_F(Commands, SaveAsKeysOpenTheDialogOnlyWhenThereIsSomethingToSave) {
  struct Case {
    const char* name;
    bool hasData;
    Step key;
  };
  const std::vector<Case> cases = {
      {"F12, empty", false, Press(platform::VK_F12)},
      {"Alt+F2, empty", false, Alt(VK_F2)},
      {"F12, an account", true, Press(platform::VK_F12)},
      {"Alt+F2, an account", true, Alt(VK_F2)},
      {"Alt+Shift+F2, an account", true, Press(VK_F2, true, false, true)},
  };
  for (const Case& c : cases) {
    std::string waitedIn;
    Run("", {[&](HeadlessDriver& d) {
               if (c.hasData) saldora::testing::AddAccount(state::TheLedger(), saldora::kIncomeAccount, "Palkka");
               c.key(d);
             },
             [&](HeadlessDriver& d) {
               waitedIn = ActiveCaption();
               if (c.hasData) d.Key(VK_ESCAPE);
             },
             CloseUnchanged()});
    EXPECT_EQ(waitedIn, c.hasData ? "Talleta tiedosto nimell\xE4..." : kTitle + kUnnamed) << c.name;
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
  }
}

// ------------------------------------------------------------------- views

TEST_F(Commands, F6AndShiftF6StepThroughTheViewsAndWrapAround) {
  using Views = std::vector<platform::UINT>;
  struct Case {
    const char* name;
    bool fromNoView;  // a new ledger first; otherwise the loaded file's list
    bool back;        // Shift+F6
    Views seen;       // after each key
  };
  const Case cases[] = {
      {"forward from the list", false, false,
       {CMD_VIEW_TOTALS_BY_MONTH, CMD_VIEW_TOTALS_BY_ACCOUNT, CMD_VIEW_ACCOUNTS_BY_MONTH, CMD_VIEW_MONTHLY,
        CMD_VIEW_TRANSACTIONS}},
      {"back from the list", false, true,
       {CMD_VIEW_MONTHLY, CMD_VIEW_ACCOUNTS_BY_MONTH, CMD_VIEW_TOTALS_BY_ACCOUNT, CMD_VIEW_TOTALS_BY_MONTH,
        CMD_VIEW_TRANSACTIONS}},
      {"forward from no view", true, false, {CMD_VIEW_TRANSACTIONS, CMD_VIEW_TOTALS_BY_MONTH}},
      {"back from no view", true, true, {CMD_VIEW_ACCOUNTS_BY_MONTH, CMD_VIEW_TOTALS_BY_ACCOUNT}},
  };
  WriteLedger("KOTI.SDO", SmallLedger());
  for (const Case& c : cases) {
    std::vector<Step> steps;
    if (c.fromNoView) steps.push_back(Press(VK_F1, false, true));
    for (platform::UINT expected : c.seen) {
      steps.push_back(Press(VK_F6, c.back));
      steps.push_back(Check([&c, expected] {
        EXPECT_EQ(state::mainWindow.currentView, expected) << c.name;
        // Only the view shown carries the check mark.
        for (platform::UINT item = CMD_VIEW_TRANSACTIONS; item <= CMD_VIEW_MONTHLY; ++item) {
          EXPECT_EQ(Checked(item), item == expected) << c.name << ", item " << item;
        }
      }));
    }
    steps.push_back(CloseUnchanged());
    Run("KOTI.SDO", steps);
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
  }
}

// The floating menu is the view popup at the click less four characters and
// three lines; it opens in the client area outside the children, and only
// when there are transactions to view.
TEST_F(Commands, RightClickOpensTheViewMenuOnlyWithTransactions) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    Step setUp;
    platform::POINT click;  // client coordinates of the main window
    bool opens;
  };
  const std::vector<Case> cases = {
      {"transactions, in a report", "KOTI.SDO", Press(VK_F6), {400, 320}, true},
      {"transactions, on the list's heading line", "KOTI.SDO", [](HeadlessDriver&) {}, {200, 8}, true},
      {"accounts only, on the heading line", "TILIT.SDO", [](HeadlessDriver&) {}, {200, 8}, false},
      {"accounts only, in a report", "TILIT.SDO", Press(VK_F6), {400, 320}, false},
      {"empty, no view", nullptr, [](HeadlessDriver&) {}, {400, 320}, false},
  };
  WriteLedger("KOTI.SDO", SmallLedger());
  WriteLedger("TILIT.SDO", AccountsOnly());
  for (const Case& c : cases) {
    std::string screen;
    std::vector<std::string> lines;
    platform::POINT at = c.click;
    platform::UINT viewBefore = 0;
    platform::UINT viewAfter = 0;
    Run(c.file != nullptr ? c.file : "",
        {c.setUp,
         [&](HeadlessDriver& d) {
           viewBefore = state::mainWindow.currentView;
           platform::ClientToScreen(Main(), &at);
           d.RightClick(Main(), c.click.x, c.click.y);
         },
         [&](HeadlessDriver& d) {
           screen = Screen();
           lines = d.ScreenLines();
           // "&Kuukausiraportit" if the menu is open; nothing otherwise.
           d.Key('K');
         },
         Check([&] { viewAfter = state::mainWindow.currentView; }), CloseUnchanged()});
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
    EXPECT_EQ(Shows(screen, "Vuosiraportit:"), c.opens) << c.name << "\n" << screen;
    EXPECT_EQ(viewAfter, c.opens ? CMD_VIEW_MONTHLY : viewBefore) << c.name;
    if (!c.opens) continue;
    const int left = (at.x - 4 * 8) / 8;
    const int top = (at.y - 3 * 16) / 16;
    ASSERT_GT(static_cast<int>(lines.size()), top + 1);
    EXPECT_EQ(CellColumn(lines[static_cast<std::size_t>(top)], "\xE2\x94\x8C"), left) << c.name << "\n" << screen;
    EXPECT_EQ(CellColumn(lines[static_cast<std::size_t>(top + 1)], "Tapahtumien katselu"), left + 2)
        << c.name << "\n" << screen;
  }
}

// ------------------------------------------------------------------- entry

TEST_F(Commands, EntryBeforeAYearIsSetIsRefusedWith734AndABeep) {
  WriteLedger("TILIT.SDO", [] {
    saldora::Ledger ledger = AccountsOnly();
    ledger.totals.year = 0;
    return ledger;
  }());
  std::string box;
  std::string boxCaption;
  platform::LRESULT refused = -1;
  platform::LRESULT withYear = -1;
  std::string afterYear;
  Run("TILIT.SDO", {Press(VK_F4),
                    [&](HeadlessDriver& d) {
                      box = Screen();
                      boxCaption = ActiveCaption();
                      d.Key(VK_RETURN);
                    },
                    [&](HeadlessDriver&) { refused = Command(state::CMD_ENTRY); },
                    Press(VK_RETURN),
                    [&](HeadlessDriver&) {
                      state::TheLedger().totals.year = 92;
                      withYear = Command(state::CMD_ENTRY);
                    },
                    [&](HeadlessDriver& d) {
                      afterYear = ActiveCaption();
                      d.Key(VK_ESCAPE);
                    }});
  EXPECT_EQ(boxCaption, "Saldora");
  EXPECT_TRUE(Shows(box, "Tilitapahtumia ei voi lis\xC3\xA4t\xC3\xA4 ennenkuin")) << box;
  EXPECT_TRUE(Shows(box, "kalenterivuosi on m\xC3\xA4\xC3\xA4ritelty!")) << box;
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(driver.Beeps(), 2);
  EXPECT_EQ(withYear, 0);
  EXPECT_EQ(afterYear, "Tapahtumien kirjaus") << "with a year the entry dialog opens, no message";
}

// The entry dialog that changes nothing leaves the list where it was, except
// that a selection scrolled out above the top line brings the top line to it.
TEST_F(Commands, EntryThatChangesNothingKeepsTheListsTopLineAndSelection) {
  struct Case {
    const char* name;
    std::vector<Step> place;  // keys and scrolling in the list
    bool selectionAbove;      // the selection lies above the top line
  };
  const auto wheelDown = [](HeadlessDriver& d) {
    for (int i = 0; i < 4; ++i) d.Wheel(state::mainWindow.transactionList, false);
  };
  const std::vector<Case> cases = {
      {"last line selected", {Press(platform::VK_END)}, false},
      {"a line in the middle",
       {Press(platform::VK_END), Press(platform::VK_PRIOR), Press(platform::VK_DOWN)}, false},
      {"selection scrolled out above",
       {Press(platform::VK_HOME), Press(platform::VK_DOWN), Press(platform::VK_DOWN), wheelDown}, true},
  };
  saldora::Ledger ledger = SmallLedger();
  for (int i = 0; i < 60; ++i) {
    saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("1.3.92", "Rivi", 1.0 + i, 1));
  }
  WriteLedger("ISO.SDO", ledger);
  const platform::HWND& list = state::mainWindow.transactionList;
  for (const Case& c : cases) {
    platform::LRESULT top = -1, selection = -1, topAfter = -1, selectionAfter = -1, keptTop = -1;
    std::vector<Step> steps = c.place;
    steps.push_back([&](HeadlessDriver& d) {
      top = platform::SendMessage(list, platform::LB_GETTOPINDEX, 0, 0);
      selection = platform::SendMessage(list, platform::LB_GETCURSEL, 0, 0);
      d.Key(VK_F4);
    });
    steps.push_back(Press(VK_ESCAPE));  // the entry dialog, as it opened
    steps.push_back(Check([&] {
      topAfter = platform::SendMessage(list, platform::LB_GETTOPINDEX, 0, 0);
      selectionAfter = platform::SendMessage(list, platform::LB_GETCURSEL, 0, 0);
      // What the next showing of the list starts from.
      keptTop = state::mainWindow.listTopIndex;
    }));
    steps.push_back(CloseUnchanged());
    Run("ISO.SDO", steps);
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
    ASSERT_GE(selection, 0) << c.name;
    ASSERT_EQ(selection < top, c.selectionAbove) << c.name << ": the set-up did not place the list";
    EXPECT_EQ(selectionAfter, selection) << c.name;
    EXPECT_EQ(topAfter, c.selectionAbove ? selection : top) << c.name;
    EXPECT_EQ(keptTop, topAfter) << c.name;
  }
}

// ------------------------------------------------------------ file commands

// "Uusi" with a changed ledger: No and Yes go on to the empty ledger, Cancel
// keeps everything. The view it leaves has visible children (a report with
// its list and check box, or the transaction list) that must all go.
struct NewCase {
  const char* name;
  platform::UINT view;  // shown before "Uusi"
  Step answer;          // null: nothing changed, nothing asked
  bool emptied;
  bool saved;
};

void PrintTo(const NewCase& c, std::ostream* out) { *out << c.name; }

class NewLedger : public ProgramTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewLedger, EmptiesTheLedgerUnlessCancelled) {
  const NewCase& c = GetParam();
  const std::string path = WriteLedger("KOTI.SDO", SmallLedger());
  std::string question;
  bool checked = false;
  std::vector<Step> steps;
  steps.push_back([&](HeadlessDriver& d) {
    Command(c.view);
    if (c.answer) ChangeOpeningBalance(777.0);
    d.Key(VK_F1, false, true);
  });
  if (c.answer) {
    steps.push_back([&](HeadlessDriver& d) {
      question = Screen();
      c.answer(d);
    });
  }
  steps.push_back(Check([&] {
    checked = true;
    const state::MainWindowState& w = state::mainWindow;
    if (!c.emptied) {
      EXPECT_EQ(Caption(Main()), kTitle + "KOTI.SDO");
      EXPECT_TRUE(w.ledgerDirty);
      EXPECT_EQ(w.currentView, c.view);
      EXPECT_TRUE(Checked(c.view));
      EXPECT_EQ(state::TheLedger().transactionCount, 5);
      EXPECT_STREQ(state::TheLedgerFile().ledgerPath, path.c_str());
      return;
    }
    EXPECT_EQ(Caption(Main()), kTitle + kUnnamed);
    EXPECT_FALSE(w.ledgerDirty);
    EXPECT_EQ(w.currentView, kNoView);
    EXPECT_FALSE(w.focusChild);
    for (platform::UINT item = CMD_VIEW_TRANSACTIONS; item <= CMD_VIEW_MONTHLY; ++item) {
      EXPECT_FALSE(Checked(item)) << item;
    }
    for (platform::HWND child : {w.transactionList, w.reportList, w.graphicsCheck}) {
      EXPECT_FALSE(platform::IsWindowVisible(child));
    }
    const saldora::Ledger& ledger = state::TheLedger();
    EXPECT_EQ(ledger.transactionCount + ledger.deletedCount + ledger.accountCount, 0);
    EXPECT_EQ(ledger.totals.year, 0);
    EXPECT_STREQ(state::TheLedgerFile().ledgerPath, "");
    EXPECT_STREQ(state::TheLedgerFile().ledgerFileName, "");
  }));
  if (c.emptied) {
    // The keys step through the views whatever the menu: the empty list.
    steps.push_back(Press(VK_F6));
    steps.push_back(Check([] {
      EXPECT_EQ(state::mainWindow.currentView, CMD_VIEW_TRANSACTIONS);
      EXPECT_TRUE(platform::IsWindowVisible(state::mainWindow.transactionList));
      EXPECT_EQ(platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETCOUNT, 0, 0), 0);
    }));
  }
  Run("KOTI.SDO", steps);
  EXPECT_TRUE(checked);
  if (c.answer) {
    EXPECT_TRUE(Shows(question, "Talleta muutokset: KOTI.SDO")) << question;
  }
  EXPECT_EQ(ReadLedger(path).totals.openingBalance, c.saved ? 777.0 : 0.0);
  EXPECT_EQ(ReadLedger(path).transactionCount, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NewLedger,
    ::testing::Values(NewCase{"Unchanged", CMD_VIEW_MONTHLY, {}, true, false},
                      NewCase{"No_from_a_month_report", CMD_VIEW_MONTHLY, Alt('E'), true, false},
                      NewCase{"Yes_from_the_list", CMD_VIEW_TRANSACTIONS, Alt('K'), true, true},
                      NewCase{"Yes_from_the_account_totals", CMD_VIEW_TOTALS_BY_ACCOUNT, Alt('K'), true, true},
                      NewCase{"Cancel", CMD_VIEW_ACCOUNTS_BY_MONTH, Press(VK_ESCAPE), false, false}),
    [](const ::testing::TestParamInfo<NewCase>& info) { return std::string(info.param.name); });

// "Avaa..." with a changed ledger: the open dialog comes only after No or a
// save that went through.
struct OpenCase {
  const char* name;
  bool named;                 // started on KOTI.SDO; otherwise without a file
  std::vector<Step> answers;  // the question and what follows it
  bool dialog;                // the open dialog came
  bool saved;                 // KOTI.SDO holds the change
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class OpenLedger : public ProgramTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenLedger, OpensAFileOnlyAfterTheChangesAreSavedOrDiscarded) {
  const OpenCase& c = GetParam();
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  saldora::Ledger other = AccountsOnly();
  other.totals.openingBalance = 50.0;
  const std::string tilit = WriteLedger("TILIT.SDO", other);
  std::string openCaption;
  std::string question;
  std::vector<Step> steps;
  steps.push_back([](HeadlessDriver& d) {
    ChangeOpeningBalance(777.0);
    d.Key(VK_F2, false, true);
  });
  steps.push_back([&](HeadlessDriver& d) {
    question = Screen();
    c.answers.front()(d);
  });
  for (std::size_t i = 1; i < c.answers.size(); ++i) steps.push_back(c.answers[i]);
  // Either the open dialog waits now, or the main window.
  steps.push_back([&](HeadlessDriver& d) {
    openCaption = ActiveCaption();
    if (openCaption == "Avaa tiedosto") TypeName("TILIT.SDO")(d);
  });
  bool checked = false;
  steps.push_back(Check([&] {
    checked = true;
    const state::MainWindowState& w = state::mainWindow;
    if (c.dialog) {
      EXPECT_EQ(Caption(Main()), kTitle + "TILIT.SDO");
      EXPECT_FALSE(w.ledgerDirty);
      EXPECT_EQ(w.currentView, CMD_VIEW_TRANSACTIONS);
      EXPECT_EQ(state::TheLedger().totals.openingBalance, 50.0);
      EXPECT_STREQ(state::TheLedgerFile().ledgerPath, tilit.c_str());
    } else {
      EXPECT_EQ(Caption(Main()), kTitle + (c.named ? "KOTI.SDO" : kUnnamed));
      EXPECT_TRUE(w.ledgerDirty);
      EXPECT_EQ(state::TheLedger().totals.openingBalance, 777.0);
    }
  }));
  Run(c.named ? "KOTI.SDO" : "", steps);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(Shows(question, c.named ? "Talleta muutokset: KOTI.SDO" : "Talleta muutokset: (nimet\xC3\xB6n)"))
      << question;
  EXPECT_EQ(openCaption, c.dialog ? "Avaa tiedosto" : kTitle + (c.named ? "KOTI.SDO" : kUnnamed));
  EXPECT_EQ(ReadLedger(koti).totals.openingBalance, c.saved ? 777.0 : 0.0);
}

// A save that cannot be done: KOTI.SDO has become a folder.
Step FolderInsteadOfTheFile(const std::string& path) {
  return [path](HeadlessDriver& d) {
    fs::remove(path);
    fs::create_directory(path);
    d.Key('K', false, false, true);
  };
}

TEST_F(Commands, OpenAfterYesWhoseSaveFailsOpensNothing) {
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  std::string message;
  std::string afterMessage;
  Run("KOTI.SDO", {[](HeadlessDriver& d) {
                     ChangeOpeningBalance(777.0);
                     d.Key(VK_F2, false, true);
                   },
                   FolderInsteadOfTheFile(koti),
                   [&](HeadlessDriver& d) {
                     message = Screen();
                     d.Key(VK_RETURN);
                   },
                   Check([&] { afterMessage = ActiveCaption(); })});
  EXPECT_TRUE(Shows(message, "Ei voi")) << message;
  EXPECT_EQ(afterMessage, kTitle + "KOTI.SDO");
  EXPECT_TRUE(fs::is_directory(koti));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenLedger,
    ::testing::Values(OpenCase{"No", true, {Alt('E')}, true, false},
                      OpenCase{"Cancel", true, {Press(VK_ESCAPE)}, false, false},
                      OpenCase{"Yes_saves_first", true, {Alt('K')}, true, true},
                      OpenCase{"Yes_unnamed_save_as_cancelled", false, {Alt('K'), Press(VK_ESCAPE)}, false,
                               false}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// "Talleta" without a name is "Talleta tiedostoon...", and both answer
// whether the ledger was saved, which the question about unsaved changes
// relies on.
TEST_F(Commands, SaveAndSaveAsAnswerWhetherTheyWroteAndNameTheFile) {
  struct Case {
    const char* name;
    bool named;  // started on KOTI.SDO
    platform::UINT command;
    std::vector<Step> dialog;  // null: no dialog expected
    platform::LRESULT answer;
    const char* file;  // the file in the caption and holding the change afterwards; null: none
  };
  const std::vector<Case> cases = {
      {"Talleta, named", true, CMD_SAVE, {}, 1, "KOTI.SDO"},
      {"Talleta, unnamed", false, CMD_SAVE, {TypeName("UUSI")}, 1, "UUSI.SDO"},
      {"Talleta, unnamed, cancelled", false, CMD_SAVE, {Press(VK_ESCAPE)}, 0, nullptr},
      {"Talleta tiedostoon, named", true, CMD_SAVE_AS, {TypeName("TOINEN")}, 1, "TOINEN.SDO"},
      {"Talleta tiedostoon, cancelled", true, CMD_SAVE_AS, {Press(VK_ESCAPE)}, 0, nullptr},
  };
  for (const Case& c : cases) {
    for (const char* file : {"KOTI.SDO", "UUSI.SDO", "TOINEN.SDO"}) fs::remove(PathOf(file));
    WriteLedger("KOTI.SDO", SmallLedger());
    platform::LRESULT answer = -1;
    std::string dialogCaption;
    std::string caption;
    bool dirty = true;
    std::vector<Step> steps;
    steps.push_back([&](HeadlessDriver&) {
      ChangeOpeningBalance(321.0);
      answer = Command(c.command);
    });
    for (std::size_t i = 0; i < c.dialog.size(); ++i) {
      steps.push_back([&c, &dialogCaption, i](HeadlessDriver& d) {
        if (i == 0) dialogCaption = ActiveCaption();
        c.dialog[i](d);
      });
    }
    steps.push_back(Check([&] {
      caption = Caption(Main());
      dirty = state::mainWindow.ledgerDirty;
      if (c.dialog.empty()) dialogCaption = ActiveCaption();
    }));
    steps.push_back(CloseUnchanged());
    Run(c.named ? "KOTI.SDO" : "", steps);
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(dialogCaption, c.dialog.empty() ? kTitle + "KOTI.SDO" : "Talleta tiedosto nimell\xE4...") << c.name;
    EXPECT_EQ(dirty, c.file == nullptr) << c.name;
    const std::string before = c.named ? "KOTI.SDO" : kUnnamed;
    EXPECT_EQ(caption, kTitle + (c.file != nullptr ? c.file : before)) << c.name;
    for (const char* file : {"KOTI.SDO", "UUSI.SDO", "TOINEN.SDO"}) {
      const bool holdsIt = c.file != nullptr && std::string(file) == c.file;
      if (!fs::exists(PathOf(file))) {
        EXPECT_FALSE(holdsIt) << c.name << ": " << file;
        continue;
      }
      EXPECT_EQ(ReadLedger(PathOf(file)).totals.openingBalance, holdsIt ? 321.0 : 0.0) << c.name << ": " << file;
    }
  }
}

}  // namespace
}  // namespace program_test
