// The exported window and message functions of SDRLIB11 through the shared
// library and the headless driver: captions as the window shows them, the
// placement in a real settings file, and the message boxes as a person sees
// and answers them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/profile.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "supportlib/sdrlib11.h"
#include "tests/platform/kernel_test_support.h"
#include "tests/support/screen_text.h"

namespace {

using namespace platform;

// This is a bare name, so the profile functions look it up in the folder SetUp hands to the
// driver. SettingsText and WriteSettings reach the same file by its full path.
constexpr const char* kSettingsFile = "SALDOWIN.INI";
constexpr const char* kSection = "Saldora";
constexpr uint16_t kSaveCommand = 202;

// What the main window's save command answers, and which commands came.
LRESULT saveAnswer = 1;
// Holds the wParam of every WM_COMMAND in order of arrival, so a test can check both which command
// was sent and that it came just once.
std::vector<WPARAM> commands;

// Answers with saveAnswer only when lParam is 0. A command sent with any other lParam gets 0,
// which UASKABOUTSAVE takes for a failed save, so the rows that expect IDYES would fail.
LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    commands.push_back(wParam);
    return lParam == 0 ? saveAnswer : 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The buffer holds 255 characters and the terminator, well above the longest text these tests
// read, which is 127.
std::string TextOf(HWND window) {
  char text[256];
  GetWindowText(window, text, sizeof text);
  return text;
}

// A message box as a person reads it: its caption and, in order, its icon,
// text lines and buttons.
struct SeenBox {
  std::string caption;
  // Kept in the order the controls were made: the icon if there is one, one part per text line,
  // then the buttons.
  std::vector<std::string> parts;
  std::string screen;  // every row, UTF-8
  // The lines of the text, joined as they were given.
  std::string Text(std::size_t leading, std::size_t buttons) const {
    std::string text;
    // leading counts the parts before the text and buttons those after it. For {"(?)", "a", "b",
    // "Yes", "No"}, Text(1, 2) gives "a\nb". Adding buttons to i, and not subtracting it from the
    // unsigned size, keeps a box with too few parts from wrapping round to a huge bound.
    for (std::size_t i = leading; i + buttons < parts.size(); ++i) {
      if (i > leading) text += '\n';
      text += parts[i];
    }
    return text;
  }
};

// Each test gets its own settings folder, driver and main window. The folder is declared before
// the driver, so it is destroyed after it and outlives everything the driver may still do.
class WindowExportsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Comes first so that every settings read or write of a test lands in the temporary folder,
    // where SettingsText can find it.
    driver.UseSettingsFolder(settings.path());
    WNDCLASS main;
    main.lpfnWndProc = MainProc;
    main.lpszClassName = "Saldora";
    ASSERT_TRUE(RegisterClass(&main));
    // The window is 480 by 320 pixels, counted as 60 by 20 character cells of 8 by 16. Tests that
    // check a stored placement move it first.
    window = CreateWindow("Saldora", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 60 * 8, 20 * 16,
                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    // Both globals outlive a single test, so they are put back here. Otherwise the commands of one
    // test would show up in the next.
    saveAnswer = 1;
    commands.clear();
  }

  // The next box shown is read, then answered with the key (Alt with a
  // letter).
  void Answer(WORD key, SeenBox& seen) {
    // Queued before the call that opens the box, because that call does not return until the box
    // is answered. The step keeps a reference to seen, so seen must live until the box has closed.
    driver.Then([key, &seen](HeadlessDriver& d) {
      const HWND box = GetActiveWindow();
      seen.caption = TextOf(box);
      // The screen has to be read before the key goes in, since the key closes the box.
      seen.screen += test_support::ScreenText(d);
      // The first child met is the last one made.
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Inserting at the front turns the reversed child order round again, so the icon or first
        // text line ends up at index 0 and the last button at the end.
        seen.parts.insert(seen.parts.begin(), TextOf(child));
      }
      // The last argument presses Alt. Letters such as 'E' (69) lie between 'A' and 'Z' and go as
      // Alt+E, while VK_RETURN (13) and VK_ESCAPE (27) fall below the range and go plain.
      d.Key(key, false, false, key >= 'A' && key <= 'Z');
    });
  }

  // Reads the raw file, not the profile functions, so a test can compare spacing and trailing
  // remarks exactly. An absent file gives an empty optional.
  std::optional<std::string> SettingsText() const {
    return kernel_test::ReadFile(settings / kSettingsFile);
  }
  void WriteSettings(const std::string& text) const {
    kernel_test::WriteFile(settings / kSettingsFile, text);
  }
  std::string Key(const char* key) const {
    char value[128];
    GetPrivateProfileString(kSection, key, "<none>", value, sizeof value, kSettingsFile);
    return value;
  }

  kernel_test::TempFolder settings;
  // Wide enough that the longest boxes (119 characters) need not wrap, so a
  // box's text reads back as the formatter made it.
  HeadlessDriver driver{140, 30};
  HWND window;
};

// Captions.

TEST_F(WindowExportsTest, CaptionIsSetOnTheWindowWithinItsLimit) {
  const std::string path = "/home/kayttaja/kirjanpito/vanhat/vuodet/1992.SDO";  // 48
  struct Row {
    const char* application;
    std::string file;
    std::string expected;
  };
  // A caption holds at most 49 characters. In the last row "Saldora - " takes 10 and the path 48,
  // which is 58, so the path is cut to "..." and its last 36: 10 + 3 + 36 = 49.
  const Row rows[] = {
      {"Windows-ohjelma: Saldora", "", "Windows-ohjelma: Saldora - (nimet\xF6n)"},
      {"Windows-ohjelma: Saldora", "1992.SDO", "Windows-ohjelma: Saldora - 1992.SDO"},
      {"", "", "(nimet\xF6n)"},
      {"Saldora", path, "Saldora - ..." + path.substr(path.size() - 36)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    UDOCAPTION(window, row.application, row.file.c_str());
    EXPECT_EQ(TextOf(window), row.expected);
  }
}

TEST_F(WindowExportsTest, CaptionOfAChildControlShowsTheEndOfAFullPath) {
  const HWND label = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 8, 16, 50 * 8, 16, window,
                                  ControlId(300), nullptr, nullptr);
  ASSERT_TRUE(label);
  // The path has 62 characters. With no application name there is no separator either, so all 49
  // places go to the file: 3 for the dots and 46 for its end.
  const std::string path = "/home/kayttaja/Asiakirjat/kotitalous/kirjanpito/vuosi/1992.SDO";
  UDOCAPTION(label, "", path.c_str());
  const std::string caption = TextOf(label);
  EXPECT_EQ(caption.size(), 49u);
  EXPECT_EQ(caption, "..." + path.substr(path.size() - 46));
}

// Reading the placement.

struct Desk {
  // The 99s are values that no test expects, so a field UGETDESK fails to write stands out.
  // showCommand is different: it goes in as the requested start and may come back changed.
  int16_t left = 99, top = 99, width = 99, height = 99, saveSettings = 99, showCommand = 0;
};

Desk ReadDesk(int16_t showCommand) {
  Desk desk;
  desk.showCommand = showCommand;
  UGETDESK(kSection, kSettingsFile, &desk.left, &desk.top, &desk.width, &desk.height,
           &desk.saveSettings, &desk.showCommand);
  return desk;
}

TEST_F(WindowExportsTest, NoSettingsFileGivesTheDefaultsAndKeepsTheShowCommand) {
  // With no stored placement there is nothing to maximize, so a normal (1), a maximized (3) and a
  // minimized (7) start must all come back as they went in.
  for (const int16_t show : {int16_t{1}, int16_t{3}, int16_t{7}}) {
    SCOPED_TRACE(show);
    const Desk desk = ReadDesk(show);
    EXPECT_EQ(desk.saveSettings, 0);
    EXPECT_EQ(desk.left, -1);
    EXPECT_EQ(desk.top, -1);
    EXPECT_EQ(desk.width, -1);
    EXPECT_EQ(desk.height, -1);
    EXPECT_EQ(desk.showCommand, show);
  }
  EXPECT_FALSE(SettingsText()) << "reading must not create the file";
}

TEST_F(WindowExportsTest, AKeptMaximizedWindowMaximizesOnlyANormalStart) {
  // The fifth number of the Window value is the maximized mark; the first four are left, top,
  // width and height.
  WriteSettings("[Saldora]\nSaveSettings=1\nWindow=0 0 640 480 1\n");
  struct Row {
    int16_t show;
    int16_t expected;
  };
  // With the mark set, 0 and 1 become 3, and 4 and 5 become 7, while 2, 3, 6 and 7 stay. A check
  // for 1 alone would break the rows for 0, 4 and 5.
  const Row rows[] = {{1, 3}, {7, 7}, {5, 7}, {0, 3}, {2, 2}, {3, 3}, {6, 6}, {4, 7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.show);
    const Desk desk = ReadDesk(row.show);
    EXPECT_EQ(desk.showCommand, row.expected);
    EXPECT_EQ(desk.saveSettings, 1);
    EXPECT_EQ(desk.left, 0);
    EXPECT_EQ(desk.top, 0);
    EXPECT_EQ(desk.width, 640);
    EXPECT_EQ(desk.height, 480);
  }
}

TEST_F(WindowExportsTest, ShortGarbledAndOverlongWindowValues) {
  const std::string padded79 = "0 0 640 480" + std::string(67, ' ') + "1";  // "1" is the 79th
  // "0 0 640 480" is 11 characters, so 11 + 68 + 1 = 80. Once the last character is lost only four
  // numbers remain, which means not maximized, and a start of 1 stays 1.
  const std::string padded80 = "0 0 640 480" + std::string(68, ' ') + "1";  // "1" is the 80th
  struct Row {
    const char* name;
    std::string file;
    Desk expected;  // showCommand: what a start of 1 becomes
  };
  // Numbers that are missing read -1, but a piece that is there without digits reads 0, so "abc
  // def" gives 0 0 -1 -1. The flag keeps its low 16 bits: 65537 - 65536 = 1.
  const Row rows[] = {
      {"two numbers", "[Saldora]\nWindow=10 20\n", {10, 20, -1, -1, 0, 1}},
      {"four numbers: not maximized", "[Saldora]\nWindow=10 20 300 200\n", {10, 20, 300, 200, 0, 1}},
      {"empty value", "[Saldora]\nWindow=\n", {-1, -1, -1, -1, 0, 1}},
      {"garbled", "[Saldora]\nWindow=abc def\n", {0, 0, -1, -1, 0, 1}},
      {"garbled maximized number", "[Saldora]\nWindow=1 2 3 4 yes\n", {1, 2, 3, 4, 0, 1}},
      {"the 79th character is read", "[Saldora]\nWindow=" + padded79 + "\n", {0, 0, 640, 480, 0, 3}},
      {"the 80th is not", "[Saldora]\nWindow=" + padded80 + "\n", {0, 0, 640, 480, 0, 1}},
      {"another section", "[Muu]\nWindow=1 2 3 4 1\nSaveSettings=1\n", {-1, -1, -1, -1, 0, 1}},
      {"SaveSettings any non-zero", "[Saldora]\nSaveSettings=2\n", {-1, -1, -1, -1, 2, 1}},
      {"SaveSettings not a number", "[Saldora]\nSaveSettings=on\n", {-1, -1, -1, -1, 0, 1}},
      {"SaveSettings keeps 16 bits", "[Saldora]\nSaveSettings=65537\n", {-1, -1, -1, -1, 1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings(row.file);
    const Desk desk = ReadDesk(1);
    EXPECT_EQ(desk.left, row.expected.left);
    EXPECT_EQ(desk.top, row.expected.top);
    EXPECT_EQ(desk.width, row.expected.width);
    EXPECT_EQ(desk.height, row.expected.height);
    EXPECT_EQ(desk.saveSettings, row.expected.saveSettings);
    EXPECT_EQ(desk.showCommand, row.expected.showCommand);
  }
}

TEST_F(WindowExportsTest, NullOutParametersAreSkipped) {
  // The maximized mark is 1 here on purpose of the check: a normal start would be changed, so the
  // null show command is met where a value would otherwise be written.
  WriteSettings("[Saldora]\nSaveSettings=1\nWindow=5 6 7 8 1\n");
  int16_t left = 0;
  UGETDESK(kSection, kSettingsFile, &left, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(left, 5);
}

// Saving the placement.

TEST_F(WindowExportsTest, SavingOffAllTheTimeWritesNothing) {
  // The last two arguments are the flag as it is now and as it was before. The pair decides what
  // is written: 0, 0 nothing; 0, 1 only the flag; 1, 0 the flag and the placement; 1, 1 only the
  // placement.
  USAVEDESK(window, kSection, kSettingsFile, 0, 0);
  EXPECT_FALSE(SettingsText());
}

TEST_F(WindowExportsTest, TurningSavingOffWritesTheFlagAndLeavesThePlacement) {
  WriteSettings("[Saldora]\nSaveSettings=1\nWindow=1 2 3 4 1\n");
  USAVEDESK(window, kSection, kSettingsFile, 0, 1);
  // Comparing the whole file shows that the Window line survives untouched when saving is turned
  // off.
  EXPECT_EQ(SettingsText(), "[Saldora]\nSaveSettings=0\nWindow=1 2 3 4 1\n");
}

TEST_F(WindowExportsTest, TurningSavingOnWritesBothKeys) {
  MoveWindow(window, 16, 32, 400, 240, true);
  USAVEDESK(window, kSection, kSettingsFile, 1, 0);
  EXPECT_EQ(Key("SaveSettings"), "1");
  // Left, top, width and height come back as MoveWindow got them, and the closing 0 says that the
  // window is not maximized.
  EXPECT_EQ(Key("Window"), "16 32 400 240 0");
}

TEST_F(WindowExportsTest, SavingOnAllTheTimeWritesOnlyThePlacement) {
  // The flag is spelled oddly so that rewriting it, even with the same value, would change the
  // line and fail the exact comparison below.
  WriteSettings("[Saldora]\nSaveSettings = 01 ; as typed\nWindow=1 2 3 4 1\n");
  MoveWindow(window, 16, 32, 400, 240, true);
  USAVEDESK(window, kSection, kSettingsFile, 1, 1);
  EXPECT_EQ(SettingsText(), "[Saldora]\nSaveSettings = 01 ; as typed\nWindow=16 32 400 240 0\n");
}

TEST_F(WindowExportsTest, AnyChangeOfTheFlagIsWrittenAsOneOrZero) {
  WriteSettings("[Saldora]\nSaveSettings=1\n");
  // The flag is compared by value, so 2 after 1 counts as a change, but what reaches the file is
  // 1. In the second call any non-zero old value, here -3, counts as having been on.
  USAVEDESK(window, kSection, kSettingsFile, 2, 1);
  EXPECT_EQ(Key("SaveSettings"), "1");
  USAVEDESK(window, kSection, kSettingsFile, 0, -3);
  EXPECT_EQ(Key("SaveSettings"), "0");
}

TEST_F(WindowExportsTest, EdgesOverTheScreenAreFoldedIn) {
  struct Row {
    RECT rect;
    const char* expected;
  };
  // Each rectangle lists left, top, right and bottom. The part over the left or top edge is taken
  // off both sides: from -20 to 600 is 620 wide, and 620 - 2 * 20 = 580. Likewise -8 to 192 is 200
  // high and is stored as 184.
  const Row rows[] = {
      {{-20, 10, 600, 400}, "0 10 580 390 0"},
      {{-4, -4, 644, 484}, "0 0 640 480 0"},
      {{0, 0, 320, 200}, "0 0 320 200 0"},
      {{30, -8, 330, 192}, "30 0 300 184 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    // MoveWindow wants a size, not edges, so the first row moves the window to -20, 10 with width
    // 620 and height 390.
    MoveWindow(window, row.rect.left, row.rect.top, row.rect.right - row.rect.left,
               row.rect.bottom - row.rect.top, true);
    USAVEDESK(window, kSection, kSettingsFile, 1, 1);
    EXPECT_EQ(Key("Window"), row.expected);
  }
}

TEST_F(WindowExportsTest, AMaximizedWindowIsStoredWithTheScreensSizeAndReadBackMaximized) {
  ShowWindow(window, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(window));
  USAVEDESK(window, kSection, kSettingsFile, 1, 0);
  // The expected size is measured, not written out, so the test holds for whatever screen size the
  // driver is given.
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(Key("Window"), "0 0 " + std::to_string(rect.right - rect.left) + " " +
                               std::to_string(rect.bottom - rect.top) + " 1");
  const Desk desk = ReadDesk(1);
  EXPECT_EQ(desk.saveSettings, 1);
  EXPECT_EQ(desk.width, rect.right - rect.left);
  // A placement stored while maximized turns a normal start, 1, into a maximized one, 3.
  EXPECT_EQ(desk.showCommand, 3);
}

TEST_F(WindowExportsTest, AFailedWriteIsNotReportedAndKeepsTheLastFileError) {
  // A settings folder below a file cannot be made.
  kernel_test::WriteFile(settings / "plain", "x");
  // Replaces the folder set in SetUp, so the USAVEDESK call below has nowhere to write.
  SetSettingsFolder((settings / "plain/settings").c_str());
  OFSTRUCT info;
  // Leaves a known error behind before the save. A missing folder on the way gives
  // kErrorPathNotFound, while a missing file in an existing folder gives kErrorFileNotFound, as
  // the next test shows.
  ASSERT_EQ(OpenFile((settings / "missing/x.SDO").c_str(), &info, OF_READ), HFILE_ERROR);
  const int16_t before = UGETERRORCODE();
  EXPECT_EQ(before, kErrorPathNotFound);
  USAVEDESK(window, kSection, kSettingsFile, 1, 0);
  EXPECT_EQ(UGETERRORCODE(), before);
  EXPECT_FALSE(std::filesystem::exists(settings / "plain/settings"));
}

// Error codes.

TEST_F(WindowExportsTest, ErrorCodeIsTheLastFailedFileCalls) {
  OFSTRUCT info;
  ASSERT_EQ(OpenFile((settings / "no-such.SDO").c_str(), &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(UGETERRORCODE(), kErrorFileNotFound);
  // Asking a second time also shows that reading the code does not clear it.
  EXPECT_EQ(UGETERRORCODE(), static_cast<int16_t>(info.nErrCode));
  // A success leaves it, and so does reading a missing settings file.
  kernel_test::WriteFile(settings / "there.SDO", "x");
  const HFILE file = OpenFile((settings / "there.SDO").c_str(), &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  _lclose(file);
  ReadDesk(1);
  EXPECT_EQ(UGETERRORCODE(), kErrorFileNotFound);
}

// The formatted boxes.

TEST_F(WindowExportsTest, OkBoxFormatsItsArgumentAndBeepsWhenAsked) {
  const char* path = "/tmp/1992.SDO";
  for (const int16_t beep : {int16_t{1}, int16_t{0}}) {
    SCOPED_TRACE(beep);
    SeenBox seen;
    Answer(VK_RETURN, seen);
    // The driver keeps a running total over both rounds, so only the difference belongs to this
    // box. The beep argument, 1 or 0, is also the expected number of beeps.
    const int beepsBefore = driver.Beeps();
    EXPECT_EQ(UOKMESSAGEBOX(window, "Saldora", "Tiedostoa ei l\xF6ydy:\n%s",
                            reinterpret_cast<uintptr_t>(path), beep),
              IDOK);
    EXPECT_EQ(driver.Beeps() - beepsBefore, beep);
    EXPECT_EQ(seen.caption, "Saldora");
    // The line break in the format splits the text into two parts, with the path on a line of its
    // own.
    EXPECT_EQ(seen.parts, (std::vector<std::string>{"(!)", "Tiedostoa ei l\xF6ydy:", path, "OK"}));
  }
}

TEST_F(WindowExportsTest, YesNoBoxAnswersYesOrNo) {
  struct Row {
    WORD key;
    int16_t answer;
  };
  // Return takes the default button, which is Yes. Alt+E and Alt+K press the buttons by the
  // letters marked in "&Ei" and "&Kyllä".
  const Row rows[] = {{VK_RETURN, IDYES}, {'E', IDNO}, {'K', IDYES}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    SeenBox seen;
    Answer(row.key, seen);
    EXPECT_EQ(UYESNOMESSAGEBOX(window, "Saldora", "Korvataanko %s?",
                               reinterpret_cast<uintptr_t>("1992.SDO")),
              row.answer);
    EXPECT_EQ(seen.parts,
              (std::vector<std::string>{"(?)", "Korvataanko 1992.SDO?", "&Kyll\xE4", "&Ei"}));
  }
}

TEST_F(WindowExportsTest, FormattedBoxesCutTheirTextAt119) {
  const std::string longName(200, 'n');
  SeenBox ok, question;
  Answer(VK_RETURN, ok);
  UOKMESSAGEBOX(window, "Saldora", "Nimi: %s", reinterpret_cast<uintptr_t>(longName.c_str()), 0);
  Answer(VK_RETURN, question);
  UYESNOMESSAGEBOX(window, "Saldora", "Nimi: %s", reinterpret_cast<uintptr_t>(longName.c_str()));
  // "Nimi: " is 6 characters, so 113 of the 200 letters fit within 119. The counts given to Text
  // differ because this box has one button and the question has two.
  EXPECT_EQ(ok.Text(1, 1), ("Nimi: " + longName).substr(0, 119));
  EXPECT_EQ(question.Text(1, 2), ("Nimi: " + longName).substr(0, 119));
}

TEST_F(WindowExportsTest, FormattedBoxTakesANumberArgumentToo) {
  SeenBox seen;
  Answer(VK_RETURN, seen);
  // The same argument that carries a string's address elsewhere carries a plain number here; the
  // conversion in the format decides how it is read.
  UOKMESSAGEBOX(window, "Saldora", "Tilej\xE4 on jo %d.", 30, 0);
  EXPECT_EQ(seen.Text(1, 1), "Tilej\xE4 on jo 30.");
}

// The question about unsaved changes.

TEST_F(WindowExportsTest, AskAboutSaveHasThreeAnswersAndSavesOnlyOnYes) {
  struct Row {
    const char* name;
    WORD key;
    LRESULT saveAnswer;
    int16_t expected;
    std::vector<WPARAM> commands;
  };
  // Only Yes sends the command, and its answer decides the result: 0 turns Yes into IDCANCEL, so a
  // caller treats a failed save like a cancel. The -5 shows that the check is for non-zero, not
  // for a positive number.
  const Row rows[] = {
      {"Yes and the save succeeds", VK_RETURN, 1, IDYES, {kSaveCommand}},
      {"Yes and the save succeeds with any non-zero", 'K', -5, IDYES, {kSaveCommand}},
      {"Yes but the save fails", VK_RETURN, 0, IDCANCEL, {kSaveCommand}},
      {"No sends nothing", 'E', 1, IDNO, {}},
      {"Cancel sends nothing", VK_ESCAPE, 1, IDCANCEL, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Must be set before the box opens, because MainProc answers the save command while
    // UASKABOUTSAVE is still running.
    saveAnswer = row.saveAnswer;
    commands.clear();
    SeenBox seen;
    Answer(row.key, seen);
    EXPECT_EQ(UASKABOUTSAVE(window, "Saldora", "1992.SDO", kSaveCommand), row.expected);
    EXPECT_EQ(commands, row.commands);
    EXPECT_EQ(seen.caption, "Saldora");
    EXPECT_EQ(seen.parts, (std::vector<std::string>{"(?)", "Talleta muutokset: 1992.SDO", "&Kyll\xE4",
                                                    "&Ei", "Peruuta"}));
    EXPECT_NE(seen.screen.find("(?) Talleta muutokset: 1992.SDO"), std::string::npos) << seen.screen;
    EXPECT_NE(seen.screen.find("Kyll\u00E4"), std::string::npos) << seen.screen;
  }
}

TEST_F(WindowExportsTest, AskAboutSaveNamesTheUnnamedAndCutsAt115) {
  const std::string longName(200, 'n');
  struct Row {
    const char* file;
    std::string expected;
  };
  const Row rows[] = {
      {"", "Talleta muutokset: (nimet\xF6n)"},
      {nullptr, "Talleta muutokset: (nimet\xF6n)"},
      {longName.c_str(), ("Talleta muutokset: " + longName).substr(0, 115)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected.size());
    SeenBox seen;
    Answer('E', seen);
    EXPECT_EQ(UASKABOUTSAVE(window, "Saldora", row.file, kSaveCommand), IDNO);
    EXPECT_EQ(seen.Text(1, 3), row.expected);
  }
}

// System errors.

namespace strings {
// An entry is found by the sum of base and code: code 2 with base 600 gives 602. With base 0 the
// code is the entry number itself.
const StringTableEntry kTable[] = {
    {602, "File %s not found."},
    {608, "Not enough memory."},
    {641, "Liian pitk\xE4: %s"},
    {731, "Ei voi luoda:\n%s"},
};
const ResourceModule kModule{"SALDORA", kTable, {}, {}, {}, {}, {}, {}};
}  // namespace strings

TEST_F(WindowExportsTest, PrintErrorShowsTheStringOrTheCodeInAPlainOkBox) {
  const HINSTANCE instance = CreateModuleInstance(&strings::kModule);
  const std::string longPath = "/" + std::string(200, 'd');
  struct Row {
    const char* name;
    int16_t code;
    int16_t base;
    const char* argument;
    std::vector<std::string> expected;
  };
  // No row expects an icon, so the text comes first in parts. Number 607 is not in the table,
  // which gives "DOS Error 7". In the last row 13 characters of text and 201 of path are cut to
  // 127.
  const Row rows[] = {
      {"the string with the path", 2, 600, "D:\\DATA\\1992.SDO",
       {"File D:\\DATA\\1992.SDO not found.", "OK"}},
      {"a missing string", 7, 600, "D:\\DATA\\1992.SDO", {"DOS Error 7", "OK"}},
      {"no conversion", 8, 600, "x", {"Not enough memory.", "OK"}},
      {"a string of the program with base 0", 731, 0, "/tmp/a.SDO", {"Ei voi luoda:", "/tmp/a.SDO", "OK"}},
      {"cut at 127", 41, 600, longPath.c_str(), {("Liian pitk\xE4: " + longPath).substr(0, 127), "OK"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SeenBox seen;
    Answer(VK_RETURN, seen);
    UPRINTERROR(instance, window, "Saldora", row.code, row.argument, row.base);
    EXPECT_EQ(seen.caption, "Saldora");
    EXPECT_EQ(seen.parts, row.expected);
  }
  // The checks in the loop are EXPECT, which do not leave the test, so the instance is released
  // even when a row fails.
  DestroyModuleInstance(instance);
}

TEST_F(WindowExportsTest, PrintErrorOfCode53ShowsNothing) {
  const HINSTANCE instance = CreateModuleInstance(&strings::kModule);
  // No answer is queued in this test. A box would have to wait for a key, so an unchanged count of
  // waits shows that none was opened.
  const int waits = driver.Waits();
  UPRINTERROR(instance, window, "Saldora", 53, "x", 600);
  EXPECT_EQ(driver.Waits(), waits);
  EXPECT_EQ(driver.Beeps(), 0);
  DestroyModuleInstance(instance);
}

}  // namespace
