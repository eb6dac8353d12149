// The window and message engine of SDRLIB11 without windows: the caption and
// its cut, the reading of a "Window" value, and the choice of an error text.
#include "supportlib/window_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/resource.h"
#include "tests/supportlib/text_test_support.h"

namespace {

using text_test::Printable;

// Zero or negative times give an empty text.
std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(BuildCaption, JoinsTheNamesAndNamesTheUnnamed) {
  struct Row {
    const char* application;
    const char* file;
    std::string expected;
  };
  // Null and empty mean the same for both names. The " - " appears only when there is an
  // application name, while an empty file name is always replaced by the unnamed text.
  const Row rows[] = {
      {"Windows-ohjelma: Saldora", "", "Windows-ohjelma: Saldora - (nimet\xF6n)"},
      {"Windows-ohjelma: Saldora", "1992.SDO", "Windows-ohjelma: Saldora - 1992.SDO"},
      {"", "", "(nimet\xF6n)"},
      {"", "D:\\DATA\\1992.SDO", "D:\\DATA\\1992.SDO"},
      {nullptr, nullptr, "(nimet\xF6n)"},
      {"Saldora", nullptr, "Saldora - (nimet\xF6n)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Printable(row.expected.c_str()));
    EXPECT_EQ(sdrlib::BuildCaption(row.application, row.file), row.expected);
  }
}

TEST(BuildCaption, ALongTextKeepsTheEndOfTheFileName) {
  // "Saldora - " is 10 characters and this path 39, which together just reach the limit of 49. One
  // more character forces a cut.
  const std::string path39 = "/home/user/kirjanpito/vuosi/" + std::string("1992.SDOabc");
  // The expected texts below rest on exact lengths, so a slip in building the inputs stops the
  // test here and is not mistaken for a wrong caption.
  ASSERT_EQ(path39.size(), 39u);
  const std::string longPath = "/home/user/kirjanpito/" + Repeat("x", 27) + "/1992.SDOab";
  ASSERT_EQ(longPath.size(), 60u);
  const std::string longApplication = Repeat("Sovellus ", 6) + "Saldora";  // 61
  const std::string application47 = Repeat("a", 47);
  struct Row {
    const char* name;
    std::string application;
    std::string file;
    std::string expected;
  };
  // Each cut caption fills all 49 places. With both names long, 30 of the application, 3 of
  // separator, 3 dots and 13 of the path make 49, so the file keeps 16. A shorter file name gives
  // its unused places back: 44 + 3 + 2 for "A1", and 37 + 3 + 9 for the unnamed text.
  const Row rows[] = {
      {"exactly 49 stays whole", "Saldora", path39, "Saldora - " + path39},
      {"one over cuts the file's start", "Saldora", path39 + "d",
       "Saldora - ..." + (path39 + "d").substr(4)},
      {"a path alone keeps its last 46", "", longPath, "..." + longPath.substr(60 - 46)},
      {"a long application name gives way to a short file name", longApplication, "1992.SDO",
       longApplication.substr(0, 38) + " - 1992.SDO"},
      {"both long: the file keeps 16 with its ellipsis", longApplication, longPath,
       longApplication.substr(0, 30) + " - ..." + longPath.substr(60 - 13)},
      {"a file name shorter than its claim stays whole", application47, "A1",
       application47.substr(0, 44) + " - A1"},
      {"the unnamed text is kept whole too", application47, "",
       application47.substr(0, 37) + " - (nimet\xF6n)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string caption = sdrlib::BuildCaption(row.application.c_str(), row.file.c_str());
    EXPECT_EQ(caption, row.expected);
    EXPECT_LE(caption.size(), 49u);
    const std::string_view fileEnd =
        row.file.empty() ? std::string_view("(nimet\xF6n)") : std::string_view(row.file);
    // Takes the last 8 characters, the length of "1992.SDO", or the whole name if it is shorter.
    // Without the min, the 2 characters of "A1" minus 8 would wrap round and substr would throw.
    const std::string_view shown = fileEnd.substr(fileEnd.size() - std::min<std::size_t>(fileEnd.size(), 8));
    EXPECT_TRUE(std::string_view(caption).ends_with(shown)) << caption;
  }
}

TEST(ParseWindowValue, ReadsFiveNumbersAndFillsTheMissingOnes) {
  using sdrlib::WindowValue;
  struct Row {
    const char* text;
    WindowValue expected;
  };
  // Missing numbers become -1, but a missing maximized mark becomes 0. A sixth number is ignored,
  // and the fifth is kept as it stands, so 5 stays 5. After one sign a digit must follow, so "--5"
  // reads 0. A tab does not divide, so "1\t2" is one piece that reads 1. 70000 - 65536 = 4464, and
  // 65535 turns into -1 in 16 signed bits. The twenty nines are one less than a multiple of 65536,
  // so they read -1 as well.
  const Row rows[] = {
      {"0 0 640 480 1", {0, 0, 640, 480, 1}},
      {"-1 -1 -1 -1 0", {-1, -1, -1, -1, 0}},
      {"", {-1, -1, -1, -1, 0}},
      {nullptr, {-1, -1, -1, -1, 0}},
      {"     ", {-1, -1, -1, -1, 0}},
      {"10 20", {10, 20, -1, -1, 0}},
      {"10 20 30 40", {10, 20, 30, 40, 0}},
      {"   10    20   30 40 1  ", {10, 20, 30, 40, 1}},
      {"1 2 3 4 5 6", {1, 2, 3, 4, 5}},
      // Pieces without digits read 0; digits end at the first other character.
      {"x 20 abc 40 1", {0, 20, 0, 40, 1}},
      {"12abc 7", {12, 7, -1, -1, 0}},
      {"+5 -0 - + 2", {5, 0, 0, 0, 2}},
      {"--5 1", {0, 1, -1, -1, 0}},
      // Only blanks divide.
      {"1\t2 3", {1, 3, -1, -1, 0}},
      // The low 16 bits of any number.
      {"70000 -70000 65535 32768 1", {4464, -4464, -1, -32768, 1}},
      {"99999999999999999999 0", {-1, 0, -1, -1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text != nullptr ? row.text : "(null)");
    const WindowValue value = sdrlib::ParseWindowValue(row.text);
    EXPECT_EQ(value.left, row.expected.left);
    EXPECT_EQ(value.top, row.expected.top);
    EXPECT_EQ(value.width, row.expected.width);
    EXPECT_EQ(value.height, row.expected.height);
    EXPECT_EQ(value.maximized, row.expected.maximized);
  }
}

namespace strings {
// Entry 53 is there so that code 53 with base 0 would find a string; the test below shows that it
// is still not used. Entry 640 is 70 characters, longer than the 63 that are read.
const platform::StringTableEntry kTable[] = {
    {53, "Never shown."},
    {602, "File %s not found."},
    {608, "Not enough memory."},
    {640, "0123456789012345678901234567890123456789012345678901234567890123456789"},
    {641, "Too long: %s"},
    {650, ""},
    {731, "Ei voi luoda:\n%s"},
};
const platform::ResourceModule kModule{"STRINGS", kTable, {}, {}, {}, {}, {}, {}};
}  // namespace strings

// The instance is made before each test and released after it, even if an ASSERT ends the test
// early.
class ErrorTextTest : public testing::Test {
 protected:
  ErrorTextTest() : instance(platform::CreateModuleInstance(&strings::kModule)) {}
  ~ErrorTextTest() override { platform::DestroyModuleInstance(instance); }
  platform::HINSTANCE instance;
};

TEST_F(ErrorTextTest, ChoosesTheStringOrFallsBackToTheCode) {
  const std::string longArgument = Repeat("D:\\DATA\\", 20);
  struct Row {
    const char* name;
    int16_t code;
    int16_t base;
    const char* argument;
    std::string expected;
  };
  // There are two separate limits: the table string is read up to 63 characters, and the finished
  // text is cut at 127. The last row has 10 + 160 characters before the cut. The sum may use a
  // negative code: 603 - 1 = 602 is found, while 600 - 1 = 599 is not and falls back to "DOS Error
  // -1".
  const Row rows[] = {
      {"a string with the argument", 2, 600, "D:\\DATA\\1992.SDO", "File D:\\DATA\\1992.SDO not found."},
      {"a string without a conversion", 8, 600, "ignored", "Not enough memory."},
      {"a missing string", 7, 600, "D:\\DATA\\1992.SDO", "DOS Error 7"},
      {"an empty string counts as missing", 50, 600, "", "DOS Error 50"},
      {"any string by its number with base 0", 731, 0, "/tmp/x.SDO", "Ei voi luoda:\n/tmp/x.SDO"},
      {"the number is a 16-bit sum", -1, 603, "D:\\A", "File D:\\A not found."},
      {"a negative code shows as negative", -1, 600, "", "DOS Error -1"},
      {"a null argument prints nothing", 2, 600, nullptr, "File  not found."},
      {"the string is read up to 63 characters", 40, 600, "",
       "012345678901234567890123456789012345678901234567890123456789012"},
      {"the text is cut at 127", 41, 600, longArgument.c_str(),
       ("Too long: " + longArgument).substr(0, 127)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The starting text shows that the function replaces what it is given and does not append to
    // it.
    std::string text = "untouched";
    ASSERT_TRUE(sdrlib::BuildErrorText(instance, row.code, row.argument, row.base, text));
    EXPECT_EQ(text, row.expected);
  }
}

TEST_F(ErrorTextTest, Code53BuildsNothingWhateverTheBase) {
  for (const int16_t base : {int16_t{600}, int16_t{0}}) {
    SCOPED_TRACE(base);
    std::string text = "untouched";
    // False tells the caller to show nothing, and the text must then be left as it was. A missing
    // string is another matter: it returns true with the fallback text.
    EXPECT_FALSE(sdrlib::BuildErrorText(instance, 53, "x", base, text));
    EXPECT_EQ(text, "untouched");
  }
}

TEST(ErrorText, WithoutAnInstanceEveryCodeFallsBack) {
  std::string text;
  // Code 2 with base 600 has a string in the table above, but with a null instance no table is
  // consulted, so the fallback appears and the call still returns true.
  ASSERT_TRUE(sdrlib::BuildErrorText(nullptr, 2, "x", 600, text));
  EXPECT_EQ(text, "DOS Error 2");
}

}  // namespace
