// Listing a real temporary folder into list boxes: which entries show and in
// what order, patterns without regard to case, a folder part that moves the
// current directory, the label with the current directory, and reading the
// chosen entry back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/controls.h"
#include "platform/dialog_dir.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/listbox.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "tests/support/temporary_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 403;
constexpr int kFolders = 404;
constexpr int kFolderLabel = 402;

// A label that keeps its text, standing in for the dialog's static control.
LRESULT LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class DirListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = GetCurrentDir();
    ASSERT_FALSE(start_.empty());
    folder_ = std::make_unique<test_support::TemporaryFolder>("saldora-dirlist");
    ASSERT_TRUE(folder_->ok()) << folder_->why();
    root_ = folder_->path();
    for (const char* folder : {"Arkisto", "beta", ".git", "Arkisto/2023"}) fs::create_directory(root_ / folder);
    for (const char* file : {"1992.sdo", "1992.SDO", "b.Sdo", "[x].sdo", "Notes.txt", "README", ".hidden.sdo",
                             "caf\xC3\xA9.sdo", "\xE6\x97\xA5\xE6\x9C\xAC.sdo", "Arkisto/vanha.SDO"}) {
      std::ofstream(root_ / file) << "x";
    }
    fs::create_symlink(root_ / "Arkisto", root_ / "linkki");
    fs::create_symlink(root_ / "missing", root_ / "rikki.sdo");
    ASSERT_TRUE(SetCurrentDir(root_.c_str()));

    WNDCLASS label;
    label.lpfnWndProc = LabelProc;
    label.lpszClassName = "Label";
    ASSERT_TRUE(RegisterClass(&label));
    dialog_ = CreateWindow("Label", "Avaa tiedosto", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 40 * 8, 14 * 16,
                           nullptr, nullptr, nullptr, nullptr);
    CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY | WS_VSCROLL, 0, 16, 16 * 8,
                 10 * 16, dialog_, ControlId(kFiles), nullptr, nullptr);
    CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY | WS_VSCROLL, 20 * 8, 16,
                 16 * 8, 10 * 16, dialog_, ControlId(kFolders), nullptr, nullptr);
    CreateWindow("Label", "", WS_CHILD | WS_VISIBLE, 0, 0, 24 * 8, 16, dialog_, ControlId(kFolderLabel),
                 nullptr, nullptr);
  }

  void TearDown() override {
    SetCurrentDir(start_.c_str());
    std::error_code error;
    fs::remove_all(root_, error);
  }

  std::vector<std::string> Rows(int id) const {
    HWND list = GetDlgItem(dialog_, id);
    std::vector<std::string> rows;
    for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[300] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }

  std::string Label() const {
    char text[300] = {};
    GetWindowText(GetDlgItem(dialog_, kFolderLabel), text, sizeof text);
    return text;
  }

  // Lists request into both lists as the open dialog does; the request as left.
  std::string ListBoth(const std::string& request, BOOL* ok = nullptr) {
    char buffer[128] = {};
    std::strncpy(buffer, request.c_str(), sizeof buffer - 1);
    const int listed = DlgDirList(dialog_, buffer, kFiles, kFolderLabel, DDL_READWRITE);
    if (listed) DlgDirList(dialog_, buffer, kFolders, 0, DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY);
    if (ok != nullptr) *ok = listed;
    return buffer;
  }

  void Select(int id, const std::string& row) {
    HWND list = GetDlgItem(dialog_, id);
    const LRESULT index = SendMessage(list, LB_FINDSTRING, 0xFFFF, reinterpret_cast<LPARAM>(row.c_str()));
    ASSERT_GE(index, 0) << row;
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }

  HeadlessDriver driver{40, 16};
  std::string start_;
  std::unique_ptr<test_support::TemporaryFolder> folder_;
  fs::path root_;
  HWND dialog_;
};

TEST_F(DirListTest, FilesMatchingThePatternAndTheSubfoldersShowSortedWithoutHiddenOnes) {
  EXPECT_EQ(ListBoth("*.SDO"), "*.SDO");
  // "[" sorts before the letters, and names that differ only in case keep
  // a fixed order. The name that Windows-1252 cannot hold shows its stand-in;
  // the link to a folder is a folder, the broken link nothing.
  EXPECT_EQ(Rows(kFiles), (std::vector<std::string>{"1992.SDO", "1992.sdo", "??.sdo", "[x].sdo", "b.Sdo",
                                                    "caf\xE9.sdo"}));
  EXPECT_EQ(Rows(kFolders), (std::vector<std::string>{"[..]", "[Arkisto]", "[beta]", "[linkki]"}));
}

TEST_F(DirListTest, PatternsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    std::vector<std::string> files;
  } cases[] = {
      {"*.sdo", {"1992.SDO", "1992.sdo", "??.sdo", "[x].sdo", "b.Sdo", "caf\xE9.sdo"}},
      {"19??.*", {"1992.SDO", "1992.sdo"}},
      {"?.sdo", {"b.Sdo"}},
      {"notes.TXT", {"Notes.txt"}},
      {"CAF\xC9*", {"caf\xE9.sdo"}},  // letters beyond ASCII have case too
      {"*.*", {"1992.SDO", "1992.sdo", "??.sdo", "[x].sdo", "b.Sdo", "caf\xE9.sdo", "Notes.txt", "README"}},
      {"*", {"1992.SDO", "1992.sdo", "??.sdo", "[x].sdo", "b.Sdo", "caf\xE9.sdo", "Notes.txt", "README"}},
      {"*e*", {"Notes.txt", "README"}},
      {"*.TXT?", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(ListBoth(c.pattern), c.pattern);
    EXPECT_EQ(Rows(kFiles), c.files);
    EXPECT_EQ(Rows(kFolders).size(), 4u);  // folders whatever the pattern
  }
}

TEST_F(DirListTest, AFolderPartBecomesTheCurrentDirectoryAndOnlyThePatternIsLeft) {
  EXPECT_EQ(ListBoth("Arkisto/*.sdo"), "*.sdo");
  EXPECT_EQ(fs::path(GetCurrentDir()), fs::canonical(root_ / "Arkisto"));
  EXPECT_EQ(Rows(kFiles), std::vector<std::string>{"vanha.SDO"});
  EXPECT_EQ(Rows(kFolders), (std::vector<std::string>{"[..]", "[2023]"}));
  EXPECT_EQ(ListBoth("../*.txt"), "*.txt");
  EXPECT_EQ(fs::path(GetCurrentDir()), fs::canonical(root_));
  EXPECT_EQ(Rows(kFiles), std::vector<std::string>{"Notes.txt"});
  // A folder alone lists everything in it.
  EXPECT_EQ(ListBoth(root_.string() + "/Arkisto/"), "*");
  EXPECT_EQ(Rows(kFiles), std::vector<std::string>{"vanha.SDO"});
  // At the root there is no way further up.
  ListBoth("/*");
  ASSERT_FALSE(Rows(kFolders).empty());
  EXPECT_NE(Rows(kFolders).front(), "[..]");
}

TEST_F(DirListTest, AFolderThatDoesNotExistFailsAndChangesNothing) {
  ListBoth("*.sdo");
  const std::vector<std::string> before = Rows(kFiles);
  const std::string label = Label();
  BOOL ok = 1;
  EXPECT_EQ(ListBoth("puuttuu/*.sdo", &ok), "puuttuu/*.sdo");
  EXPECT_FALSE(ok);
  EXPECT_EQ(GetLastFileError(), kErrorPathNotFound);
  EXPECT_EQ(fs::path(GetCurrentDir()), fs::canonical(root_));
  EXPECT_EQ(Rows(kFiles), before);
  EXPECT_EQ(Label(), label);
  char request[] = "*";
  EXPECT_FALSE(DlgDirList(dialog_, request, 999, 0, 0));  // no such list
}

TEST_F(DirListTest, TheLabelShowsTheCurrentDirectoryWithItsStartCutToFit) {
  // 24 cells: a short path whole, a long one with its end and an ellipsis.
  ListBoth("/tmp/*");
  EXPECT_EQ(Label(), "/tmp");
  const fs::path deep = root_ / "Arkisto" / "2023";
  ListBoth(deep.string() + "/*");
  const std::string path = Utf8ToAnsi(GetCurrentDir());
  ASSERT_GT(path.size(), 24u);
  EXPECT_EQ(Label(), "\x85" + path.substr(path.size() - 23));
  EXPECT_EQ(Label().substr(Label().size() - 13), "/Arkisto/2023");
  // A "&" in a folder's name is shown, not taken for a mnemonic.
  fs::create_directory(root_ / "A&B");
  ListBoth(root_.string() + "/A&B/*");
  EXPECT_EQ(Label().substr(Label().size() - 5), "/A&&B");
  // Without a list only the label changes: what the save dialog does.
  char request[] = "../*.sdo";
  EXPECT_TRUE(DlgDirList(dialog_, request, 0, kFolderLabel, 0));
  EXPECT_STREQ(request, "*.sdo");
  EXPECT_EQ(fs::path(GetCurrentDir()), fs::canonical(root_));
}

TEST_F(DirListTest, DlgDirSelectGivesTheChosenNameAndTellsFolders) {
  ListBoth("*.sdo");
  char name[128];
  struct Case {
    int list;
    const char* row;
    const char* name;
    bool folder;
  } cases[] = {
      {kFolders, "[Arkisto]", "Arkisto/", true},
      {kFolders, "[..]", "../", true},
      {kFiles, "b.Sdo", "b.Sdo", false},
      {kFiles, "[x].sdo", "[x].sdo", false},  // a file, brackets and all
      {kFiles, "caf\xE9", "caf\xE9.sdo", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Select(c.list, c.row);
    EXPECT_EQ(DlgDirSelect(dialog_, name, c.list), c.folder ? 1 : 0);
    EXPECT_STREQ(name, c.name);
  }
  // Rows the program adds itself read the classic way.
  HWND files = GetDlgItem(dialog_, kFiles);
  SendMessage(files, LB_RESETCONTENT, 0, 0);
  SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[oma]"));
  SendMessage(files, LB_SETCURSEL, 0, 0);
  EXPECT_TRUE(DlgDirSelect(dialog_, name, kFiles));
  EXPECT_STREQ(name, "oma/");
  // No selection: nothing.
  SendMessage(files, LB_SETCURSEL, 0xFFFF, 0);
  std::strcpy(name, "old");
  EXPECT_FALSE(DlgDirSelect(dialog_, name, kFiles));
  EXPECT_STREQ(name, "");
}

TEST_F(DirListTest, DlgDirSelectCutsALongNameToItsRoomAndTheSizedFormTakesAll) {
  const std::string longName(120, 'n');
  std::ofstream(root_ / (longName + ".sdo")) << "x";
  ListBoth("*.sdo");
  Select(kFiles, "nnn");
  char name[200];
  std::memset(name, '#', sizeof name);
  EXPECT_FALSE(DlgDirSelect(dialog_, name, kFiles));
  EXPECT_EQ(std::strlen(name), static_cast<std::size_t>(kDlgDirSelectMax));
  EXPECT_EQ(name[kDlgDirSelectMax + 1], '#');  // nothing written past its room
  EXPECT_FALSE(DlgDirSelectEx(dialog_, name, sizeof name, kFiles));
  EXPECT_EQ(std::string(name), longName + ".sdo");
  char small[5];
  DlgDirSelectEx(dialog_, small, sizeof small, kFiles);
  EXPECT_STREQ(small, "nnnn");
}

TEST_F(DirListTest, ListingIntoAnUnsortedListKeepsFoldersFirstAndAFullListStops) {
  HWND plain = CreateWindow("LISTBOX", "", WS_CHILD, 0, 0, 80, 80, dialog_, ControlId(1), nullptr, nullptr);
  const std::string request = "*.sdo";
  EXPECT_EQ(SendMessage(plain, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(request.c_str())), 9);
  EXPECT_EQ(SendMessage(plain, LB_GETCOUNT, 0, 0), 10);
  char text[64];
  SendMessage(plain, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "[..]");
  SendMessage(plain, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "1992.SDO");
  // LB_DIR lists a folder part without moving there.
  SendMessage(plain, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(plain, LB_DIR, 0, reinterpret_cast<LPARAM>("Arkisto/*")), 0);
  EXPECT_EQ(fs::path(GetCurrentDir()), fs::canonical(root_));
  // A list near its room takes what fits and says it ran out.
  SendMessage(plain, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < kListBoxMaxRows - 2; ++i) SendMessage(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(SendMessage(plain, LB_DIR, 0, reinterpret_cast<LPARAM>(request.c_str())), LB_ERRSPACE);
  EXPECT_EQ(SendMessage(plain, LB_GETCOUNT, 0, 0), kListBoxMaxRows);
}

}  // namespace
}  // namespace platform
