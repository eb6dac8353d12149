// Profiles: reading keys through comments, blanks, case and odd lines;
// integers; buffers cut between guard bytes; writes that change only their
// own line and land atomically; the settings folder.
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "platform/program_name.h"
#include "tests/platform/faulty_file_operations.h"
#include "tests/platform/kernel_test_support.h"

namespace platform {
namespace {

using kernel_test::ReadFile;
using kernel_test::WriteFile;

// Every test has its own settings folder, which does not exist at first.
class ProfileTest : public testing::Test {
 protected:
  // The members exist before this body runs, so settings() can already use folder although it is
  // declared last. The destructor body likewise runs before folder is destroyed, so the layer is
  // turned away from the settings folder while that folder still exists.
  ProfileTest() { SetSettingsFolder(settings().c_str()); }
  ~ProfileTest() override { SetSettingsFolder(nullptr); }

  std::string settings() const { return folder / "settings"; }
  std::string SettingsFile(const char* name) const { return settings() + "/" + name; }

  // Puts a file into the settings folder.
  void Settings(const char* name, const std::string& text) {
    // The table tests call this again for each case. That works because create_directories accepts
    // folders that are already there.
    std::filesystem::create_directories(settings());
    WriteFile(SettingsFile(name), text);
  }

  // The marker "<default>" is no value in any of the test files, so getting it back means that the
  // lookup failed. A null section, key or file goes through unchanged, which lets the tables cover
  // those cases too.
  std::string Get(const char* section, const char* key, const char* file = "TEST.INI") {
    char buffer[128];
    GetPrivateProfileString(section, key, "<default>", buffer, sizeof buffer, file);
    return buffer;
  }

  kernel_test::TempFolder folder;
};

// The order of the lines matters: SaveSettings stands twice in one section, and [saldora] repeats
// [Saldora] in another case after [ intl ] has come between them. LF and CR LF endings are mixed
// on purpose, so every line has to be ended on its own terms.
const char kSample[] =
    "; settings of the test\n"
    "orphan=before any section\n"
    "[Saldora]\n"
    "SaveSettings=1\n"
    "  Window  =   0 0 640 480 1   \n"
    "; a comment=not a key\n"
    "a line without an equals sign\n"
    "Formula=a=b\n"
    "Empty=\n"
    "SaveSettings=2\n"
    "\n"
    "[ intl ]\r\n"
    "sDate=.\r\n"
    "Name=P\xE4iv\xE4\n"
    "[saldora]\n"
    "Other=second section of the same name\n";

TEST_F(ProfileTest, KeysAreFoundThroughCommentsBlanksAndCase) {
  Settings("TEST.INI", kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // For Window, the line "  Window  =   0 0 640 480 1   " loses the blanks around its key and its
  // value but keeps the single ones between the numbers. Names passed in are trimmed the same way.
  // Other is missed because the search ends with the first [Saldora]; a later section of the same
  // name is not consulted even when the key was not found.
  const Case cases[] = {
      {"Saldora", "SaveSettings", "1"},         // the first of two wins
      {"SALDORA", "savesettings", "1"},
      {"Saldora", "Window", "0 0 640 480 1"},   // blanks around key and value
      {" Saldora ", " Window ", "0 0 640 480 1"},
      {"Saldora", "Formula", "a=b"},            // only the first '=' divides
      {"Saldora", "Empty", ""},
      {"intl", "sDate", "."},                   // CR LF, blanks in the brackets
      {"INTL", "Name", "P\xE4iv\xE4"},          // bytes as stored
      {"Saldora", "; a comment", "<default>"},
      {"Saldora", "Other", "<default>"},        // only the first section counts
      {"Saldora", "orphan", "<default>"},
      {"Saldora", "Missing", "<default>"},
      {"Missing", "Window", "<default>"},
      {"Saldora", nullptr, "<default>"},
      {nullptr, "Window", "<default>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.section ? c.section : "(null)") << " / "
                                    << (c.key ? c.key : "(null)"));
    EXPECT_EQ(Get(c.section, c.key), c.value);
  }
  // A file that cannot be found gives the default just as a missing key does, and a null file name
  // is no different.
  EXPECT_EQ(Get("Saldora", "Window", "MISSING.INI"), "<default>");
  EXPECT_EQ(Get("Saldora", "Window", ""), "<default>");
  EXPECT_EQ(Get("Saldora", "Window", nullptr), "<default>");
}

TEST_F(ProfileTest, IntegersAreTheirLeadingDigits) {
  struct Case {
    const char* value;
    int expected;
  };
  // Reading stops at the first character that does not fit. "0x10" gives 0, since one digit was
  // read before the x, whereas "- 3" gives the default 99, since the blank after the sign comes
  // before any digit. 4294967297 is 2^32 + 1, so 1 is left after wrapping.
  const Case cases[] = {
      {"12", 12},      {"12abc", 12},  {"  42  ", 42}, {"-7", -7},
      {"+5", 5},       {"007", 7},     {"0x10", 0},    {"1 2", 1},
      {"abc", 99},     {"", 99},       {"-", 99},      {"- 3", 99},
      {"4294967297", 1},  // wraps around 2^32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The file is rewritten for each case, so a reader that held on to the earlier text would
    // answer with the previous case's number.
    Settings("TEST.INI", std::string("[s]\nk=") + c.value + "\n");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 99, "TEST.INI"), c.expected);
  }
  // The default comes back unchanged, negative or not, whether the key or the whole file is
  // missing.
  EXPECT_EQ(GetPrivateProfileInt("s", "missing", -1, "TEST.INI"), -1);
  EXPECT_EQ(GetPrivateProfileInt("s", "k", -1, "MISSING.INI"), -1);
}

TEST_F(ProfileTest, StringsAreCutToTheBufferAndTerminated) {
  Settings("TEST.INI", "[s]\nk=abcdef\n");
  struct Case {
    const char* key;
    const char* defaultValue;
    int size;
    const char* expected;
  };
  // The size counts the terminator: "abcdef" needs 7 bytes, 6 bytes hold "abcde", and 1 byte holds
  // the terminator alone. Defaults are cut by the same rule, so "xyz" into 3 bytes becomes "xy".
  const Case cases[] = {
      {"k", "", 7, "abcdef"},      {"k", "", 6, "abcde"},       {"k", "", 1, ""},
      {"none", "xyz", 8, "xyz"},   {"none", "xyz", 3, "xy"},    {"none", nullptr, 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " into " << c.size);
    // The buffer has exactly c.size bytes between its guards, so writing the terminator one byte
    // too far would show in GuardsIntact.
    kernel_test::GuardedBuffer buffer(static_cast<std::size_t>(c.size));
    const int copied =
        GetPrivateProfileString("s", c.key, c.defaultValue, buffer.data(), buffer.size(), "TEST.INI");
    // The result counts the characters copied after cutting, without the terminator. It is
    // therefore 5, not 6, for "abcdef" into 6 bytes.
    EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected)));
    EXPECT_STREQ(buffer.data(), c.expected);
    EXPECT_TRUE(buffer.GuardsIntact());
  }
  // With size 0 there is no room even for the terminator, so nothing may be written.
  kernel_test::GuardedBuffer empty(0);
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", empty.data(), 0, "TEST.INI"), 0);
  EXPECT_TRUE(empty.GuardsIntact());
}

const char kBefore[] =
    "; kept as it is\n"
    "[Saldora]\n"
    "SaveSettings = 0   \n"
    "Window=1 2 3 4 0\n"
    "\n"
    "; the next section\n"
    "[Other]\n"
    "unknown line\n"
    "Key=value";  // no line break at the end

TEST_F(ProfileTest, WritesChangeOnlyWhatTheyAreAbout) {
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  // Replacing a value touches only its own characters: in "SaveSettings = 0   " the 0 becomes 1,
  // while the key's spelling and the blanks stay. A new key goes after the section's last key,
  // before the blank line that parts it from the next section. Deleting a section takes everything
  // up to the next header, so the comment above [Other] goes with [Saldora].
  const Case cases[] = {
      {"a value changes in place", "saldora", "SAVESETTINGS", "1",
       "; kept as it is\n[Saldora]\nSaveSettings = 1   \nWindow=1 2 3 4 0\n\n"
       "; the next section\n[Other]\nunknown line\nKey=value"},
      {"a new key follows the section's last key", "Saldora", "Extra", "x y",
       "; kept as it is\n[Saldora]\nSaveSettings = 0   \nWindow=1 2 3 4 0\nExtra=x y\n\n"
       "; the next section\n[Other]\nunknown line\nKey=value"},
      {"a new key after a last line without a break", "Other", "New", "1",
       "; kept as it is\n[Saldora]\nSaveSettings = 0   \nWindow=1 2 3 4 0\n\n"
       "; the next section\n[Other]\nunknown line\nKey=value\nNew=1"},
      {"a new section goes to the end", "Fresh", "Key", "",
       "; kept as it is\n[Saldora]\nSaveSettings = 0   \nWindow=1 2 3 4 0\n\n"
       "; the next section\n[Other]\nunknown line\nKey=value\n\n[Fresh]\nKey=\n"},
      {"a null value deletes the key", "SALDORA", "window", nullptr,
       "; kept as it is\n[Saldora]\nSaveSettings = 0   \n\n"
       "; the next section\n[Other]\nunknown line\nKey=value"},
      {"a null key deletes the section", "saldora", nullptr, nullptr,
       "; kept as it is\n[Other]\nunknown line\nKey=value"},
      {"deleting what is not there", "Saldora", "Missing", nullptr, kBefore},
      {"deleting a section that is not there", "Missing", nullptr, nullptr, kBefore},
      {"writing the value that is there", "Saldora", "Window", "1 2 3 4 0", kBefore},
      {"texts are stored as given", "Other", "Key", "\xE4\x80",
       "; kept as it is\n[Saldora]\nSaveSettings = 0   \nWindow=1 2 3 4 0\n\n"
       "; the next section\n[Other]\nunknown line\nKey=\xE4\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings("TEST.INI", kBefore);
    // Deleting something that is not there succeeds as well: what the caller asked for already
    // holds.
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "TEST.INI"));
    EXPECT_EQ(ReadFile(SettingsFile("TEST.INI")), c.after);
    // The listing would show a temporary file that a write had left beside the real one.
    EXPECT_EQ(kernel_test::Listing(settings()), "TEST.INI\n");
  }
}

TEST_F(ProfileTest, LinesAddedToACrLfFileEndInCrLf) {
  Settings("TEST.INI", "[a]\r\nk=1\r\n");
  // The first write extends a section and the second adds one, so both ways of adding lines, and
  // the blank line before the new header, have to take up CR LF.
  EXPECT_TRUE(WritePrivateProfileString("a", "n", "2", "TEST.INI"));
  EXPECT_TRUE(WritePrivateProfileString("b", "m", "3", "TEST.INI"));
  EXPECT_EQ(ReadFile(SettingsFile("TEST.INI")), "[a]\r\nk=1\r\nn=2\r\n\r\n[b]\r\nm=3\r\n");
  // The carriage return belongs to the line break, so the value reads as "1" without it.
  EXPECT_EQ(Get("a", "k"), "1");
}

TEST_F(ProfileTest, TheFirstWriteMakesTheFolderAndTheFile) {
  // Three levels are missing here, so making only the last folder would not be enough.
  SetSettingsFolder((folder / "deep/er/settings").c_str());
  EXPECT_TRUE(WritePrivateProfileString("Saldora", "SaveSettings", "1", "SALDOWIN.INI"));
  // In a new file the section header comes first. The blank line set before a new section appears
  // only where something stands above it.
  EXPECT_EQ(ReadFile(folder / "deep/er/settings/SALDOWIN.INI"), "[Saldora]\nSaveSettings=1\n");
  EXPECT_EQ(GetPrivateProfileInt("Saldora", "SaveSettings", 0, "SALDOWIN.INI"), 1);
  // Deleting from a file that is not there makes nothing.
  EXPECT_TRUE(WritePrivateProfileString("Saldora", "Window", nullptr, "OTHER.INI"));
  EXPECT_FALSE(ReadFile(folder / "deep/er/settings/OTHER.INI"));
}

TEST_F(ProfileTest, NamesWithAFolderAreOrdinaryPaths) {
  // current_path changes the directory of the whole process, so the guard is made before the
  // change. It is also destroyed before the fixture, which means the process has left the
  // temporary folder by the time that is removed.
  const kernel_test::CurrentDirectoryGuard restore;
  std::filesystem::current_path(folder.path());
  std::filesystem::create_directory(folder / "here");
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "here/OWN.INI"));
  EXPECT_EQ(ReadFile(folder / "here/OWN.INI"), "[s]\nk=v\n");
  EXPECT_EQ(Get("s", "k", "./here/OWN.INI"), "v");
  // A bare name is looked up in the settings folder, not in the current one, so the file just
  // written under here/ is not found.
  EXPECT_EQ(Get("s", "k", "OWN.INI"), "<default>");
  // Folders are made only for the settings folder.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "nofolder/OWN.INI"));
  EXPECT_EQ(GetLastFileError(), kErrorPathNotFound);
}

TEST_F(ProfileTest, WinIniIsAFileOfTheSettingsFolder) {
  // Nothing has been written yet, so this is the default. The value stored next is 2, so the later
  // read with default 1 can give 2 only by finding the stored key.
  EXPECT_EQ(GetProfileInt("intl", "iDate", 1), 1);
  EXPECT_TRUE(WriteProfileString("intl", "iDate", "2"));
  EXPECT_TRUE(WriteProfileString("intl", "sDate", "-"));
  EXPECT_EQ(ReadFile(SettingsFile("WIN.INI")), "[intl]\niDate=2\nsDate=-\n");
  EXPECT_EQ(GetProfileInt("INTL", "idate", 1), 2);
  char buffer[4];
  EXPECT_EQ(GetProfileString("intl", "sDate", "/", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "-");
}

TEST_F(ProfileTest, WhatCouldNotBeReadBackIsRefused) {
  Settings("TEST.INI", kBefore);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each of these would read back as something else. A line break would split the value into two
  // lines, "Win=dow" would become the key Win, and a leading ';' or '[' would turn the line into a
  // comment or a header. A key of blanks has nothing left once it is trimmed.
  const Case cases[] = {
      {"Saldora", "Window", "two\nlines"}, {"Saldora", "Window", "cr\r"},
      {"Sal\ndora", "Window", "x"},       {"Sal]dora", "Window", "x"},
      {"Saldora", "Win=dow", "x"},        {"Saldora", "  ", "x"},
      {"Saldora", ";Window", "x"},        {"Saldora", "[Window", "x"},
      {nullptr, "Window", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.section ? c.section : "(null)") << " / " << c.key);
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "TEST.INI"));
  }
  // With every name null there is nothing to write, so the call succeeds and the file keeps its
  // text.
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "TEST.INI"));
  EXPECT_EQ(ReadFile(SettingsFile("TEST.INI")), kBefore);
}

TEST_F(ProfileTest, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  using Faults = kernel_test::FaultyFileOperations;
  struct Case {
    const char* what;
    Faults::Operation operation;
    int error;
    WORD code;
  };
  // The code depends on the step as well as on errno: EIO is a write fault from the flush but a
  // general failure from the close.
  const Case cases[] = {
      {"the write falls short", Faults::kWrite, Faults::kShortWrite, kErrorDiskFull},
      {"the disk is full", Faults::kWrite, ENOSPC, kErrorDiskFull},
      {"the flush fails", Faults::kFsync, EIO, kErrorWriteFault},
      {"the close fails", Faults::kClose, EIO, kErrorGeneralFailure},
      {"the rename fails", Faults::kRename, EROFS, kErrorWriteProtected},
      {"the temporary file cannot be made", Faults::kOpen, ENOSPC, kErrorDiskFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings("TEST.INI", kBefore);
    Faults faults;
    // Writing reads the old file first; the faults are in the writing.
    faults.Fail(c.operation, c.operation == Faults::kOpen || c.operation == Faults::kClose ? 2 : 1,
                c.error);
    // Installed after Settings has put the old file in place, and gone again at the end of each
    // round. It is destroyed before faults, so the installed operations do not outlive the object
    // they refer to.
    const ScopedFileOperations installed(faults);
    EXPECT_FALSE(WritePrivateProfileString("Saldora", "Window", "5 6 7 8 1", "TEST.INI"));
    EXPECT_EQ(GetLastFileError(), c.code);
    // The new text goes to a temporary file that is renamed over the old one only at the end. A
    // failure at any of these steps therefore leaves the old bytes whole.
    EXPECT_EQ(ReadFile(SettingsFile("TEST.INI")), kBefore);
    EXPECT_EQ(kernel_test::Listing(settings()), "TEST.INI\n");
  }
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsNotOverwritten) {
  Settings("TEST.INI", kBefore);
  kernel_test::FaultyFileOperations faults;
  // If the failed read were taken for a missing file, the write would replace all the user's
  // settings with a single section holding one key.
  faults.Fail(kernel_test::FaultyFileOperations::kRead, 1, EIO);
  const ScopedFileOperations installed(faults);
  EXPECT_FALSE(WritePrivateProfileString("Saldora", "Window", "5 6 7 8 1", "TEST.INI"));
  EXPECT_EQ(GetLastFileError(), kErrorReadFault);
  EXPECT_EQ(ReadFile(SettingsFile("TEST.INI")), kBefore);
}

TEST_F(ProfileTest, ReadingLeavesTheLastFileErrorAlone) {
  // This sets a known error first. The lookups in the missing file below would replace it if they
  // reported their own failures.
  ASSERT_EQ(OpenFile((folder / "nofolder/x").c_str(), nullptr, OF_READ), HFILE_ERROR);
  ASSERT_EQ(GetLastFileError(), kErrorPathNotFound);
  EXPECT_EQ(Get("s", "k", "MISSING.INI"), "<default>");
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 5, "MISSING.INI"), 5);
  EXPECT_EQ(GetLastFileError(), kErrorPathNotFound);
}

// The folder is named after the program that runs, which the layer learns
// from the program; before that, after the executable.
TEST_F(ProfileTest, TheSettingsFolderComesFromTheEnvironmentUnlessSet) {
  SetSettingsFolder("");
  SetProgramName("kotikassa");
  const kernel_test::EnvironmentGuard home("HOME", "/home/someone");
  struct Case {
    const char* configHome;
    const char* folder;
  };
  // A relative XDG_CONFIG_HOME is ignored and counts as unset, so the folder falls back to .config
  // under HOME.
  const Case cases[] = {
      {"/config", "/config/kotikassa"},
      {nullptr, "/home/someone/.config/kotikassa"},
      {"", "/home/someone/.config/kotikassa"},
      {"relative/config", "/home/someone/.config/kotikassa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configHome ? c.configHome : "(unset)");
    const kernel_test::EnvironmentGuard config("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(GetSettingsFolder(), c.folder);
  }
  const kernel_test::EnvironmentGuard config("XDG_CONFIG_HOME", "/config");
  // A folder set by the program wins over the environment, and null gives the choice back to the
  // environment.
  SetSettingsFolder("/elsewhere");
  EXPECT_EQ(GetSettingsFolder(), "/elsewhere");
  SetSettingsFolder(nullptr);
  EXPECT_EQ(GetSettingsFolder(), "/config/kotikassa");
  // Without a name from the program, the folder is named after the running test executable.
  SetProgramName(nullptr);
  EXPECT_EQ(GetSettingsFolder(), "/config/profile_test");
}

TEST(ProgramName, IsAPlainWordOrTheExecutablesName) {
  struct Case {
    const char* given;
    const char* name;
  };
  // The order of the rows matters, because a refused name leaves the one before it in force. The
  // first row sets "saldora", and the four after it are refused, so they still read "saldora". A
  // blank inside a name is allowed; path separators and the dot names are not, since the name
  // becomes a folder name. The closing null also leaves later tests with the executable's name.
  const Case cases[] = {
      {"saldora", "saldora"},
      {"../muualle", "saldora"},
      {"a/b", "saldora"},
      {"..", "saldora"},
      {".", "saldora"},
      {"Oma kassa", "Oma kassa"},
      {"", "profile_test"},
      {"kassa", "kassa"},
      {nullptr, "profile_test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given != nullptr ? c.given : "(null)");
    SetProgramName(c.given);
    EXPECT_EQ(GetProgramName(), c.name);
  }
}

}  // namespace
}  // namespace platform
