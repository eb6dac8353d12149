// The open and save-as dialogs through the headless driver, on a real
// temporary folder: what the lists show, choosing by a click or by a name,
// moving between folders, the default extension, the messages of a name
// that cannot be used, Kumoa, and the screen a person sees.
#include "filedlg/file_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "tests/filedlg/filedlg_test_support.h"
#include "tests/platform/faulty_file_operations.h"
#include "tests/support/temporary_folder.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace filedlg {
namespace {

namespace fs = std::filesystem;
using platform::HeadlessDriver;
using platform::HWND;
using testing_support::ErrorReport;
using testing_support::Program;
using testing_support::Reports;
using testing_support::Screen;

using Step = std::function<void(HeadlessDriver&)>;

HWND Active() { return platform::GetActiveWindow(); }

std::string WindowText(HWND window) {
  char text[300] = {};
  platform::GetWindowText(window, text, sizeof text);
  return text;
}

std::string Text(int id) { return WindowText(platform::GetDlgItem(Active(), id)); }

bool OkEnabled() { return platform::IsWindowEnabled(platform::GetDlgItem(Active(), platform::IDOK)); }

std::vector<std::string> Rows(int id) {
  HWND list = platform::GetDlgItem(Active(), id);
  std::vector<std::string> rows;
  for (int i = 0; i < platform::SendMessage(list, platform::LB_GETCOUNT, 0, 0); ++i) {
    char text[300] = {};
    platform::SendMessage(list, platform::LB_GETTEXT, static_cast<platform::WPARAM>(i),
                          reinterpret_cast<platform::LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

// Clicks (or double-clicks) the row of list id whose text is exactly row.
void ClickRow(HeadlessDriver& d, int id, const std::string& row, bool twice = false) {
  const std::vector<std::string> rows = Rows(id);
  const auto found = std::find(rows.begin(), rows.end(), row);
  ASSERT_NE(found, rows.end()) << row;
  HWND list = platform::GetDlgItem(Active(), id);
  platform::RECT r;
  platform::SendMessage(list, platform::LB_GETITEMRECT, static_cast<platform::WPARAM>(found - rows.begin()),
                        reinterpret_cast<platform::LPARAM>(&r));
  const int x = (r.left + r.right) / 2;
  const int y = (r.top + r.bottom) / 2;
  if (twice) {
    d.DoubleClick(list, x, y);
  } else {
    d.Click(list, x, y);
  }
}

// Alt+N, the name field's mnemonic, then the name over the field's text and
// Enter, wherever the focus was.
Step TypeName(const std::string& name) {
  return [name](HeadlessDriver& d) {
    d.Key('N', false, false, true);
    d.Type(name);
    d.Key(platform::VK_RETURN);
  };
}
Step Press(platform::WORD key) {
  return [key](HeadlessDriver& d) { d.Key(key); };
}
// Looks at the message box that a step before opened, keeps its screen and
// closes it with Enter.
Step DismissBox(std::string* screen) {
  return [screen](HeadlessDriver& d) {
    EXPECT_EQ(WindowText(Active()), "Saldora");
    if (screen != nullptr) *screen = Screen(d.ScreenLines());
    d.Key(platform::VK_RETURN);
  };
}
// The text inside the message box's double frame, its rows joined and its
// blanks dropped, so that a long path reads the same wherever the box wraps
// it (the temporary folder's own path may be long).
std::string BoxTextWithoutBlanks(const std::string& screen) {
  const std::string frame = "\u2551";  // the box's double vertical line
  std::string text;
  std::istringstream rows(screen);
  for (std::string row; std::getline(rows, row);) {
    const std::size_t first = row.find(frame);
    const std::size_t last = row.rfind(frame);
    if (first == std::string::npos || last == first) continue;
    for (const char c : row.substr(first + frame.size(), last - first - frame.size())) {
      if (c != ' ') text += c;
    }
  }
  return text;
}
std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

Step ExpectOpen(const char* caption) {
  return [caption](HeadlessDriver&) { EXPECT_EQ(WindowText(Active()), caption); };
}

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// What a runner gave back: its result, the caller's path and name, and
// whether anything was written past the name's room.
struct Outcome {
  int result = -1;
  std::string path;
  std::string name;
  int16_t exists = -1;
  bool guardIntact = false;
};

constexpr char kGuard = '#';
constexpr std::size_t kNameRoom = kChosenNameMax + 1;

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = platform::GetCurrentDir();
    ASSERT_FALSE(start_.empty());
    folder_ = std::make_unique<test_support::TemporaryFolder>("saldora-filedlg");
    ASSERT_TRUE(folder_->ok()) << folder_->why();
    root_ = folder_->path();
    // Deep enough that the folder label shows a tail of our own names only.
    home_ = root_ / "Kotitalouden" / "Kirjanpito";
    for (const char* folder : {"Arkisto", "beta", ".git"}) fs::create_directories(home_ / folder);
    const std::pair<const char*, const char*> files[] = {
        {"1992.sdo", "pieni"}, {"1992.SDO", "ISO"},     {"Budjetti.Sdo", "b"},
        {"notes.txt", "n"},    {".hidden.sdo", "h"},    {"Arkisto/vanha.SDO", "v"},
    };
    for (const auto& [name, text] : files) std::ofstream(home_ / name) << text;
    ASSERT_TRUE(platform::SetCurrentDir(home_.c_str()));
  }

  void TearDown() override {
    platform::SetCurrentDir(start_.c_str());
    std::error_code error;
    fs::remove_all(root_, error);
  }

  static platform::OFSTRUCT InfoOf(const std::string& path) {
    platform::OFSTRUCT info;
    if (!path.empty()) platform::OpenFile(path.c_str(), &info, platform::OF_PARSE);
    return info;
  }

  template <typename Run>
  Outcome RunWith(const std::string& startPath, Run run) {
    platform::OFSTRUCT info = InfoOf(startPath);
    char name[kNameRoom + 8];
    std::memset(name, kGuard, sizeof name);
    const std::string startName = startPath.empty() ? "" : fs::path(startPath).filename().string();
    std::memcpy(name, startName.c_str(), startName.size() + 1);
    Outcome outcome;
    outcome.result = run(name, &info, &outcome.exists);
    outcome.path = info.szPathName;
    outcome.name = name;
    outcome.guardIntact = std::all_of(name + kNameRoom, name + sizeof name, [](char c) { return c == kGuard; });
    return outcome;
  }

  Outcome Open(const std::vector<Step>& steps, const std::string& startPath = "") {
    for (const Step& step : steps) driver.Then(step);
    return RunWith(startPath, [&](char* name, platform::OFSTRUCT* info, int16_t*) {
      return RunFileOpenDialog(program.owner(), "*.SDO", ".SDO", 0, name, static_cast<int>(kNameRoom), info);
    });
  }

  Outcome Save(const std::vector<Step>& steps, const std::string& startPath = "", int16_t exists = -1) {
    for (const Step& step : steps) driver.Then(step);
    return RunWith(startPath, [&](char* name, platform::OFSTRUCT* info, int16_t* existsOut) {
      *existsOut = exists;
      return RunFileSaveDialog(program.owner(), "*.SDO", ".SDO", existsOut, name, static_cast<int>(kNameRoom),
                               info);
    });
  }

  std::string Here() const { return fs::path(platform::GetCurrentDir()).string(); }

  HeadlessDriver driver{80, 24};
  Program program;
  std::string start_;
  std::unique_ptr<test_support::TemporaryFolder> folder_;
  fs::path root_;
  fs::path home_;
};

TEST_F(FileDialogTest, TheOpenDialogStartsWithThePatternTheMatchingFilesAndTheFolders) {
  const Outcome outcome = Open({
      [](HeadlessDriver& d) {
        EXPECT_EQ(WindowText(Active()), "Avaa tiedosto");
        EXPECT_EQ(Text(IDC_FILE_NAME), "*.SDO");
        EXPECT_TRUE(OkEnabled());
        // Without regard to case, sorted, hidden names left out; no drives.
        EXPECT_EQ(Rows(IDC_FILE_LIST), (std::vector<std::string>{"1992.SDO", "1992.sdo", "Budjetti.Sdo"}));
        EXPECT_EQ(Rows(IDC_DIRECTORY_LIST), (std::vector<std::string>{"[..]", "[Arkisto]", "[beta]"}));
        // The current folder with its start cut off, so its end shows.
        const std::string label = Text(IDC_FILE_DIRECTORY);
        EXPECT_EQ(label.substr(0, 1), "\x85");
        EXPECT_EQ(label.substr(label.size() - 23), "Kotitalouden/Kirjanpito") << label;
        d.Key(platform::VK_DELETE);  // the field has the focus, its text selected
      },
      [](HeadlessDriver& d) {
        EXPECT_EQ(Text(IDC_FILE_NAME), "");
        EXPECT_FALSE(OkEnabled());
        d.Type("x");
      },
      [](HeadlessDriver& d) {
        EXPECT_TRUE(OkEnabled());
        d.Key(platform::VK_ESCAPE);
      },
  });
  EXPECT_EQ(outcome.result, 0);
}

TEST_F(FileDialogTest, APersonSeesTheOpenDialogWholeOnAnEightyByTwentyFourScreen) {
  // The person looks, moves to the name field by its mnemonic, types a name
  // without its extension and presses Enter.
  std::vector<std::string> first;
  std::vector<std::string> typed;
  const Outcome outcome = Open({
      [&](HeadlessDriver& d) {
        first = d.ScreenLines();
        d.Key('N', false, false, true);
        d.Type("1992");
      },
      [&](HeadlessDriver& d) {
        typed = d.ScreenLines();
        d.Key(platform::VK_RETURN);
      },
  });
  ASSERT_EQ(first.size(), 24u);
  const std::vector<std::pair<int, std::string>> lines = {
      {2, "│        ║            Avaa tiedosto             ║                              │"},
      {3, "│        ║ Tiedoston                            ║                              │"},
      {4, "│        ║ Nimi:      *.SDO                     ║                              │"},
      {6, "│        ║ Hakemisto: …Kotitalouden/Kirjanpito  ║                              │"},
      {8, "│        ║ Tiedostot          Hakemistot        ║                              │"},
      {20, "│        ║     [>Avaa<]          [ Kumoa ]      ║                              │"},
  };
  for (const auto& [row, line] : lines) EXPECT_EQ(first[row], line) << row << "\n" << Screen(first);
  // The lists, row by row: the files on the left, the folders on the right.
  const std::pair<int, std::vector<std::string>> rows[] = {
      {10, {"1992.SDO", "[..]"}}, {11, {"1992.sdo", "[Arkisto]"}}, {12, {"Budjetti.Sdo", "[beta]"}}};
  for (const auto& [row, texts] : rows) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
      at = first[row].find(text, at);
      EXPECT_NE(at, std::string::npos) << text << "\n" << Screen(first);
    }
  }
  const std::string all = Screen(first);
  for (const char* hidden : {".hidden", ".git", "notes.txt"}) {
    EXPECT_EQ(all.find(hidden), std::string::npos) << hidden << "\n" << all;
  }
  EXPECT_EQ(typed[4], "│        ║ Nimi:      1992                      ║                              │");
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.name, "1992.SDO");
}

TEST_F(FileDialogTest, AFileIsChosenByAClickADoubleClickOrByItsName) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    fs::path file;  // under home
  };
  const Case cases[] = {
      {"a click, then Avaa",
       {[](HeadlessDriver& d) { ClickRow(d, IDC_FILE_LIST, "Budjetti.Sdo"); },
        [](HeadlessDriver& d) {
          EXPECT_EQ(Text(IDC_FILE_NAME), "Budjetti.Sdo");
          d.Key(platform::VK_RETURN);
        }},
       "Budjetti.Sdo"},
      {"a double click opens at once",
       {[](HeadlessDriver& d) { ClickRow(d, IDC_FILE_LIST, "1992.sdo", true); }},
       "1992.sdo"},
      {"the name typed", {TypeName("1992.SDO")}, "1992.SDO"},
      {"the name typed without its extension", {TypeName("1992")}, "1992.SDO"},
      {"a name in a subfolder", {TypeName("Arkisto/vanha")}, "Arkisto/vanha.SDO"},
      // The extension added names no file, but one whose extension differs
      // only in case: that is the one meant, as the list shows it.
      {"the extension in another case", {TypeName("Budjetti")}, "Budjetti.Sdo"},
      {"in a subfolder too", {TypeName("Arkisto/kopio")}, "Arkisto/kopio.sdo"},
      {"of two, the first in byte order", {TypeName("kaksi")}, "kaksi.Sdo"},
      {"another extension, with ours after it", {TypeName("kuva.txt")}, "kuva.txt.sdo"},
  };
  for (const char* name : {"Arkisto/kopio.sdo", "kaksi.sdo", "kaksi.Sdo", "kuva.txt.sdo"}) {
    std::ofstream(home_ / name) << "x";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Open(c.steps);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.path, (home_ / c.file).string());
    EXPECT_EQ(outcome.name, c.file.filename().string());
    EXPECT_TRUE(outcome.guardIntact);
    EXPECT_EQ(Here(), home_.string());
    EXPECT_TRUE(Reports().empty());
  }
  // A full path typed, and a name beyond Windows-1252's ASCII: the caller's
  // path is the host's UTF-8, its name the program's Windows-1252.
  std::ofstream(home_ / "K\xC3\xA4ytt\xC3\xB6.SDO") << "x";
  const Outcome outcome = Open({TypeName("K\xE4ytt\xF6")});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.path, (home_ / "K\xC3\xA4ytt\xC3\xB6.SDO").string());
  EXPECT_EQ(outcome.name, "K\xE4ytt\xF6.SDO");
}

TEST_F(FileDialogTest, FoldersChangeByADoubleClickOrATypedFolderAndAClickOnlyProposes) {
  const std::string arkisto = (home_ / "Arkisto").string();
  const Outcome outcome = Open({
      [](HeadlessDriver& d) { ClickRow(d, IDC_DIRECTORY_LIST, "[beta]"); },
      [&](HeadlessDriver& d) {
        EXPECT_EQ(Text(IDC_FILE_NAME), "beta/*.SDO");
        EXPECT_EQ(Here(), home_.string());
        EXPECT_EQ(Rows(IDC_FILE_LIST).size(), 3u);
        ClickRow(d, IDC_DIRECTORY_LIST, "[Arkisto]", true);
      },
      [&](HeadlessDriver& d) {
        EXPECT_EQ(Here(), arkisto);
        EXPECT_EQ(Rows(IDC_FILE_LIST), std::vector<std::string>{"vanha.SDO"});
        EXPECT_EQ(Rows(IDC_DIRECTORY_LIST), std::vector<std::string>{"[..]"});
        EXPECT_EQ(Text(IDC_FILE_DIRECTORY).substr(Text(IDC_FILE_DIRECTORY).size() - 8), "/Arkisto");
        EXPECT_EQ(Text(IDC_FILE_NAME), "*.SDO");  // the pattern alone: the folder is current now
        ClickRow(d, IDC_DIRECTORY_LIST, "[..]", true);
      },
      [&](HeadlessDriver& d) {
        EXPECT_EQ(Here(), home_.string());
        EXPECT_EQ(Rows(IDC_FILE_LIST), (std::vector<std::string>{"1992.SDO", "1992.sdo", "Budjetti.Sdo"}));
        EXPECT_EQ(Rows(IDC_DIRECTORY_LIST), (std::vector<std::string>{"[..]", "[Arkisto]", "[beta]"}));
        TypeName("Arkisto/")(d);
      },
      [&](HeadlessDriver& d) {
        EXPECT_EQ(Here(), arkisto);
        EXPECT_EQ(Text(IDC_FILE_NAME), "*.SDO");
        EXPECT_EQ(Rows(IDC_FILE_LIST), std::vector<std::string>{"vanha.SDO"});
        d.Key(platform::VK_ESCAPE);
      },
  });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(Here(), arkisto);  // the folder stays current after the dialog
}

TEST_F(FileDialogTest, ATypedPatternListsItsFilesAndBecomesThePatternInForce) {
  std::string box;
  const Outcome outcome = Open({
      TypeName("*.TXT"),
      [](HeadlessDriver& d) {
        EXPECT_EQ(Rows(IDC_FILE_LIST), std::vector<std::string>{"notes.txt"});
        EXPECT_EQ(Text(IDC_FILE_NAME), "*.TXT");
        ClickRow(d, IDC_DIRECTORY_LIST, "[Arkisto]");
      },
      [](HeadlessDriver& d) {
        EXPECT_EQ(Text(IDC_FILE_NAME), "Arkisto/*.TXT");
        TypeName("puuttuu/*.SDO")(d);
      },
      DismissBox(&box),
      [&](HeadlessDriver& d) {
        EXPECT_EQ(WindowText(Active()), "Avaa tiedosto");
        EXPECT_EQ(Rows(IDC_FILE_LIST), std::vector<std::string>{"notes.txt"});
        EXPECT_EQ(Here(), home_.string());
        d.Key(platform::VK_ESCAPE);
      },
  });
  EXPECT_EQ(outcome.result, 0);
  // The folder that cannot be listed: its error with an empty argument.
  EXPECT_EQ(Reports(), (std::vector<ErrorReport>{{platform::kErrorPathNotFound, "", kErrorTextBase}}));
  EXPECT_NE(box.find("Path  not found."), std::string::npos) << box;
}

TEST_F(FileDialogTest, ANameThatNamesNoFileIsReportedWithThePathTriedLast) {
  struct Case {
    const char* typed;
    int16_t code;
    fs::path tried;  // under home
  };
  const Case cases[] = {
      {"puuttuu", platform::kErrorFileNotFound, "puuttuu.SDO"},
      {"kuva.txt", platform::kErrorFileNotFound, "kuva.txt.SDO"},  // another extension gets ".SDO" too
      {"eiole/x.SDO", platform::kErrorPathNotFound, "eiole/x.SDO.SDO"},
      // Another case of the extension is found, but the rest of the name is
      // as typed.
      {"budjetti", platform::kErrorFileNotFound, "budjetti.SDO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Reports().clear();
    std::string box;
    const Outcome outcome = Open({TypeName(c.typed), DismissBox(&box), [&](HeadlessDriver& d) {
                                    EXPECT_EQ(WindowText(Active()), "Avaa tiedosto");
                                    EXPECT_EQ(Text(IDC_FILE_NAME), c.typed);  // as typed
                                    d.Key(platform::VK_ESCAPE);
                                  }});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(Reports(), (std::vector<ErrorReport>{{c.code, (home_ / c.tried).string(), kErrorTextBase}}));
    // The box is as wide as its text, and wraps it where the screen ends.
    const std::string shown =
        (c.code == platform::kErrorFileNotFound ? "File " : "Path ") + (home_ / c.tried).string();
    EXPECT_NE(BoxTextWithoutBlanks(box).find(WithoutBlanks(shown)), std::string::npos) << box;
  }
}

// What is there but no file the program could read is refused as a load
// would refuse it, at once: the dialog waits on no pipe and reads no device.
TEST_F(FileDialogTest, AFolderAPipeOrADeviceIsRefusedWithTheLoadsMessage) {
  ASSERT_EQ(mkfifo((home_ / "putki.SDO").c_str(), 0600), 0);
  fs::create_directory(home_ / "kansio.SDO");
  struct Case {
    const char* typed;
    std::string shown;
  };
  const Case cases[] = {
      {"Arkisto", (home_ / "Arkisto").string()},
      {"putki", (home_ / "putki.SDO").string()},
      {"putki.SDO", (home_ / "putki.SDO").string()},
      {"kansio", (home_ / "kansio.SDO").string()},
      {"/dev/zero", "/dev/zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Reports().clear();
    const int beeps = driver.Beeps();
    std::string box;
    const Outcome outcome = Open({TypeName(c.typed), DismissBox(&box), [&](HeadlessDriver& d) {
                                    EXPECT_EQ(WindowText(Active()), "Avaa tiedosto");
                                    EXPECT_EQ(Text(IDC_FILE_NAME), c.typed);
                                    d.Key(platform::VK_ESCAPE);
                                  }});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_NE(box.find("Ei voi avata:"), std::string::npos) << box;
    EXPECT_NE(box.find(c.shown), std::string::npos) << box;
    EXPECT_EQ(driver.Beeps(), beeps + 1);
    EXPECT_TRUE(Reports().empty());
  }
  // A file of the name with the extension is still the one meant.
  std::ofstream(home_ / "Arkisto.SDO") << "a";
  const Outcome outcome = Open({TypeName("Arkisto")});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.name, "Arkisto.SDO");
}

TEST_F(FileDialogTest, ByDefaultTheLibrarysReportShowsTheErrorText) {
  Program plain(false);
  std::string box;
  Open({TypeName("puuttuu"), DismissBox(&box), Press(platform::VK_ESCAPE)});
  EXPECT_NE(BoxTextWithoutBlanks(box).find(WithoutBlanks("File " + root_.string() + "/Kotitalouden")),
            std::string::npos)
      << box;
}

TEST_F(FileDialogTest, KumoaGivesTheCallerBackThePathAndTheNameItHad) {
  const std::string current = (home_ / "1992.sdo").string();
  enum Kind { kOpen, kSave };
  struct Case {
    const char* name;
    Kind kind;
    std::string startPath;
    std::vector<Step> steps;
  };
  // Each first fails an OK, which overwrites the file information.
  const Case cases[] = {
      {"open, after a missing file", kOpen, current,
       {TypeName("puuttuu"), DismissBox(nullptr), Press(platform::VK_ESCAPE)}},
      {"open, with no file at the call", kOpen, "",
       {TypeName("puuttuu"), DismissBox(nullptr), Press(platform::VK_ESCAPE)}},
      {"open, by the Kumoa button", kOpen, current,
       {[](HeadlessDriver& d) { d.Click(platform::GetDlgItem(Active(), platform::IDCANCEL)); }}},
      {"open, when the session ends in the dialog", kOpen, current, {TypeName("puuttuu"), DismissBox(nullptr)}},
      {"save, after a name it cannot create", kSave, current,
       {[](HeadlessDriver& d) {
          platform::SetDlgItemText(Active(), IDC_FILE_NAME, "eiole/x");
          d.Key(platform::VK_RETURN);
        },
        DismissBox(nullptr), Press(platform::VK_ESCAPE)}},
      {"save, with no file at the call", kSave, "", {Press(platform::VK_ESCAPE)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = c.kind == kOpen ? Open(c.steps, c.startPath) : Save(c.steps, c.startPath);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.path, c.startPath);
    EXPECT_EQ(outcome.name, c.startPath.empty() ? "" : "1992.sdo");
    EXPECT_TRUE(outcome.guardIntact);
  }
}

TEST_F(FileDialogTest, TheSaveDialogProposesTheCurrentNameOrThePattern) {
  std::string box;
  const Outcome named = Save({[](HeadlessDriver& d) {
                                EXPECT_EQ(WindowText(Active()), "Talleta tiedosto nimell\xE4...");
                                EXPECT_EQ(Text(IDC_FILE_NAME), "Budjetti.Sdo");
                                EXPECT_TRUE(OkEnabled());
                                EXPECT_EQ(Text(IDC_FILE_DIRECTORY).substr(Text(IDC_FILE_DIRECTORY).size() - 10),
                                          "Kirjanpito");
                                d.Key(platform::VK_ESCAPE);
                              }},
                             (home_ / "Budjetti.Sdo").string());
  EXPECT_EQ(named.result, 0);
  // No file yet: the pattern, which names no file that could be made.
  const Outcome unnamed = Save({[](HeadlessDriver& d) {
                                  EXPECT_EQ(Text(IDC_FILE_NAME), "*.SDO");
                                  d.Key(platform::VK_RETURN);
                                },
                                DismissBox(&box), ExpectOpen("Talleta tiedosto nimell\xE4..."),
                                Press(platform::VK_ESCAPE)});
  EXPECT_EQ(unnamed.result, 0);
  EXPECT_EQ(Reports(), (std::vector<ErrorReport>{{kCannotCreateString, "*.SDO", 0}}));
  EXPECT_NE(box.find("Ei voi luoda:"), std::string::npos) << box;
  EXPECT_FALSE(fs::exists(home_ / "*.SDO"));
}

TEST_F(FileDialogTest, SavingUnderANewNameCreatesItEmptyAndAnExistingOneIsLeftAlone) {
  struct Case {
    const char* typed;
    fs::path file;  // under home
    int16_t exists;
    const char* contents;
  };
  const Case cases[] = {
      {"uusi", "uusi.SDO", 0, ""},
      {"uusi.dat", "uusi.dat", 0, ""},
      {"Arkisto/toinen", "Arkisto/toinen.SDO", 0, ""},
      // The rest of a name is as typed, whatever files differ from it in case.
      {"budjetti", "budjetti.SDO", 0, ""},
      // The caller asks before it overwrites: the dialog only tells.
      {"1992.sdo", "1992.sdo", 1, "pieni"},
      // No second file beside one whose extension differs only in case...
      {"Budjetti", "Budjetti.Sdo", 1, "b"},
      // ...unless the name is typed whole.
      {"Budjetti.SDO", "Budjetti.SDO", 0, ""},
      {"1992", "1992.SDO", 1, "ISO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Outcome outcome = Save({[&](HeadlessDriver& d) {
      platform::SetDlgItemText(Active(), IDC_FILE_NAME, c.typed);
      d.Key(platform::VK_RETURN);
    }});
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.exists, c.exists);
    EXPECT_EQ(outcome.path, (home_ / c.file).string());
    EXPECT_EQ(outcome.name, c.file.filename().string());
    EXPECT_TRUE(outcome.guardIntact);
    ASSERT_TRUE(fs::is_regular_file(home_ / c.file));
    EXPECT_EQ(Contents(home_ / c.file), c.contents);
    EXPECT_TRUE(Reports().empty());
  }
  // Cancelled, the flag keeps what the last save dialog gave.
  const Outcome cancelled = Save({Press(platform::VK_ESCAPE)}, "", 5);
  EXPECT_EQ(cancelled.exists, 1);
}

TEST_F(FileDialogTest, TheSaveDialogRefusesANameItCanNeitherWriteNorCreate) {
  std::ofstream(home_ / "lukittu.SDO") << "vanha";
  fs::permissions(home_ / "lukittu.SDO", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(mkfifo((home_ / "putki.SDO").c_str(), 0600), 0);
  struct Case {
    const char* typed;
    std::string argument;
    bool refusedByTheHost;  // the open for writing, which binds the superuser too when put in
  };
  const Case cases[] = {
      {"*.SDO", "*.SDO", false},
      {"eiole/x", "eiole/x.SDO", false},  // a folder that is not there
      {"Arkisto/", "Arkisto/", false},    // a folder, no name
      {"..", "..", false},
      {"putki", "putki.SDO", false},  // a pipe: no file, and never waited on
      {"lukittu.SDO", "lukittu.SDO", true},  // read-only: never truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Reports().clear();
    kernel_test::FaultyFileOperations faults;
    if (c.refusedByTheHost) faults.Fail(kernel_test::FaultyFileOperations::kOpen, 1, EACCES);
    const platform::ScopedFileOperations installed(faults);
    const Outcome outcome = Save({[&](HeadlessDriver& d) {
                                    platform::SetDlgItemText(Active(), IDC_FILE_NAME, c.typed);
                                    d.Key(platform::VK_RETURN);
                                  },
                                  DismissBox(nullptr), ExpectOpen("Talleta tiedosto nimell\xE4..."),
                                  Press(platform::VK_ESCAPE)});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(Reports(), (std::vector<ErrorReport>{{kCannotCreateString, c.argument, 0}}));
  }
  EXPECT_EQ(Contents(home_ / "lukittu.SDO"), "vanha");
  EXPECT_TRUE(fs::is_fifo(home_ / "putki.SDO"));
  EXPECT_FALSE(fs::exists(home_ / "Arkisto" / ".SDO"));
}

TEST_F(FileDialogTest, AFileWhosePathTheCallerCannotKeepIsRefusedNotCut) {
  // The folder is current before the dialog, as after a move in it; its
  // path is longer than the caller's 127 characters.
  const fs::path deep = home_ / std::string(100, 'p');
  fs::create_directory(deep);
  std::ofstream(deep / "a.SDO") << "a";
  ASSERT_GT(deep.string().size(), static_cast<std::size_t>(kFullPathMax));
  ASSERT_TRUE(platform::SetCurrentDir(deep.c_str()));
  const std::string start = (home_ / "1992.sdo").string();

  const Outcome opened = Open({TypeName("a"), DismissBox(nullptr), Press(platform::VK_ESCAPE)}, start);
  EXPECT_EQ(opened.result, 0);
  EXPECT_EQ(opened.path, start);
  const Outcome saved = Save({[](HeadlessDriver& d) {
                                platform::SetDlgItemText(Active(), IDC_FILE_NAME, "b");
                                d.Key(platform::VK_RETURN);
                              },
                              DismissBox(nullptr), Press(platform::VK_ESCAPE)},
                             start);
  EXPECT_EQ(saved.result, 0);
  EXPECT_EQ(saved.path, start);
  EXPECT_FALSE(fs::exists(deep / "b.SDO"));  // refused before anything was made
  EXPECT_EQ(Reports(), (std::vector<ErrorReport>{{platform::kErrorPathNotFound, "a.SDO", kErrorTextBase},
                                                 {platform::kErrorPathNotFound, "b.SDO", kErrorTextBase}}));
}

TEST_F(FileDialogTest, RunnersRefuseAPatternExtensionOrNameBufferThatDoesNotFitTheDialogs) {
  platform::OFSTRUCT info = InfoOf((home_ / "1992.sdo").string());
  char name[kNameRoom] = "1992.sdo";
  const int room = static_cast<int>(sizeof name);
  int16_t exists = 3;
  EXPECT_EQ(RunFileOpenDialog(program.owner(), "*.SDOSDOSDOSDOSDO", ".SDO", 0, name, room, &info), 0);
  EXPECT_EQ(RunFileSaveDialog(program.owner(), "*.SDO", ".SDOSDO", &exists, name, room, &info), 0);
  // A buffer that could not hold every name the dialogs give back.
  EXPECT_EQ(RunFileOpenDialog(program.owner(), "*.SDO", ".SDO", 0, name, room - 1, &info), 0);
  EXPECT_EQ(RunFileSaveDialog(program.owner(), "*.SDO", ".SDO", &exists, name, room - 1, &info), 0);
  EXPECT_EQ(std::string(info.szPathName), (home_ / "1992.sdo").string());
  EXPECT_STREQ(name, "1992.sdo");
  EXPECT_EQ(exists, 3);
  EXPECT_EQ(driver.Waits(), 0);  // no dialog showed
}

// The dialogs' tests read their texts from a string table of their own;
// each must be, byte for byte, the one the program ships.
TEST(FileDialogStrings, TheTestsTextsAreTheOnesThatShip) {
  HeadlessDriver driver{80, 24};
  const platform::HINSTANCE tests = platform::CreateModuleInstance(&filedlg_test::kResources);
  const platform::HINSTANCE shipped = platform::CreateModuleInstance(&saldora::kResources);
  for (const platform::UINT id : {101u, 602u, 603u, 605u, 729u, 731u, 734u}) {
    SCOPED_TRACE(id);
    char fromTests[200] = {};
    char fromProgram[200] = {};
    EXPECT_GT(platform::LoadString(tests, id, fromTests, sizeof fromTests), 0);
    platform::LoadString(shipped, id, fromProgram, sizeof fromProgram);
    EXPECT_STREQ(fromTests, fromProgram);
  }
  platform::DestroyModuleInstance(shipped);
  platform::DestroyModuleInstance(tests);
}

// The templates as the program's script has them.
TEST(FileDialogTemplates, HoldTheirControlsAtTheirPlaces) {
  HeadlessDriver driver{80, 24};
  const platform::HINSTANCE instance = platform::CreateModuleInstance(&filedlg_test::kResources);
  struct Control {
    const char* className;
    const char* text;
    int id;
    int x, y, cx, cy;
  };
  struct Case {
    const char* name;
    const char* caption;
    int cx, cy;
    std::vector<Control> controls;
  };
  const Case cases[] = {
      {"FILEOPEN",
       "Avaa tiedosto",
       150,
       160,
       {{"STATIC", "Tiedoston &Nimi:", -1, 5, 3, 40, 16},
        {"EDIT", "", IDC_FILE_NAME, 47, 5, 98, 12},
        {"STATIC", "Hakemisto:", -1, 5, 25, 40, 8},
        {"STATIC", "", IDC_FILE_DIRECTORY, 47, 25, 98, 8},
        {"STATIC", "&Tiedostot", -1, 5, 38, 40, 8},
        {"LISTBOX", "", IDC_FILE_LIST, 4, 50, 65, 79},
        {"STATIC", "&Hakemistot", -1, 79, 38, 40, 8},
        {"LISTBOX", "", IDC_DIRECTORY_LIST, 78, 50, 65, 79},
        {"BUTTON", "&Avaa", platform::IDOK, 5, 136, 65, 18},
        {"BUTTON", "Kumoa", platform::IDCANCEL, 79, 136, 65, 18}}},
      {"FILESAVE",
       "Talleta tiedosto nimell\xE4...",
       150,
       70,
       {{"STATIC", "Tiedoston &Nimi:", -1, 5, 5, 40, 16},
        {"EDIT", "", IDC_FILE_NAME, 47, 7, 98, 12},
        {"STATIC", "Hakemisto:", -1, 5, 29, 40, 8},
        {"STATIC", "", IDC_FILE_DIRECTORY, 47, 29, 98, 8},
        {"BUTTON", "OK", platform::IDOK, 6, 46, 65, 18},
        {"BUTTON", "Kumoa", platform::IDCANCEL, 80, 46, 65, 18}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::DialogTemplate* found = platform::FindDialogTemplate(instance, c.name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->caption, c.caption);
    EXPECT_EQ(found->x, 30);
    EXPECT_EQ(found->y, 40);
    EXPECT_EQ(found->cx, c.cx);
    EXPECT_EQ(found->cy, c.cy);
    EXPECT_EQ(found->fontSize, 8);
    EXPECT_EQ(found->fontName, "Helv");
    EXPECT_TRUE(found->style & platform::DS_MODALFRAME);
    EXPECT_TRUE(found->style & platform::WS_CAPTION);
    EXPECT_TRUE(found->style & platform::WS_SYSMENU);
    ASSERT_EQ(found->controls.size(), c.controls.size());
    for (std::size_t i = 0; i < c.controls.size(); ++i) {
      const Control& want = c.controls[i];
      const platform::DialogControlTemplate& have = found->controls[i];
      SCOPED_TRACE(want.text);
      EXPECT_EQ(have.className, want.className);
      EXPECT_EQ(have.text, want.text);
      EXPECT_EQ(have.id, want.id);
      EXPECT_EQ((std::vector<int>{have.x, have.y, have.cx, have.cy}),
                (std::vector<int>{want.x, want.y, want.cx, want.cy}));
      if (want.id == platform::IDOK) {
        EXPECT_TRUE(have.style & platform::WS_DISABLED);  // until the name field holds text
        EXPECT_EQ(have.style & platform::BS_TYPEMASK, platform::BS_DEFPUSHBUTTON);
      }
      if (have.className == "LISTBOX") {
        for (platform::DWORD style : {platform::LBS_SORT, platform::LBS_NOTIFY, platform::WS_VSCROLL,
                                      platform::WS_BORDER, platform::WS_TABSTOP}) {
          EXPECT_TRUE(have.style & style) << style;
        }
      }
      if (have.className == "EDIT") {
        for (platform::DWORD style : {platform::ES_AUTOHSCROLL, platform::WS_BORDER, platform::WS_TABSTOP}) {
          EXPECT_TRUE(have.style & style) << style;
        }
      }
    }
  }
  platform::DestroyModuleInstance(instance);
}

}  // namespace
}  // namespace filedlg
