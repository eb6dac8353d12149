// ShowMessage: the beep, the printf-style conversions, the bound
// of 119 characters and the box a person sees.
#include "filedlg/show_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/virtual_keys.h"
#include "tests/filedlg/filedlg_test_support.h"
#include "tests/support/comma_locale.h"

namespace filedlg {
namespace {

using testing_support::Program;
using testing_support::Screen;

class ShowMessageTest : public ::testing::Test {
 protected:
  // Runs show while a person looks at the box and presses Enter; the screen.
  template <typename Show>
  std::string Seen(Show show) {
    std::vector<std::string> lines;
    driver.Then([&](platform::HeadlessDriver& d) {
      lines = d.ScreenLines();
      d.Key(platform::VK_RETURN);
    });
    show();
    EXPECT_EQ(platform::GetActiveWindow(), program.owner());
    return Screen(lines);
  }

  platform::HeadlessDriver driver{160, 24};
  Program program;
};

TEST_F(ShowMessageTest, FormatsTheStringWithTheArgumentsUnderTheProgramsName) {
  struct Case {
    const char* name;
    std::string shown;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a string without conversions, on two lines",
       Seen([&] { ShowMessage(program.owner(), 1, 734); }),
       {"Tilitapahtumia ei voi lisätä ennenkuin", "kalenterivuosi on määritelty!"}},
      {"%s, %d and %.2f",
       Seen([&] { ShowMessage(program.owner(), 1, 791, "Ruoka", 12, 1234.5); }),
       {"Tili Ruoka: 12 tapahtumaa, yhteensä 1234.50"}},
      {"negative amounts round as printf does",
       Seen([&] { ShowMessage(program.owner(), 1, 791, "Vuokra", -3, -0.005); }),
       {"Tili Vuokra: -3 tapahtumaa, yhteensä -0.01"}},
      {"widths, hex, characters and percent",
       Seen([&] { ShowMessage(program.owner(), 1, 792, "ab", 42, 255, 'Z'); }),
       {"ab    |   42|ff|Z|%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.shown.find("Saldora"), std::string::npos) << c.shown;
    EXPECT_NE(c.shown.find("(!)"), std::string::npos) << c.shown;  // the exclamation icon
    EXPECT_NE(c.shown.find("OK"), std::string::npos) << c.shown;
    for (const std::string& line : c.expected) EXPECT_NE(c.shown.find(line), std::string::npos) << c.shown;
  }
}

// Under a locale whose printf writes a decimal comma the box keeps the full
// stop, and a string that asks for more than it is given reads nothing of
// the caller's memory.
TEST_F(ShowMessageTest, NumbersFollowNoLocaleAndMissingArgumentsReadAsNothing) {
  test_support::CommaLocaleScope comma;
  if (!comma.active()) GTEST_SKIP() << comma.why();
  const std::string amounts = Seen([&] { ShowMessage(program.owner(), 1, 791, "Ruoka", 12, 1234.5); });
  EXPECT_NE(amounts.find("Tili Ruoka: 12 tapahtumaa, yhteensä 1234.50"), std::string::npos) << amounts;
  const std::string missing = Seen([&] { ShowMessage(program.owner(), 1, 791); });
  EXPECT_NE(missing.find("Tili : 0 tapahtumaa, yhteensä 0.00"), std::string::npos) << missing;
}

TEST_F(ShowMessageTest, BeepsOnlyWhenAsked) {
  Seen([&] { ShowMessage(program.owner(), 0, 734); });
  EXPECT_EQ(driver.Beeps(), 0);
  Seen([&] { ShowMessage(program.owner(), 1, 734); });
  EXPECT_EQ(driver.Beeps(), 1);
}

TEST_F(ShowMessageTest, TheTextStopsAt119Characters) {
  struct Case {
    std::size_t length;
    std::size_t shown;
  };
  for (const Case c : {Case{118, 118}, Case{119, 119}, Case{120, 119}, Case{400, 119}}) {
    SCOPED_TRACE(c.length);
    // Letters that step through the alphabet, so a cut shows where it fell.
    std::string argument;
    for (std::size_t i = 0; i < c.length; ++i) argument += static_cast<char>('a' + i % 26);
    const std::string screen = Seen([&] { ShowMessage(program.owner(), 0, 790, argument.c_str()); });
    const std::size_t at = screen.find(argument.substr(0, c.shown));
    ASSERT_NE(at, std::string::npos) << screen;
    if (c.shown < c.length) {
      EXPECT_NE(screen[at + c.shown], argument[c.shown]) << screen;
    }
  }
}

TEST_F(ShowMessageTest, TheTextFormOnlyFormatsAndTakesTheCallersCaption) {
  const std::string screen =
      Seen([&] { ShowMessageText(program.owner(), "Oma otsikko", 0, "%d + %d = %d", 2, 2, 4); });
  EXPECT_NE(screen.find("Oma otsikko"), std::string::npos) << screen;
  EXPECT_NE(screen.find("2 + 2 = 4"), std::string::npos) << screen;
  // A number the table does not have shows an empty box, not stale text.
  const std::string empty = Seen([&] { ShowMessage(program.owner(), 0, 999, "x"); });
  EXPECT_NE(empty.find("Saldora"), std::string::npos) << empty;
  EXPECT_EQ(empty.find("2 + 2"), std::string::npos) << empty;
}

}  // namespace
}  // namespace filedlg
