// The program's start and end through the headless driver: the caption, the
// initial size and place, the ledger of the command line, closing and the
// end of the session with and without unsaved changes, and the placement
// written at exit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/program.h"
#include "ledger/ledger_file.h"
#include "platform/front_end.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/surface.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"

namespace program_test {
namespace {

using platform::VK_ESCAPE;
using platform::VK_F4;
using platform::VK_RETURN;

const std::string kUnnamedCaption = "Windows-ohjelma: Saldora - (nimet\xF6n)";

platform::RECT WindowRect(platform::HWND window) {
  platform::RECT rect{};
  platform::GetWindowRect(window, &rect);
  return rect;
}

class ProgramStart : public ProgramTest {};

TEST_F(ProgramStart, GoodLedgerStartsInTheTransactionViewWithItsNameInTheCaption) {
  const std::string path = WriteLedger("KOTI.SDO", SmallLedger());
  std::string screen;
  Run("KOTI.SDO", {[&](HeadlessDriver&) {
        screen = Screen();
        EXPECT_EQ(Caption(Main()), "Windows-ohjelma: Saldora - KOTI.SDO");
        EXPECT_EQ(state::mainWindow.currentView, state::CMD_VIEW_TRANSACTIONS);
        EXPECT_TRUE(Checked(state::CMD_VIEW_TRANSACTIONS));
        EXPECT_FALSE(state::mainWindow.ledgerDirty);
        EXPECT_STREQ(state::TheLedgerFile().ledgerPath, path.c_str());
        EXPECT_STREQ(state::TheLedgerFile().ledgerFileName, "KOTI.SDO");
        EXPECT_TRUE(platform::IsWindowVisible(state::mainWindow.transactionList));
        EXPECT_EQ(platform::GetFocus(), state::mainWindow.transactionList);
      }});
  EXPECT_TRUE(Shows(screen, "no   pvm       Tapahtuma                                 Summa  Tili")) << screen;
  EXPECT_TRUE(Shows(screen, "  1  01.05.92  Vuokra tammikuu                         3450.00- Vuokra")) << screen;
  EXPECT_TRUE(Shows(screen, "  2  01.15.92  Palkka tammikuu                         9850.00  Palkka")) << screen;
}

TEST_F(ProgramStart, WithoutAFileTheCaptionSaysUnnamedAndNothingIsShown) {
  Run("", {Check([] {
        EXPECT_EQ(Caption(Main()), kUnnamedCaption);
        EXPECT_EQ(state::mainWindow.currentView, state::kNoView);
        EXPECT_STREQ(state::TheLedgerFile().ledgerPath, "");
        for (platform::HWND child :
             {state::mainWindow.transactionList, state::mainWindow.reportList, state::mainWindow.graphicsCheck}) {
          EXPECT_FALSE(platform::IsWindowVisible(child));
        }
      })});
}

// A file the program cannot take: its message comes while the main window
// is still hidden, then the program starts empty with no name in the
// caption, yet keeps the completed path.
TEST_F(ProgramStart, ACommandLineFileThatDoesNotLoadIsReportedBeforeTheWindowShows) {
  struct Case {
    const char* name;
    const char* file;
    bool write;
    std::vector<std::string> lines;  // "%s": the full path
  };
  const Case cases[] = {
      {"missing file", "PUUTTUU.SDO", false, {"Ei voi avata:", "%s"}},
      {"not a ledger", "MUU.SDO", true, {"Tiedosto ei sovi t\xC3\xA4m\xC3\xA4n ohjelman"}},
  };
  for (const Case& c : cases) {
    if (c.write) std::ofstream(PathOf(c.file)) << "tekstitiedosto";
    const std::string path = PathOf(c.file);
    const int beeps = driver.Beeps();
    std::string box;
    bool shownUnderTheBox = true;
    std::string boxCaption;
    bool checked = false;
    Run(c.file, {[&](HeadlessDriver& d) {
                   box = Screen();
                   boxCaption = ActiveCaption();
                   shownUnderTheBox = platform::IsWindowVisible(Main()) != 0;
                   d.Key(VK_RETURN);
                 },
                 Check([&] {
                   checked = true;
                   EXPECT_EQ(Caption(Main()), kUnnamedCaption) << c.name;
                   EXPECT_STREQ(state::TheLedgerFile().ledgerPath, path.c_str()) << c.name;
                   EXPECT_STREQ(state::TheLedgerFile().ledgerFileName, "") << c.name;
                   EXPECT_EQ(state::TheLedger().transactionCount, 0) << c.name;
                   EXPECT_EQ(state::mainWindow.currentView, state::kNoView) << c.name;
                   EXPECT_FALSE(state::mainWindow.ledgerDirty) << c.name;
                 }),
                 CloseUnchanged()});
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
    EXPECT_TRUE(checked) << c.name;
    EXPECT_EQ(boxCaption, "Saldora") << c.name;
    EXPECT_FALSE(shownUnderTheBox) << c.name;
    for (std::string line : c.lines) {
      if (line == "%s") line = path;
      EXPECT_TRUE(Shows(box, line)) << c.name << ": " << line << "\n" << box;
    }
    EXPECT_EQ(driver.Beeps(), beeps + 1) << c.name;
  }
}

// The window's size in cells of the headless screen (8 x 16 pixels):
// 2 borders + 102 characters + a scroll bar = 105 columns wide, 2 borders +
// 36 lines + menu + caption = 40 rows high, or the screen where it is
// smaller.
struct SizeCase {
  const char* name;
  int columns, rows;
  int width, height;  // pixels
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class InitialSize : public ProgramTest, public ::testing::WithParamInterface<SizeCase> {
 protected:
  InitialSize() : ProgramTest(GetParam().columns, GetParam().rows) {}
};

TEST_P(InitialSize, IsTheComputedSizeClippedToTheScreen) {
  const SizeCase& c = GetParam();
  platform::RECT rect{};
  Run("", {Check([&] { rect = WindowRect(Main()); })});
  EXPECT_EQ(rect.right - rect.left, c.width);
  EXPECT_EQ(rect.bottom - rect.top, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InitialSize,
    ::testing::Values(SizeCase{"roomy", 110, 42, 105 * 8, 40 * 16},
                      SizeCase{"exactly_the_size", 105, 40, 105 * 8, 40 * 16},
                      SizeCase{"narrow", 100, 42, 100 * 8, 40 * 16},
                      SizeCase{"low", 110, 30, 105 * 8, 30 * 16},
                      SizeCase{"small", 80, 25, 80 * 8, 25 * 16}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// The stored placement: its position counts, its size never does, and a
// second instance lets the system choose the place (which is never 40, 32:
// the system steps its places by whole pairs of rows).
TEST_F(ProgramStart, StoredPositionIsUsedButNotTheStoredSizeNorByASecondInstance) {
  struct Case {
    const char* name;
    const char* settings;
    bool otherInstance;
    bool stored;  // the window opens at 40, 32
    bool maximized;
  };
  const Case cases[] = {
      {"nothing stored", "", false, false, false},
      {"a stored place", "[Saldora]\nSaveSettings=1\nWindow=40 32 300 200 0\n", false, true, false},
      {"a second instance", "[Saldora]\nSaveSettings=1\nWindow=40 32 300 200 0\n", true, false, false},
      {"stored maximized", "[Saldora]\nSaveSettings=1\nWindow=40 32 300 200 1\n", false, true, true},
  };
  for (const Case& c : cases) {
    WriteSettings("SALDOWIN.INI", c.settings);
    platform::RECT rect{};
    bool zoomed = false;
    Run("",
        {Check([&] {
          zoomed = platform::IsZoomed(Main()) != 0;
          rect = WindowRect(Main());
        }),
         CloseUnchanged()},
        c.otherInstance);
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
    EXPECT_EQ(zoomed, c.maximized) << c.name;
    if (c.maximized) {
      EXPECT_EQ(rect.right - rect.left, 110 * 8) << c.name;
      continue;
    }
    if (c.stored) {
      EXPECT_EQ(rect.left, 40) << c.name;
      EXPECT_EQ(rect.top, 32) << c.name;
    } else {
      EXPECT_NE(rect.left, 40) << c.name;
    }
    EXPECT_EQ(rect.right - rect.left, 105 * 8) << c.name;
    EXPECT_EQ(rect.bottom - rect.top, 40 * 16) << c.name;
  }
}

// USAVEDESK at exit: "Talleta näyttö" is written when it changed during the
// run, the placement only while it is on.
TEST_F(ProgramStart, ExitWritesTheSaveSettingAndThePlacementAsTheyStand) {
  struct Case {
    const char* name;
    const char* settings;
    bool toggle;  // choose "Talleta näyttö" once
    int saveSettings;
    const char* window;  // as stored afterwards; null: no key
  };
  const Case cases[] = {
      {"off, left off", "", false, -1, nullptr},
      {"off, switched on", "", true, 1, "16 48 840 640 0"},
      {"on, kept on", "[Saldora]\nSaveSettings=1\nWindow=40 32 300 200 0\n", false, 1, "16 48 840 640 0"},
      {"on, switched off", "[Saldora]\nSaveSettings=1\nWindow=40 32 300 200 0\n", true, 0, "40 32 300 200 0"},
  };
  for (const Case& c : cases) {
    fs::remove(SettingsPath("SALDOWIN.INI"));
    if (c.settings[0] != '\0') WriteSettings("SALDOWIN.INI", c.settings);
    std::vector<Step> steps;
    steps.push_back([](HeadlessDriver&) { platform::MoveWindow(Main(), 16, 48, 840, 640, true); });
    if (c.toggle) {
      steps.push_back(Alt('Y'));
      steps.push_back(Press('N'));
    }
    steps.push_back(Alt(VK_F4));
    EXPECT_EQ(Run("", steps), 0) << c.name;
    EXPECT_FALSE(driver.Ended()) << c.name << ": " << driver.EndedWaitingIn();

    EXPECT_EQ(platform::GetPrivateProfileInt("Saldora", "SaveSettings", -1, "SALDOWIN.INI"), c.saveSettings)
        << c.name;
    char window[80] = {};
    platform::GetPrivateProfileString("Saldora", "Window", "", window, sizeof window, "SALDOWIN.INI");
    EXPECT_EQ(std::string(window), c.window != nullptr ? c.window : "") << c.name;
  }
}

TEST_F(ProgramStart, AltF4ClosesAnUnchangedLedgerWithExitCodeZero) {
  WriteLedger("KOTI.SDO", SmallLedger());
  const int exitCode = Run("KOTI.SDO", {[](HeadlessDriver& d) { d.Key(VK_F4, false, false, true); }});
  EXPECT_FALSE(driver.Ended()) << driver.EndedWaitingIn();
  EXPECT_EQ(exitCode, 0);
}

// Closing a changed ledger, by the system menu's key or by "Lopeta", and
// each answer to the question.
struct CloseCase {
  const char* name;
  bool named;      // started on KOTI.SDO; otherwise without a file
  bool byMenu;     // "Lopeta" in the file menu; otherwise Alt+F4
  Step answer;     // in the question
  Step saveAs;     // in the save-as dialog that Yes opens without a name
  bool closes;
  const char* saved;  // the file that holds the change afterwards
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class Closing : public ProgramTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, AsksAboutUnsavedChangesAndGoesOnByTheAnswer) {
  const CloseCase& c = GetParam();
  WriteLedger("KOTI.SDO", SmallLedger());
  std::string question;
  std::vector<Step> steps;
  steps.push_back([&](HeadlessDriver& d) {
    ChangeOpeningBalance(1234.5);
    if (c.byMenu) {
      d.Key('I', false, false, true);
      d.Key('L');
    } else {
      d.Key(VK_F4, false, false, true);
    }
  });
  steps.push_back([&](HeadlessDriver& d) {
    question = Screen();
    EXPECT_EQ(ActiveCaption(), "Saldora");
    c.answer(d);
  });
  if (c.saveAs) {
    steps.push_back([&](HeadlessDriver& d) {
      EXPECT_EQ(ActiveCaption(), "Talleta tiedosto nimell\xE4...");
      c.saveAs(d);
    });
  }
  const int exitCode = Run(c.named ? "KOTI.SDO" : "", steps);

  EXPECT_TRUE(Shows(question, c.named ? "Talleta muutokset: KOTI.SDO" : "Talleta muutokset: (nimet\xC3\xB6n)"))
      << question;
  EXPECT_EQ(exitCode, 0);
  if (c.closes) {
    EXPECT_FALSE(driver.Ended()) << "still waiting in " << driver.EndedWaitingIn();
  } else {
    // The steps ran out with the main window waiting for the next command.
    EXPECT_TRUE(driver.Ended());
    EXPECT_EQ(driver.EndedWaitingIn(),
              "\"" + (c.named ? std::string("Windows-ohjelma: Saldora - KOTI.SDO") : kUnnamedCaption) + "\"");
  }
  EXPECT_EQ(ReadLedger(PathOf("KOTI.SDO")).totals.openingBalance, std::string(c.saved) == "KOTI.SDO" ? 1234.5 : 0.0);
  if (std::string(c.saved) == "UUSI.SDO") {
    EXPECT_EQ(ReadLedger(PathOf("UUSI.SDO")).totals.openingBalance, 1234.5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Closing,
    ::testing::Values(CloseCase{"No_closes_without_saving", true, false, Alt('E'), {}, true, ""},
                      CloseCase{"Cancel_keeps_running", true, false, Press(VK_ESCAPE), {}, false, ""},
                      CloseCase{"Yes_saves_the_named_file_and_closes", true, false, Alt('K'), {}, true,
                                "KOTI.SDO"},
                      CloseCase{"Lopeta_Cancel_keeps_running", true, true, Press(VK_ESCAPE), {}, false, ""},
                      CloseCase{"Lopeta_Yes_unnamed_cancelled_save_as_keeps_running", false, true, Alt('K'),
                                Press(VK_ESCAPE), false, ""},
                      CloseCase{"Yes_unnamed_saved_under_a_name_closes", false, false, Alt('K'),
                                TypeName("UUSI"), true, "UUSI.SDO"}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// WM_QUERYENDSESSION answers whether the session may end: 0 only when the
// question was cancelled or its save did not happen.
TEST_F(ProgramStart, QueryEndSessionAnswersByTheQuestion) {
  struct Case {
    const char* name;
    bool dirty;
    std::vector<Step> answers;
    platform::LRESULT expected;
  };
  const std::vector<Case> cases = {
      {"nothing changed, nothing asked", false, {}, 1},
      {"No", true, {Alt('E')}, 1},
      {"Cancel", true, {Press(VK_ESCAPE)}, 0},
      {"Yes, the save-as dialog cancelled", true, {Alt('K'), Press(VK_ESCAPE)}, 0},
      {"Yes, saved", true, {Alt('K'), TypeName("LOPPU")}, 1},
  };
  for (const Case& c : cases) {
    platform::LRESULT answer = -1;
    std::vector<Step> steps;
    steps.push_back([&](HeadlessDriver&) {
      state::mainWindow.ledgerDirty = c.dirty;
      answer = platform::SendMessage(Main(), platform::WM_QUERYENDSESSION, 0, 0);
    });
    for (const Step& step : c.answers) steps.push_back(step);
    bool backInTheMainWindow = false;
    steps.push_back(Check([&] { backInTheMainWindow = platform::GetActiveWindow() == Main(); }));
    steps.push_back(CloseUnchanged());
    Run("", steps);
    EXPECT_FALSE(driver.Ended()) << c.name << ": still waiting in " << driver.EndedWaitingIn();
    EXPECT_EQ(answer, c.expected) << c.name;
    EXPECT_TRUE(backInTheMainWindow) << c.name;
  }
  EXPECT_TRUE(fs::exists(PathOf("LOPPU.SDO")));
}

// The end of the session itself asks too, and a Yes saves before the
// windows go.
TEST_F(ProgramStart, EndOfSessionSavesOnYes) {
  WriteLedger("KOTI.SDO", SmallLedger());
  const int exitCode = Run("KOTI.SDO", {[](HeadlessDriver& d) {
                                          ChangeOpeningBalance(99.0);
                                          d.EndSession();
                                        },
                                        Alt('K')});
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(driver.Ended()) << driver.EndedWaitingIn();
  EXPECT_EQ(ReadLedger(PathOf("KOTI.SDO")).totals.openingBalance, 99.0);
}

// Cancel in the question keeps the program running through the end of the
// session, with its changes.
TEST_F(ProgramStart, EndOfSessionCancelledKeepsRunning) {
  WriteLedger("KOTI.SDO", SmallLedger());
  bool stillRunning = false;
  Run("KOTI.SDO", {[](HeadlessDriver& d) {
                     ChangeOpeningBalance(99.0);
                     d.EndSession();
                   },
                   Press(VK_ESCAPE), Check([&] {
                     stillRunning = platform::IsWindow(Main()) && platform::GetActiveWindow() == Main();
                     EXPECT_TRUE(state::mainWindow.ledgerDirty);
                   })});
  EXPECT_TRUE(stillRunning);
  EXPECT_EQ(ReadLedger(PathOf("KOTI.SDO")).totals.openingBalance, 0.0);
}

// WM_SIZE: the list fills the client area below the heading line, and the
// charts end a character short of the right edge. A window of 60 x 20 cells
// at the screen's corner has its client area from cell (1, 3), inside the
// border, the caption and the menu bar, 58 x 16 cells large.
TEST_F(ProgramStart, ResizingPlacesTheListBelowTheHeadingLine) {
  WriteLedger("KOTI.SDO", SmallLedger());
  platform::RECT client{};
  platform::RECT list{};
  int chartRight = 0;
  Run("KOTI.SDO", {[](HeadlessDriver&) { platform::MoveWindow(Main(), 0, 0, 60 * 8, 20 * 16, true); },
                   Check([&] {
                     platform::GetClientRect(Main(), &client);
                     list = WindowRect(state::mainWindow.transactionList);
                     chartRight = state::mainWindow.chartRight;
                   })});
  EXPECT_EQ(client.right, 58 * 8);
  EXPECT_EQ(client.bottom, 16 * 16);
  // From the client area's second row to its bottom, its whole width.
  EXPECT_EQ(list.left, 1 * 8);
  EXPECT_EQ(list.top, 4 * 16);
  EXPECT_EQ(list.right, 59 * 8);
  EXPECT_EQ(list.bottom, 19 * 16);
  EXPECT_EQ(chartRight, 57 * 8);
}

// The background and the check box that lies on it follow a change of the
// workspace colour at once.
TEST_F(ProgramStart, ANewWorkspaceColourRepaintsTheBackgroundAndTheCheckBox) {
  WriteLedger("KOTI.SDO", SmallLedger());
  const platform::COLORREF navy = 0x800000;  // blue 0x80 in the high byte
  const platform::COLORREF before = platform::GetSysColor(platform::COLOR_APPWORKSPACE);
  ASSERT_NE(before, navy);
  auto backgrounds = [](platform::COLORREF& client, platform::COLORREF& checkBox) {
    platform::POINT corner{state::mainWindow.chartRight, 10 * state::mainWindow.lineHeight};
    platform::ClientToScreen(Main(), &corner);
    client = platform::ScreenCells().At(corner.x / platform::kCellWidth, corner.y / platform::kCellHeight).background;
    platform::RECT box{};
    platform::GetWindowRect(state::mainWindow.graphicsCheck, &box);
    // Past the label, which shows the focus in its own colours.
    checkBox = platform::ScreenCells().At(box.left / platform::kCellWidth + 15, box.top / platform::kCellHeight).background;
  };
  platform::COLORREF clientBefore = 0, boxBefore = 0, clientAfter = 0, boxAfter = 0;
  const int workspace = platform::COLOR_APPWORKSPACE;
  Run("KOTI.SDO", {Press(platform::VK_F6), Press(platform::VK_F6),
                   [&](HeadlessDriver&) {
                     ASSERT_EQ(state::mainWindow.currentView, state::CMD_VIEW_TOTALS_BY_ACCOUNT);
                     backgrounds(clientBefore, boxBefore);
                     platform::SetSysColors(1, &workspace, &navy);
                   },
                   [&](HeadlessDriver&) {
                     backgrounds(clientAfter, boxAfter);
                     platform::SetSysColors(1, &workspace, &before);
                   },
                   CloseUnchanged()});
  EXPECT_EQ(clientBefore, before);
  EXPECT_EQ(boxBefore, before);
  EXPECT_EQ(clientAfter, navy);
  EXPECT_EQ(boxAfter, navy);
}

}  // namespace
}  // namespace program_test
