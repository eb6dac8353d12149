// The demo program under the headless driver on a screen the size of the
// tmux test's terminal. Besides checking the demo itself, it writes the
// screens of the shared key script to SALDORA_DEMO_SCREENS, where the tmux
// test compares them with what the real terminal shows for the same keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/virtual_keys.h"
#include "tests/support/screen_text.h"
#include "tests/support/temporary_folder.h"
#include "tests/terminal/demo/demo_app.h"

namespace {

using namespace platform;

// capture-pane drops trailing blanks; so does the comparison.
std::string Screen(const HeadlessDriver& driver) { return test_support::ScreenText(driver); }

bool Shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

void Save(const std::string& name, const std::string& screen) {
  const char* folder = std::getenv("SALDORA_DEMO_SCREENS");
  if (folder == nullptr || *folder == '\0') return;
  std::ofstream(std::string(folder) + "/" + name + ".txt") << screen;
}

class DemoScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The moment SALDORA_FIXED_CLOCK gives the tmux run.
    driver.FixClock(platform::DOSDATETIME{1992, 3, 15, 12, 0, 0});
    driver.UseSettingsFolder(settings.path().string());
  }
  test_support::TemporaryFolder settings{"saldora-demo"};
  HeadlessDriver driver{80, 24};
  std::vector<std::string> screens;
};

// The key script that run_tmux_tests.sh replays in tmux: start, Alt+M opens
// the popup, Enter opens the form, typing fills the name, Tab moves to the
// check box, Space checks it, Enter ends the form with OK.
TEST_F(DemoScreen, KeyScriptScreens) {
  auto keep = [this](const char* name) {
    return [this, name](HeadlessDriver& d) {
      screens.push_back(Screen(d));
      Save(name, screens.back());
    };
  };
  driver.Then(keep("start"))
      .Then([](HeadlessDriver& d) { d.Key('M', false, false, true); })
      .Then(keep("menu"))
      .Then([](HeadlessDriver& d) {
        d.Key(VK_RETURN);
        d.Type("Testi");
      })
      .Then(keep("dialog"))
      .Then([](HeadlessDriver& d) {
        d.Key(VK_TAB);
        d.Key(VK_SPACE);
        d.Key(VK_RETURN);
      })
      .Then(keep("closed"));
  demo::RunDemo();

  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(Shows(screens[0], "Demo")) << screens[0];
  EXPECT_TRUE(Shows(screens[0], "Tiedosto")) << screens[0];
  EXPECT_TRUE(Shows(screens[0], "Komento: -")) << screens[0];
  EXPECT_TRUE(Shows(screens[0], "Päivä: 15.03.1992 12:00")) << screens[0];
  EXPECT_TRUE(Shows(screens[1], "Lomake...")) << screens[1];
  EXPECT_TRUE(Shows(screens[1], "Kysymys...")) << screens[1];
  EXPECT_TRUE(Shows(screens[2], "Testi")) << screens[2];
  EXPECT_TRUE(Shows(screens[2], "Kolmas")) << screens[2];
  EXPECT_TRUE(Shows(screens[3], "Komento: 301")) << screens[3];
  EXPECT_TRUE(Shows(screens[3], "Lomake: Testi / valmis / tulo / -")) << screens[3];
}

// Every key of the accelerator table reaches the window as its own command.
TEST_F(DemoScreen, EveryAcceleratorKeySendsItsCommand) {
  struct Press {
    WORD key;
    bool shift, control, alt;
    const char* command;
  };
  const std::vector<Press> presses = {
      {VK_F1, false, false, false, "241"}, {VK_F2, false, false, false, "250"},
      {VK_F3, false, false, false, "215"}, {VK_F4, false, false, false, "211"},
      {VK_F5, false, false, false, "231"}, {VK_F6, false, false, false, "244"},
      {VK_F7, false, false, false, "251"}, {VK_F8, false, false, false, "232"},
      {VK_F9, false, false, false, "242"}, {VK_F11, false, false, false, "252"},
      {VK_F12, false, false, false, "246"}, {VK_F4, true, false, false, "213"},
      {VK_F6, true, false, false, "245"},  {VK_F7, true, false, false, "207"},
      {VK_F1, false, true, false, "201"},  {VK_F2, false, true, false, "202"},
      {VK_F2, false, false, true, "204"},  {VK_F2, true, false, true, "203"},
      {VK_F2, true, true, true, "205"},
  };
  std::vector<std::string> seen;
  for (const Press& press : presses) {
    driver.Then([press](HeadlessDriver& d) { d.Key(press.key, press.shift, press.control, press.alt); })
        .Then([&seen](HeadlessDriver& d) {
          for (const std::string& line : d.ScreenLines()) {
            const std::size_t at = line.find("Komento: ");
            if (at != std::string::npos) seen.push_back(line.substr(at + 9, 3));
          }
        });
  }
  demo::RunDemo();
  std::vector<std::string> expected;
  for (const Press& press : presses) expected.push_back(press.command);
  EXPECT_EQ(seen, expected);
}

}  // namespace
