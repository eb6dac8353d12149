// The main window on the screen it is given: a stored place that lies off a
// smaller terminal comes inside it, the window moves by the keys and by the
// mouse and the new place is what is stored, and a minimized window comes
// back by the keys alone, also after a dialog over its icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/main_window_state.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "tests/app/program_fixture.h"

namespace program_test {
namespace {

using platform::VK_DOWN;
using platform::VK_ESCAPE;
using platform::VK_F2;
using platform::VK_F4;
using platform::VK_LEFT;
using platform::VK_RETURN;
using platform::VK_SPACE;
using platform::VK_UP;

std::string Placement(platform::HWND window) {
  platform::RECT r{};
  platform::GetWindowRect(window, &r);
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
         std::to_string(r.bottom - r.top);
}

struct ScreenCase {
  const char* name;
  int columns, rows;
  const char* stored;  // the "Window" key
  const char* shown;   // left, top, width, height in pixels (8 x 16 a cell)
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class StoredPlace : public ProgramTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  StoredPlace() : ProgramTest(GetParam().columns, GetParam().rows) {}
};

// The window is 105 x 40 cells where the screen has room for it, else the
// screen's size.
TEST_P(StoredPlace, ComesUpInsideTheScreen) {
  const ScreenCase& c = GetParam();
  WriteSettings("SALDOWIN.INI", std::string("[Saldora]\nSaveSettings=1\nWindow=") + c.stored + "\n");
  std::string shown;
  Run("", {Check([&] { shown = Placement(Main()); }), CloseUnchanged()});
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StoredPlace,
    ::testing::Values(ScreenCase{"small_screen_large_place", 80, 24, "400 300 840 640 0", "0 0 640 384"},
                      ScreenCase{"small_screen_far_off", 80, 24, "3000 2000 840 640 0", "0 0 640 384"},
                      ScreenCase{"large_screen_partly_off", 120, 45, "400 300 840 640 0", "120 80 840 640"},
                      ScreenCase{"large_screen_above_and_left", 120, 45, "-200 -48 840 640 0", "0 0 840 640"},
                      ScreenCase{"large_screen_inside", 120, 45, "40 32 840 640 0", "40 32 840 640"}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

class MainWindowPlace : public ProgramTest {
 protected:
  MainWindowPlace() : ProgramTest(120, 45) {}

  std::string StoredWindow() {
    char window[80] = {};
    platform::GetPrivateProfileString("Saldora", "Window", "", window, sizeof window, "SALDOWIN.INI");
    return window;
  }
};

// "Talleta näyttö" on: the place the person gave the window is stored.
TEST_F(MainWindowPlace, MovedByTheKeysOrTheMouseAndStoredWhereItWent) {
  struct Case {
    const char* name;
    std::vector<Step> moves;
    const char* stored;
  };
  // From the centre of one cell of the screen to another's.
  const auto drag = [](int fromColumn, int fromRow, int toColumn, int toRow) {
    return [=](HeadlessDriver& d) {
      platform::POINT from{fromColumn * 8 + 4, fromRow * 16 + 8};
      platform::POINT to{toColumn * 8 + 4, toRow * 16 + 8};
      platform::ScreenToClient(Main(), &from);
      platform::ScreenToClient(Main(), &to);
      d.Drag(Main(), from, to);
    };
  };
  const Case cases[] = {
      {"Siirrä, two left, one up",
       {Alt(VK_SPACE), Press('I'), Press(VK_LEFT), Press(VK_LEFT), Press(VK_UP), Press(VK_RETURN)},
       "104 64 840 640 0"},
      {"Siirrä no lower than the screen", {Alt(VK_SPACE), Press('I'), Press(VK_DOWN), Press(VK_RETURN)},
       "120 80 840 640 0"},
      {"Siirrä and Esc", {Alt(VK_SPACE), Press('I'), Press(VK_LEFT), Press(VK_ESCAPE)}, "120 80 840 640 0"},
      {"Muuta kokoa, two narrower",
       {Alt(VK_SPACE), Press('M'), Press(VK_LEFT), Press(VK_LEFT), Press(VK_RETURN)},
       "120 80 824 640 0"},
      // The window stands at column 15, row 5; its caption is the row below
      // the frame's top line.
      {"the caption dragged", {drag(60, 6, 50, 4)}, "40 48 840 640 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings("SALDOWIN.INI", "[Saldora]\nSaveSettings=1\nWindow=400 300 840 640 0\n");
    std::vector<Step> steps = c.moves;
    steps.push_back(CloseUnchanged());
    EXPECT_EQ(Run("", steps), 0);
    EXPECT_FALSE(driver.Ended()) << driver.EndedWaitingIn();
    EXPECT_EQ(StoredWindow(), c.stored);
  }
}

// After "Pienennä" the main window is an icon; a dialog opened over it and
// closed gives the keys back to the icon, and Alt+Space, Enter restores it.
TEST_F(MainWindowPlace, AMinimizedWindowComesBackByTheKeysAfterADialogOverIt) {
  const std::string path = WriteLedger("koti.sdo", SmallLedger());
  platform::HWND dialog;
  Run(path, {Alt(VK_SPACE), Press('N'),
             Check([] {
               EXPECT_TRUE(platform::IsIconic(Main()));
               EXPECT_EQ(platform::GetActiveWindow(), Main());
             }),
             Alt(VK_F2),  // Talleta tiedostoon...
             Check([&] {
               dialog = platform::GetActiveWindow();
               EXPECT_NE(dialog, Main());
             }),
             Press(VK_ESCAPE),
             Check([&] {
               EXPECT_FALSE(platform::IsWindow(dialog));
               EXPECT_TRUE(platform::IsIconic(Main()));
               EXPECT_EQ(platform::GetActiveWindow(), Main());
             }),
             Alt(VK_SPACE), Press(VK_RETURN),
             Check([] {
               EXPECT_FALSE(platform::IsIconic(Main()));
               EXPECT_TRUE(platform::IsChild(Main(), platform::GetFocus()) ||
                           platform::GetFocus() == Main());
             }),
             // Alt+F4 ends the program as ever.
             Alt(VK_F4)});
  EXPECT_FALSE(driver.Ended()) << "still waiting in " << driver.EndedWaitingIn();
  EXPECT_TRUE(dialog);
}

}  // namespace
}  // namespace program_test
