// The main window's views in the running program: which controls each view
// shows and focuses, the menu's check mark and graphics item, the report
// list's contents and selection, what gets repainted, and what the main
// window paints itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ledger/ledger.h"
#include "platform/charset.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "reports/views.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"
#include "tests/ledger/ledger_fixture.h"

namespace program_test {
namespace {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::RECT;
using platform::UINT;
using platform::WPARAM;

// These four read the handle anew at each call, so case tables and lambdas can be built before the
// program runs. They give a window only once the program has filled in its state, that is, inside
// a step.
HWND MainWindow() { return state::mainWindow.handle; }
HWND TransactionList() { return state::mainWindow.transactionList; }
HWND ReportList() { return state::mainWindow.reportList; }
HWND GraphicsCheck() { return state::mainWindow.graphicsCheck; }

// SendMessage returns only after the window procedure has handled the command. State can therefore
// be checked in the same step, whereas painting is checked in a later one.
void SendCommand(UINT command) { platform::SendMessage(MainWindow(), platform::WM_COMMAND, command, 0); }

RECT ClientArea() {
  RECT client;
  platform::GetClientRect(MainWindow(), &client);
  return client;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + "}";
}

// The report text starts 20 characters from the left.
RECT ReportArea() {
  RECT area = ClientArea();
  // Only the left edge moves, so the area still reaches the top, right and bottom of the client
  // area.
  area.left = reports::kReportColumn * state::mainWindow.charWidth;
  return area;
}

std::string MenuText(UINT command) {
  // The buffer starts zeroed, so text that was never copied reads as an empty string and fails a
  // comparison.
  char text[40] = {};
  platform::GetMenuString(state::mainWindow.mainMenu, command, text, sizeof text, platform::MF_BYCOMMAND);
  return text;
}

bool BoxChecked(HWND button) { return platform::SendMessage(button, platform::BM_GETCHECK, 0, 0) != 0; }

int Count(HWND list) { return static_cast<int>(platform::SendMessage(list, platform::LB_GETCOUNT, 0, 0)); }
// Zero-based. A list without a selection answers LB_ERR, which is negative, so it can't be
// mistaken for row 0.
int Selection(HWND list) { return static_cast<int>(platform::SendMessage(list, platform::LB_GETCURSEL, 0, 0)); }

std::vector<std::string> Rows(HWND list) {
  std::vector<std::string> rows;
  for (int i = 0; i < Count(list); ++i) {
    // LB_GETTEXT is told no buffer size, so each row must fit in 99 characters and the closing
    // null.
    char text[100] = {};
    platform::SendMessage(list, platform::LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

// The views whose menu items carry a check mark now.
std::vector<UINT> CheckedViews() {
  std::vector<UINT> views;
  // The walk relies on the view commands being consecutive numbers, 221 to 225 in the tests below.
  for (UINT view = state::kFirstView; view <= state::kLastView; ++view) {
    if (Checked(view)) views.push_back(view);
  }
  return views;
}

// The cells of one text row of the main window's client area, as UTF-8.
std::string ClientRow(const HeadlessDriver& driver, int row) {
  // The client area's corner is turned into screen pixels and then into cells, because the driver
  // hands out whole screen lines. The row argument counts from the top of the client area, not of
  // the screen.
  platform::POINT origin{0, 0};
  platform::ClientToScreen(MainWindow(), &origin);
  const int left = origin.x / platform::kCellWidth;
  const int width = ClientArea().right / platform::kCellWidth;
  const std::string line = driver.ScreenLine(origin.y / platform::kCellHeight + row);
  std::string cells;
  int column = 0;
  // Steps through the line by character while counting columns: i moves by bytes, column by one
  // for each character. A letter such as ä takes two bytes in UTF-8 but one cell, so cutting by
  // byte index would shift everything to its right.
  for (std::size_t i = 0; i < line.size(); ++column) {
    std::size_t length = 1;
    while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    if (column >= left && column < left + width) cells += line.substr(i, length);
    i += length;
  }
  return cells;
}

// The client rows that show anything but background, with their numbers.
std::string DrawnClientRows(const HeadlessDriver& driver) {
  std::string drawn;
  const int rows = ClientArea().bottom / platform::kCellHeight;
  for (int row = 0; row < rows; ++row) {
    // Rows of nothing but spaces are left out, so an empty result means that no row of the client
    // area shows any text.
    const std::string cells = ClientRow(driver, row);
    if (cells.find_first_not_of(' ') != std::string::npos) drawn += std::to_string(row) + ": " + cells + "\n";
  }
  return drawn;
}

// Watches the main window: counts its paints with the area each one
// covers, and notes the area that the graphics command alone invalidates.
struct PaintSpy {
  // The members are static because a window procedure is a plain function with no object behind
  // it. They keep their values from one test to the next, which is why installing the spy also
  // clears them.
  static inline int paints = 0;
  static inline RECT lastPaint{};
  static inline RECT toggled{};
  // What the toggle invalidated outside the two legend rows.
  static inline RECT toggledBelowLegend{};
  static inline platform::WNDPROC previous = nullptr;

  // Stands in front of the program's own procedure and passes each message on, so the program
  // behaves as usual. The main window's messages reach it only after Install.
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == platform::WM_PAINT) {
      ++paints;
      // The area must be read before the program handles the message, since BeginPaint empties the
      // update region. The last argument, 0, keeps this query from erasing the background.
      platform::GetUpdateRect(window, &lastPaint, 0);
    }
    if (message != platform::WM_COMMAND || wParam != state::CMD_GRAPHICS) {
      return platform::CallWindowProc(previous, window, message, wParam, lParam);
    }
    // Whatever a closing menu left to repaint is set aside, so that only the
    // command's own invalidation is measured; all is repainted afterwards.
    platform::ValidateRect(window, nullptr);
    // The update region was just emptied, so what it holds after this call comes from the command.
    const LRESULT answer = platform::CallWindowProc(previous, window, message, wParam, lParam);
    // GetUpdateRect gives only the smallest rectangle around the region, so two overlapping areas
    // of different shape look like one large one. Taking the legend rows out and measuring a
    // second time tells them apart.
    platform::GetUpdateRect(window, &toggled, 0);
    RECT legend = ClientArea();
    legend.bottom = 2 * state::mainWindow.lineHeight;
    platform::ValidateRect(window, &legend);
    platform::GetUpdateRect(window, &toggledBelowLegend, 0);
    // The measuring has removed areas that really needed paint. Invalidating the whole window puts
    // them back, so the screen is complete afterwards.
    platform::InvalidateRect(window, nullptr, 1);
    return answer;
  }
  static void Install() {
    // Call this once for each main window, from a step, when the window exists. A second call on
    // the same window would store Procedure itself in previous, and each message would then call
    // it without end.
    Forget();
    previous = reinterpret_cast<platform::WNDPROC>(
        platform::SetWindowLong(MainWindow(), platform::GWL_WNDPROC, reinterpret_cast<intptr_t>(&Procedure)));
  }
  static void Forget() {
    // Clears only the measurements. The previous procedure stays, so this may be called between
    // actions while the spy is in place.
    paints = 0;
    lastPaint = toggled = toggledBelowLegend = RECT{};
  }
};

// Accounts out of alphabetical order, so that a sorted list would show.
saldora::Ledger AccountsLedger() {
  using namespace saldora::testing;
  // The accounts get the indexes 0 Vuokra, 1 Auto and 2 Palkka, and the last argument of each
  // transaction is such an index: the rent goes to 0, the salary to 2. Tests below count on this
  // order and on there being exactly three accounts.
  saldora::Ledger ledger = MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, saldora::kExpenseAccount, "Vuokra");
  AddAccount(ledger, saldora::kExpenseAccount, "Auto");
  AddAccount(ledger, saldora::kIncomeAccount, "Palkka");
  AddTransaction(ledger, Transaction("5.1.92", "Vuokra tammikuu", 3450.0, 0));
  AddTransaction(ledger, Transaction("15.1.92", "Palkka tammikuu", 9850.0, 2));
  return ledger;
}

class Views : public ProgramTest {};

// ---- Switching ----------------------------------------------------------------

enum class Focus { kNone, kTransactions, kReports, kGraphics };

// Turns a table entry into a handle when a check runs, since the handles don't exist yet when the
// table is built. kNone gives a null handle, which is also what focusChild must hold in view 222.
HWND WindowOf(Focus focus) {
  switch (focus) {
    case Focus::kTransactions: return TransactionList();
    case Focus::kReports: return ReportList();
    case Focus::kGraphics: return GraphicsCheck();
    case Focus::kNone: break;
  }
  return HWND{};
}

// Each case takes two steps: one sends the command, the next looks at the result once the window
// has had its chance to paint. The cases form a chain, as the state one leaves behind is the start
// of the next, so they can't be reordered freely.
TEST_F(Views, EachSwitchShowsItsControlsChecksItsItemAndRepaintsAll) {
  WriteLedger("KOTI.SDO", AccountsLedger());
  struct Case {
    UINT view;
    bool transactions;
    bool reports;
    bool graphics;
    Focus focus;
    // Expected after the switch, also in views without the report list. View 221 leaves the row as
    // it was, so it is 2 when reached from 225 but 0 when reached from 222, which has reset it.
    int16_t reportIndex;
  };
  // In this order every view is reached from another and from itself, and
  // each reset of the report row starts from a row other than 0.
  const Case cases[] = {
      {225, false, true, true, Focus::kReports, 2},  // the clock's month, March
      {221, true, false, false, Focus::kTransactions, 2},
      {223, false, false, true, Focus::kGraphics, 0},
      {225, false, true, true, Focus::kReports, 2},
      {222, false, false, false, Focus::kNone, 0},
      {224, false, true, true, Focus::kReports, 0},
      {224, false, true, true, Focus::kReports, 0},
      {225, false, true, true, Focus::kReports, 2},
      {225, false, true, true, Focus::kReports, 2},
      {223, false, false, true, Focus::kGraphics, 0},
      {223, false, false, true, Focus::kGraphics, 0},
      {222, false, false, false, Focus::kNone, 0},
      {221, true, false, false, Focus::kTransactions, 0},
  };
  // The spy needs the main window, so it is installed by the first step and not in the test body.
  std::vector<Step> steps{Check([] { PaintSpy::Install(); })};
  for (const Case& c : cases) {
    steps.push_back(Check([c] {
      // Drops the paints of earlier steps, so that the counts below belong to this switch.
      PaintSpy::Forget();
      SendCommand(c.view);
    }));
    steps.push_back(Check([c] {
      const std::string row = "view " + std::to_string(c.view);
      EXPECT_EQ(state::mainWindow.currentView, c.view) << row;
      EXPECT_EQ(platform::IsWindowVisible(TransactionList()) != 0, c.transactions) << row;
      EXPECT_EQ(platform::IsWindowVisible(ReportList()) != 0, c.reports) << row;
      EXPECT_EQ(platform::IsWindowVisible(GraphicsCheck()) != 0, c.graphics) << row;
      EXPECT_EQ(state::mainWindow.focusChild, WindowOf(c.focus)) << row;
      // View 222 has nothing to focus; where the focus is then is the
      // platform's matter.
      if (c.focus != Focus::kNone) {
        EXPECT_EQ(platform::GetFocus(), WindowOf(c.focus)) << row;
      }
      EXPECT_EQ(state::mainWindow.reportIndex, c.reportIndex) << row;
      if (c.reports) {
        EXPECT_EQ(state::mainWindow.prevReportIndex, c.reportIndex) << row;
        EXPECT_EQ(Selection(ReportList()), c.reportIndex) << row;
      }
      // Comparing the whole list also proves that the item of the view just left has lost its
      // mark.
      EXPECT_EQ(CheckedViews(), std::vector<UINT>{c.view}) << row;
      EXPECT_EQ(Grayed(state::CMD_GRAPHICS), c.view == state::CMD_VIEW_TRANSACTIONS) << row;
      // The item is grayed in the transaction view, and its text is deliberately not checked
      // there.
      if (c.view != state::CMD_VIEW_TRANSACTIONS) {
        EXPECT_EQ(MenuText(state::CMD_GRAPHICS), "&Grafiikka ON") << row;
      }
      EXPECT_FALSE(BoxChecked(GraphicsCheck())) << row;
      // More than one paint is allowed. Only the last must cover the whole client area.
      EXPECT_GE(PaintSpy::paints, 1) << row;
      EXPECT_TRUE(SameRect(PaintSpy::lastPaint, ClientArea())) << row << ": " << Describe(PaintSpy::lastPaint);
    }));
  }
  steps.push_back(Check([] {
    // Without a view command F6 still steps on: the keys do not depend on
    // where the focus went in view 222.
    SendCommand(state::CMD_VIEW_TOTALS_BY_MONTH);
  }));
  // F6 goes from 222 to the next view, 223, although no control of 222 holds the focus.
  steps.push_back([](HeadlessDriver& d) { d.Key(platform::VK_F6); });
  steps.push_back(Check([] { EXPECT_EQ(state::mainWindow.currentView, state::CMD_VIEW_TOTALS_BY_ACCOUNT); }));
  Run("KOTI.SDO", std::move(steps));
}

TEST_F(Views, SwitchesTo222Through224StartTheDialogsOnTheFirstAccount) {
  WriteLedger("KOTI.SDO", AccountsLedger());
  struct Case {
    UINT view;
    int16_t currentAccount;  // after the switch, from 2
  };
  // 222, 223 and 224 put the account back to 0, while 225 and 221 leave the 2 alone.
  const Case cases[] = {{222, 0}, {223, 0}, {224, 0}, {225, 2}, {221, 2}};
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back(Check([c] {
      // Set again for every case, or the 0 left by one switch would make the next one pass without
      // doing anything. 2 is the last valid index in this ledger.
      state::TheLedger().currentAccount = 2;
      SendCommand(c.view);
      EXPECT_EQ(state::TheLedger().currentAccount, c.currentAccount) << "view " << c.view;
    }));
  }
  Run("KOTI.SDO", std::move(steps));
}

// ---- The graphics setting -----------------------------------------------------

TEST_F(Views, GraphicsToggleIn222ChangesTheHiddenCheckBoxTheMenuAndTheReportArea) {
  // The toggle goes through the real menu, with one step to open it and another to choose the
  // item, so that the menu is open when G arrives. View 222 is used because its check box is
  // hidden and must still follow the setting.
  WriteLedger("KOTI.SDO", AccountsLedger());
  Run("KOTI.SDO",
      {Check([] {
         PaintSpy::Install();
         SendCommand(state::CMD_VIEW_TOTALS_BY_MONTH);
       }),
       [](HeadlessDriver& d) {
         EXPECT_FALSE(state::mainWindow.graphicsOn);
         EXPECT_EQ(MenuText(state::CMD_GRAPHICS), "&Grafiikka ON");
         d.Key('K', false, false, true);  // the Katselu menu
       },
       [](HeadlessDriver& d) { d.Key('G'); },
       Check([] {
         EXPECT_TRUE(state::mainWindow.graphicsOn);
         EXPECT_TRUE(BoxChecked(GraphicsCheck()));
         // The box takes the new state while hidden, so it is already right when a later view
         // shows it.
         EXPECT_FALSE(platform::IsWindowVisible(GraphicsCheck()));
         EXPECT_EQ(MenuText(state::CMD_GRAPHICS), "&Grafiikka OFF");
         EXPECT_FALSE(Grayed(state::CMD_GRAPHICS));
         // The report area and the two legend rows, nothing more.
         EXPECT_TRUE(SameRect(PaintSpy::toggled, ClientArea())) << Describe(PaintSpy::toggled);
         RECT belowLegend = ReportArea();
         // With the legend rows taken out, the rest must start at the report column and just below
         // the second row. A wider invalidation would show here as a left edge of 0.
         belowLegend.top = 2 * state::mainWindow.lineHeight;
         EXPECT_TRUE(SameRect(PaintSpy::toggledBelowLegend, belowLegend)) << Describe(PaintSpy::toggledBelowLegend);
         EXPECT_EQ(state::mainWindow.currentView, state::CMD_VIEW_TOTALS_BY_MONTH);
         // Passes through the one view that grays the item, to see that graying leaves the setting
         // alone.
         SendCommand(state::CMD_VIEW_TRANSACTIONS);
       }),
       Check([] {
         EXPECT_TRUE(Grayed(state::CMD_GRAPHICS));
         SendCommand(state::CMD_VIEW_TOTALS_BY_ACCOUNT);
       }),
       Check([] {
         // The setting outlives the switches.
         EXPECT_TRUE(state::mainWindow.graphicsOn);
         EXPECT_FALSE(Grayed(state::CMD_GRAPHICS));
         EXPECT_EQ(MenuText(state::CMD_GRAPHICS), "&Grafiikka OFF");
         EXPECT_TRUE(platform::IsWindowVisible(GraphicsCheck()));
         EXPECT_TRUE(BoxChecked(GraphicsCheck()));
       })});
}

TEST_F(Views, CheckBoxClickAndSpaceToggleTheSettingThroughTheProgram) {
  WriteLedger("KOTI.SDO", AccountsLedger());
  struct Case {
    const char* action;
    std::function<void(HeadlessDriver&)> act;
    bool on;
  };
  // The setting starts off and every action flips it, so click and Space are each tried in both
  // directions. The expected values hold only in this order.
  const Case cases[] = {
      {"click", [](HeadlessDriver& d) { d.Click(GraphicsCheck()); }, true},
      {"click", [](HeadlessDriver& d) { d.Click(GraphicsCheck()); }, false},
      {"Space", [](HeadlessDriver& d) { d.Key(platform::VK_SPACE); }, true},
      {"Space", [](HeadlessDriver& d) { d.Key(platform::VK_SPACE); }, false},
  };
  // View 223 gives the focus to the check box, which is what lets Space reach it.
  std::vector<Step> steps{Check([] { SendCommand(state::CMD_VIEW_TOTALS_BY_ACCOUNT); })};
  for (const Case& c : cases) {
    steps.push_back([&c](HeadlessDriver& d) {
      // A failed ASSERT leaves only this lambda, so the action is skipped but the following steps
      // still run.
      ASSERT_EQ(platform::GetFocus(), GraphicsCheck());
      c.act(d);
    });
    // The steps refer to the table by reference. That is sound because Run carries them out before
    // the table goes out of scope.
    steps.push_back(Check([&c] {
      EXPECT_EQ(state::mainWindow.graphicsOn, c.on) << c.action;
      EXPECT_EQ(BoxChecked(GraphicsCheck()), c.on) << c.action;
      EXPECT_EQ(MenuText(state::CMD_GRAPHICS), c.on ? "&Grafiikka OFF" : "&Grafiikka ON") << c.action;
    }));
  }
  Run("KOTI.SDO", std::move(steps));
}

// ---- The report list ----------------------------------------------------------

TEST_F(Views, MonthReportStartsOnTheClocksMonthWhateverTheLedgersYear) {
  saldora::Ledger ledger = AccountsLedger();
  // Differs from the year of most of the clock dates below, so a month taken only when the years
  // agree would be noticed.
  ledger.totals.year = 95;
  WriteLedger("KOTI.SDO", ledger);
  struct Case {
    platform::DOSDATETIME today;
    // Counted from 0, as the list rows are: December 1995 gives 11 and January 1996 gives 0.
    int16_t month;
  };
  const Case cases[] = {
      {kToday, 2},
      {{1995, 12, 31, 12, 0, 0}, 11},
      {{1996, 1, 1, 12, 0, 0}, 0},
      {{1992, 7, 31, 12, 0, 0}, 6},
  };
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back([this, c](HeadlessDriver& d) {
      // The clock must be set before the switch, as that is when the program picks the month.
      driver.FixClock(c.today);
      SendCommand(state::CMD_VIEW_MONTHLY);
      // Move away, so that the next switch must bring the month back.
      d.Key(c.month == 0 ? platform::VK_END : platform::VK_HOME);
    });
    steps.push_back(Check([c] {
      // Confirms that the key really moved the selection. For January it went to row 11 with End,
      // for the others to row 0 with Home. Otherwise the second switch would prove nothing.
      EXPECT_EQ(state::mainWindow.reportIndex, c.month == 0 ? 11 : 0) << "month " << c.month;
      SendCommand(state::CMD_VIEW_MONTHLY);
      EXPECT_EQ(state::mainWindow.reportIndex, c.month) << "month " << c.month;
      EXPECT_EQ(state::mainWindow.prevReportIndex, c.month) << "month " << c.month;
      EXPECT_EQ(Selection(ReportList()), c.month) << "month " << c.month;
      EXPECT_EQ(platform::GetFocus(), ReportList()) << "month " << c.month;
    }));
  }
  steps.push_back(Check([] {
    // The list holds bytes of code page 1252, where ä is E4. The letter k after the escape is no
    // hexadecimal digit, so the escape ends there.
    EXPECT_EQ(Rows(ReportList()), (std::vector<std::string>{"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu",
                                                             "Toukokuu", "Kes\xE4kuu", "Hein\xE4kuu", "Elokuu",
                                                             "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"}));
  }));
  Run("KOTI.SDO", std::move(steps));
}

TEST_F(Views, AccountReportListsTheAccountsInTableOrderOrNothingWithoutAccounts) {
  WriteLedger("KOTI.SDO", AccountsLedger());
  std::string screen;
  Run("KOTI.SDO", {Check([] { SendCommand(state::CMD_VIEW_ACCOUNTS_BY_MONTH); }),
                   [](HeadlessDriver& d) {
                     EXPECT_EQ(Rows(ReportList()), (std::vector<std::string>{"Vuokra", "Auto", "Palkka"}));
                     EXPECT_EQ(Selection(ReportList()), 0);
                     EXPECT_EQ(state::mainWindow.reportIndex, 0);
                     EXPECT_EQ(platform::GetFocus(), ReportList());
                     // Two steps down bring the selection to row 2, so that the 0 expected after
                     // the ledger is emptied is a real reset.
                     d.Key(platform::VK_DOWN);
                     d.Key(platform::VK_DOWN);
                   },
                   Check([] {
                     EXPECT_EQ(state::mainWindow.reportIndex, 2);
                     SendCommand(state::CMD_VIEW_MONTHLY);
                   }),
                   // The month list, then an emptied ledger and the account
                   // report again by Shift+F6 from no view.
                   [](HeadlessDriver& d) { d.Key(platform::VK_F1, false, true); },
                   [](HeadlessDriver& d) { d.Key(platform::VK_F6, true); },
                   [&](HeadlessDriver&) {
                     // The picture is taken while the program is running and compared after Run
                     // has returned.
                     screen = Screen();
                     EXPECT_EQ(state::mainWindow.currentView, state::CMD_VIEW_ACCOUNTS_BY_MONTH);
                     EXPECT_TRUE(platform::IsWindowVisible(ReportList()));
                     EXPECT_EQ(Count(ReportList()), 0);
                     EXPECT_EQ(state::mainWindow.reportIndex, 0);
                     EXPECT_EQ(state::mainWindow.prevReportIndex, 0);
                     EXPECT_EQ(platform::GetFocus(), ReportList());
                   }});
  // The list is empty, and the report beside it is that of an income
  // account whose sums are all 0, its name not shown.
  EXPECT_TRUE(Shows(screen, "Maaliskuu                   0.00    0.00")) << screen;
  // A name left over from the ledger before would show up here.
  EXPECT_FALSE(Shows(screen, "Vuokra")) << screen;
}

TEST_F(Views, ReportListRepaintsTheReportOnlyWhenTheRowChanges) {
  WriteLedger("KOTI.SDO", AccountsLedger());
  // The middle of a row in pixels, so that a click lands clearly inside it: row 2 is two cell
  // heights plus half a one.
  auto rowY = [](int row) { return row * platform::kCellHeight + platform::kCellHeight / 2; };
  struct Case {
    const char* action;
    std::function<void(HeadlessDriver&)> act;
    int16_t reportIndex;
    bool repaint;
  };
  // A chain that starts on March, row 2: the row goes 2, 3, 3, 0, 1 and then to none. Having no
  // row counts as 0, so that change repaints because the row before was 1, and the same
  // notification again does not because 0 is already shown.
  const Case cases[] = {
      {"click on the row shown", [&](HeadlessDriver& d) { d.Click(ReportList(), 20, rowY(2)); }, 2, false},
      {"Down", [](HeadlessDriver& d) { d.Key(platform::VK_DOWN); }, 3, true},
      {"double click on the row shown", [&](HeadlessDriver& d) { d.DoubleClick(ReportList(), 20, rowY(3)); }, 3,
       false},
      {"click on another row", [&](HeadlessDriver& d) { d.Click(ReportList(), 20, rowY(0)); }, 0, true},
      {"Down", [](HeadlessDriver& d) { d.Key(platform::VK_DOWN); }, 1, true},
      {"a change to no row",
       [](HeadlessDriver&) {
         // 0xFFFF stands for -1 and clears the selection. LB_SETCURSEL sends no notification of
         // its own, so the next line sends it by hand.
         platform::SendMessage(ReportList(), platform::LB_SETCURSEL, 0xFFFF, 0);
         platform::SendNotification(ReportList(), platform::LBN_SELCHANGE);
       },
       0, true},
      {"the same again",
       [](HeadlessDriver&) { platform::SendNotification(ReportList(), platform::LBN_SELCHANGE); }, 0, false},
  };
  std::vector<Step> steps{Check([] {
    SendCommand(state::CMD_VIEW_MONTHLY);
    PaintSpy::Install();
  })};
  for (const Case& c : cases) {
    steps.push_back([&c](HeadlessDriver& d) {
      // Also drops what the switch to the month view painted, which would spoil the count of the
      // first case.
      PaintSpy::Forget();
      c.act(d);
    });
    steps.push_back(Check([&c] {
      EXPECT_EQ(state::mainWindow.reportIndex, c.reportIndex) << c.action;
      EXPECT_EQ(state::mainWindow.prevReportIndex, c.reportIndex) << c.action;
      EXPECT_EQ(state::mainWindow.currentView, state::CMD_VIEW_MONTHLY) << c.action;
      if (!c.repaint) {
        EXPECT_EQ(PaintSpy::paints, 0) << c.action;
      } else {
        EXPECT_EQ(PaintSpy::paints, 1) << c.action;
        // The list's own columns must stay out of the repainted area, so the comparison is with
        // the report area and not with the client area.
        EXPECT_TRUE(SameRect(PaintSpy::lastPaint, ReportArea())) << c.action << ": " << Describe(PaintSpy::lastPaint);
      }
    }));
  }
  Run("KOTI.SDO", std::move(steps));
}

// The rows of a list's client area as the screen shows them, one byte a
// cell (1252), the scroll bar left out.
std::vector<std::string> ShownRows(const HeadlessDriver& driver, HWND list) {
  RECT client;
  platform::GetClientRect(list, &client);
  platform::POINT origin{0, 0};
  platform::ClientToScreen(list, &origin);
  const int column = origin.x / platform::kCellWidth;
  const int width = client.right / platform::kCellWidth;
  std::vector<std::string> rows;
  for (int row = 0; row < client.bottom / platform::kCellHeight; ++row) {
    // Converted to one byte a cell before cutting, so that the column can serve as a byte index
    // even behind letters such as ä.
    const std::string line = platform::Utf8ToAnsi(driver.ScreenLine(origin.y / platform::kCellHeight + row));
    rows.push_back(line.substr(static_cast<std::size_t>(column), static_cast<std::size_t>(width)));
  }
  return rows;
}

std::string Padded(std::string text, std::size_t width) {
  // Only ever lengthens: "Auto" at width 6 gets two spaces, while a text longer than the width
  // comes back unchanged.
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// The list's border lies around its twelve rows, not on them: every month
// shows at once, and the longest name an account can have (17 characters)
// shows whole beside the scroll bar that more than twelve accounts need.
TEST_F(Views, ReportListShowsTheTwelveMonthsAndTheLongestAccountNameWhole) {
  saldora::Ledger ledger = AccountsLedger();
  const char* const longest = "Kodinkoneet ja TV";
  // Ties the sample name to the limit. If the name size changes, this stops the test until a name
  // of the new greatest length is chosen.
  ASSERT_EQ(std::string(longest).size(), saldora::kAccountNameSize - 1);
  // Three accounts, these twelve and the longest make sixteen, more than the twelve rows, so the
  // list needs its scroll bar.
  for (int i = 0; i < 12; ++i) saldora::testing::AddAccount(ledger, saldora::kExpenseAccount, "Muu");
  saldora::testing::AddAccount(ledger, saldora::kExpenseAccount, longest);
  WriteLedger("KOTI.SDO", ledger);
  std::vector<std::string> months;
  std::vector<std::string> accounts;
  // No valid top row is negative, so the check fails if the step never ran.
  int monthsTop = -1;
  Run("KOTI.SDO", {Check([] { SendCommand(state::CMD_VIEW_MONTHLY); }),
                   [&](HeadlessDriver& d) {
                     months = ShownRows(d, ReportList());
                     monthsTop = static_cast<int>(platform::SendMessage(ReportList(), platform::LB_GETTOPINDEX, 0, 0));
                     SendCommand(state::CMD_VIEW_ACCOUNTS_BY_MONTH);
                     // The rows are read in the next step, once the list has scrolled and been
                     // painted.
                     d.Key(platform::VK_END);  // the last account, at the list's bottom
                   },
                   [&](HeadlessDriver& d) { accounts = ShownRows(d, ReportList()); }});

  const char* const names[12] = {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kes\xE4kuu",
                                 "Hein\xE4kuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"};
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(monthsTop, 0);
  // Shown rows are filled with spaces to the width of the list, so the expected name is padded to
  // the same length.
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(months[i], Padded(names[i], months[i].size())) << i;
  ASSERT_EQ(accounts.size(), 12u);
  // Compared without padding, so the text area beside the scroll bar must be exactly as wide as
  // the name, 17 cells.
  EXPECT_EQ(accounts.back(), longest);
}

// ---- Painting -----------------------------------------------------------------

TEST_F(Views, WithoutAFileTheClientAreaIsOnlyBackground) {
  // A starting text other than the expected empty one, so the test fails if the step never runs.
  std::string drawn = "not painted";
  Run("", {Check([&] { drawn = DrawnClientRows(driver); })});
  EXPECT_EQ(drawn, "");
}

// Takes four pictures: the month view, the emptied window, the transaction view, and the window
// emptied again. The first and third must show something, or the blank ones after them would prove
// nothing.
TEST_F(Views, NewLedgerLeavesOnlyBackgroundFromAnyView) {
  WriteLedger("KOTI.SDO", AccountsLedger());
  std::vector<std::string> drawn;
  Run("KOTI.SDO", {Check([] { SendCommand(state::CMD_VIEW_MONTHLY); }),
                   [&](HeadlessDriver& d) {
                     drawn.push_back(DrawnClientRows(d));
                     d.Key(platform::VK_F1, false, true);
                   },
                   [&](HeadlessDriver& d) {
                     drawn.push_back(DrawnClientRows(d));
                     d.Key(platform::VK_F6);  // the emptied transaction view
                   },
                   [&](HeadlessDriver& d) {
                     drawn.push_back(DrawnClientRows(d));
                     d.Key(platform::VK_F1, false, true);
                   },
                   [&](HeadlessDriver& d) { drawn.push_back(DrawnClientRows(d)); }});
  // Must hold before the pictures are read by index.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_NE(drawn[0].find("Grafiikka"), std::string::npos) << drawn[0];
  EXPECT_EQ(drawn[1], "");
  EXPECT_NE(drawn[2].find("no   pvm"), std::string::npos) << drawn[2];
  EXPECT_EQ(drawn[3], "");
}

// A screen line with one byte a cell: frame lines and other characters
// beyond 1252 become '?', so that a byte's index is its column.
std::string CellsOf(const std::string& utf8Line) { return platform::Utf8ToAnsi(utf8Line); }

TEST_F(Views, TransactionViewPaintsItsHeadingOverTheColumnsAndRestoresTheSelection) {
  WriteLedger("KOTI.SDO", AccountsLedger());
  std::vector<std::string> screen;
  int textColumn = -1;
  Run("KOTI.SDO", {[&](HeadlessDriver& d) {
                     // No view command has been sent, so this is the view the program opens with
                     // when given a file.
                     for (const std::string& line : d.ScreenLines()) screen.push_back(CellsOf(line));
                     platform::POINT origin{0, 0};
                     platform::ClientToScreen(TransactionList(), &origin);
                     textColumn = origin.x / platform::kCellWidth;
                     state::TheLedger().currentTransaction = 1;
                     // Makes the list disagree with the ledger, which was just set to transaction
                     // 1. The repaint asked for below must bring the list's selection back to 1.
                     platform::SendMessage(TransactionList(), platform::LB_SETCURSEL, 0, 0);
                     platform::InvalidateRect(MainWindow(), nullptr, 1);
                   },
                   Check([] { EXPECT_EQ(Selection(TransactionList()), 1); })});

  const std::string heading = "no   pvm       Tapahtuma                                 Summa  Tili";
  auto rowWith = [&](const std::string& text) {
    const auto row = std::find_if(screen.begin(), screen.end(),
                                  [&](const std::string& line) { return line.find(text) != std::string::npos; });
    // An empty string means not found, which the assertions below catch before any column is
    // looked up.
    return row == screen.end() ? std::string() : *row;
  };
  const std::string headingRow = rowWith(heading);
  // The first transaction, 5.1.92 "Vuokra tammikuu", 3450.00 on Vuokra.
  const std::string dataRow = rowWith("Vuokra tammikuu");
  ASSERT_FALSE(headingRow.empty());
  ASSERT_FALSE(dataRow.empty());
  const std::size_t at = headingRow.find(heading);
  // Gives the screen column of a heading word: "pvm" is at offset 5 in the heading, so it stands
  // five cells to the right of where the heading starts.
  auto headingColumn = [&](const char* word) { return at + heading.find(word); };

  // The list's text starts in the first cell of its client area, behind its
  // border, and so does the heading.
  EXPECT_EQ(at, static_cast<std::size_t>(textColumn)) << headingRow;
  // The number is right-aligned in three cells, so the match begins at the field's first blank,
  // and that is where "no" must start.
  const std::size_t number = dataRow.find("  1  ");
  // Adding 3 skips the two blanks and the 1 itself, so the next digit found is the first of the
  // date.
  const std::size_t date = dataRow.find_first_of("0123456789", number + 3);
  const std::size_t description = dataRow.find("Vuokra tammikuu");
  const std::size_t amountEnd = dataRow.find("3450.00") + std::string("3450.00").size();
  // The description also begins with "Vuokra", so the search for the account name starts only
  // behind the amount.
  const std::size_t account = dataRow.find("Vuokra", amountEnd);
  EXPECT_EQ(headingColumn("no"), number) << headingRow << "\n" << dataRow;
  EXPECT_EQ(headingColumn("pvm"), date) << headingRow << "\n" << dataRow;
  EXPECT_EQ(headingColumn("Tapahtuma"), description) << headingRow << "\n" << dataRow;
  // Amounts are aligned on the right, so the ends are compared: five letters past the start of
  // "Summa" against the cell after the last digit.
  EXPECT_EQ(headingColumn("Summa") + 5, amountEnd) << headingRow << "\n" << dataRow;
  EXPECT_EQ(headingColumn("Tili"), account) << headingRow << "\n" << dataRow;
}

}  // namespace
}  // namespace program_test
