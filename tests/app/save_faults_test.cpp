// Every single fault of every save: each file call of a save fails in turn
// (and each write falls short, and meets a full disk), until a run meets no
// fault. After each run the file holds its old bytes or the new ones whole,
// the program said which (its message on a failure, nothing on success),
// and no temporary file is left beside the file.
//
// A save is one row of the table: the files it starts from, how the run gets
// to the moment before the save, the input that saves, the file it writes
// and what that file then holds, and the messages of a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/text_file_command.h"
#include "ledger/ledger_file.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"
#include "tests/app/program_fixture.h"
#include "tests/platform/faulty_file_operations.h"
#include "tests/platform/kernel_test_support.h"

namespace program_test {
namespace {

using kernel_test::FaultyFileOperations;
using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The ledger's change that the saves write: a new opening balance.
constexpr double kNewBalance = 4321.0;

// What the saves start from: the ledger work/KOTI.SDO, changed; optionally
// a second name of it (so that it is saved in place), and other files the
// saves replace.
struct Start {
  bool otherName = false;
  std::vector<std::pair<std::string, std::string>> files;  // name in work/, contents
};

struct SavePath {
  const char* name;
  Start start;
  // The steps, without faults, up to the moment before the save.
  std::vector<Step> before;
  // The input that saves, given with the faults in force.
  Step save;
  const char* target;  // the file the save writes, in work/
  // Tells the file's bytes once saved; made while the program runs, just
  // before the save.
  std::function<std::function<bool(const Bytes&)>()> saved;
  // The texts of which a failure shows one; none: a box of the system's
  // error texts, whichever the fault chose.
  std::vector<std::string> messages;
};

// Bytes that the save must write exactly.
std::function<std::function<bool(const Bytes&)>()> Exactly(std::function<Bytes()> expected) {
  return [expected] { return [bytes = expected()](const Bytes& now) { return now == bytes; }; };
}

Bytes ChangedLedgerFile() {
  saldora::Ledger changed = SmallLedger();
  changed.totals.openingBalance = kNewBalance;
  return saldora::EncodeLedgerFile(changed);
}

const std::vector<std::string> kLedgerMessages = {"Ei voi luoda:", "Ei voi kirjoittaa:"};

class SaveFaults : public ProgramTest {
 protected:
  // One run of a save with the faults in force from the input that saves
  // until the program has shown what came of it. True when it saved.
  bool RunOnce(const SavePath& save, FaultyFileOperations& faults, const std::string& fault) {
    SCOPED_TRACE(std::string(save.name) + ", " + fault);
    // The file dialogs move the current folder; each run starts from the
    // test's.
    platform::SetCurrentDir(PathOf("").c_str());
    fs::remove_all(PathOf("work"));
    fs::remove_all(StateFolder());
    fs::create_directory(PathOf("work"));
    const std::string koti = WriteLedger("work/KOTI.SDO", SmallLedger());
    if (save.start.otherName) fs::create_hard_link(koti, PathOf("toinen.SDO"));
    for (const auto& [name, contents] : save.start.files) {
      std::ofstream(PathOf("work/" + name), std::ios::binary) << contents;
    }
    const std::string target = PathOf(std::string("work/") + save.target);
    const Bytes old = ReadBytes(target);
    const std::vector<std::string> namesBefore = Names(PathOf("work"));

    std::vector<Step> steps = {[](HeadlessDriver&) {
      state::TheLedger().totals.openingBalance = kNewBalance;
      state::MarkLedgerDirty();
    }};
    steps.insert(steps.end(), save.before.begin(), save.before.end());
    std::optional<platform::ScopedFileOperations> installed;
    std::function<bool(const Bytes&)> isNew;
    steps.push_back([&](HeadlessDriver& d) {
      isNew = save.saved();
      installed.emplace(faults);
      save.save(d);
    });
    std::string shown;
    bool told = false;
    steps.push_back([&](HeadlessDriver& d) {
      installed.reset();
      shown = Screen();
      told = platform::GetActiveWindow() != Main();
      if (told) d.Key(platform::VK_RETURN);
    });
    steps.push_back(CloseUnchanged());
    Run("work/KOTI.SDO", steps);
    installed.reset();

    const Bytes now = ReadBytes(target);
    const bool saved = isNew && isNew(now);
    if (saved) {
      EXPECT_FALSE(told) << "saved, and yet a message:\n" << shown;
    } else {
      EXPECT_EQ(now, old) << "neither the old file nor the new one";
      EXPECT_TRUE(told) << "not saved, and not told";
      bool known = save.messages.empty();
      for (const std::string& message : save.messages) known = known || Shows(shown, message);
      EXPECT_TRUE(known) << shown;
    }
    std::vector<std::string> expected = namesBefore;
    if (saved && std::find(expected.begin(), expected.end(), save.target) == expected.end()) {
      expected.push_back(save.target);
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(Names(PathOf("work")), expected) << "a file left beside the ledger";
    // A save in place keeps the old bytes in the state folder only while it
    // writes, unless their removal is what failed; the recovery copy goes
    // with the save or stays for the change.
    const fs::path stateFolder = fs::path(StateFolder()) / "saldora";
    if (fs::exists(stateFolder)) {
      for (const std::string& name : Names(stateFolder.string())) {
        if (name.ends_with(".recovery")) continue;
        EXPECT_EQ(faults.Met(), FaultyFileOperations::kUnlink) << name << " left in the state folder";
      }
    }
    if (save.start.otherName) {
      EXPECT_EQ(ReadBytes(PathOf("toinen.SDO")), ReadBytes(koti)) << "the other name sees another file";
      fs::remove(PathOf("toinen.SDO"));
    }
    return saved;
  }
};

Step TalletaKey() { return Press(platform::VK_F2, true, false, true); }

TEST_F(SaveFaults, EverySaveKeepsTheOldFileOrWritesTheNewOneWholeAndSaysWhich) {
  saldora::Ledger other = SmallLedger();
  other.totals.year = 93;
  const Bytes otherBytes = saldora::EncodeLedgerFile(other);
  const std::string muu(otherBytes.begin(), otherBytes.end());
  const auto viewText = [] {
    const std::string text = app::CurrentViewFileText(state::mainWindow.instance, false);
    return Bytes(text.begin(), text.end());
  };
  // A PDF tells the moment it was made; what counts is that it is whole.
  const auto wholePdf = [] {
    return [](const Bytes& now) {
      const std::string text(now.begin(), now.end());
      return text.starts_with("%PDF-") && text.find("%%EOF", text.size() > 8 ? text.size() - 8 : 0) != text.npos;
    };
  };
  // No printer answers: the print dialog offers the PDF beside the ledger.
  kernel_test::EnvironmentGuard noPrintSystem("CUPS_SERVER", PathOf("no-print-system").c_str());
  const std::vector<SavePath> saves = {
      {"Talleta", {}, {}, TalletaKey(), "KOTI.SDO", Exactly(ChangedLedgerFile), kLedgerMessages},
      {"Talleta in place", {true, {}}, {}, TalletaKey(), "KOTI.SDO", Exactly(ChangedLedgerFile), kLedgerMessages},
      // The questions are answered with the faults in force.
      {"save-as over another file", {false, {{"MUU.SDO", muu}}}, {Alt(platform::VK_F2), TypeName("work/MUU")},
       Alt('K'), "MUU.SDO", Exactly(ChangedLedgerFile), kLedgerMessages},
      {"the view to a text file over an older one", {false, {{"KOTI.TXT", "vanha\n"}}},
       {Press(platform::VK_F7, true), Press(platform::VK_RETURN)}, Press('K'), "KOTI.TXT", Exactly(viewText), {}},
      // Ctrl+Alt+Shift+F2; the message of no printer, OK on the PDF file.
      {"the view to a PDF over an older one", {false, {{"KOTI.PDF", "vanha\n"}}},
       {Press(platform::VK_F2, true, true, true), Press(platform::VK_RETURN), Press(platform::VK_RETURN)},
       Press('K', false, false, true), "KOTI.PDF", wholePdf, {}},
  };
  for (const SavePath& save : saves) {
    int failed = 0;
    const int runs = kernel_test::ForEachSingleFault([&](FaultyFileOperations& faults, const std::string& fault) {
      if (!RunOnce(save, faults, fault)) ++failed;
    });
    // Most single faults fail the save; some (the folder's flush after the
    // rename, the removal of a copy) come after the file is safe.
    EXPECT_GT(failed, 3) << save.name;
    EXPECT_GT(runs, failed) << save.name;
  }
}

// The settings files: the program's placement by USAVEDESK as it ends, and
// WIN.INI by the platform's profile calls. Failures there are not told;
// the file holds each key's old value or its new one, and nothing else of
// it changes.
TEST_F(SaveFaults, EverySettingsWriteKeepsTheOldFileOrWritesTheNewOne) {
  // "Talleta näyttö" turned on: USAVEDESK writes the flag, then the place,
  // each a write of its own that may fail alone.
  const std::string oldDesk = "[Saldora]\nSaveSettings=0\nWindow=5 6 700 500 0\n";
  const std::string flagOnly = "[Saldora]\nSaveSettings=1\nWindow=5 6 700 500 0\n";
  std::string newDesk;
  FaultyFileOperations none;
  const auto closeWithSaveDesktop = [&](FaultyFileOperations& faults) {
    WriteSettings("SALDOWIN.INI", oldDesk);
    std::optional<platform::ScopedFileOperations> installed;
    Run("", {[](HeadlessDriver&) { state::mainWindow.saveDesktop = true; },
             [&](HeadlessDriver& d) {
               installed.emplace(faults);
               d.Key(platform::VK_F4, false, false, true);
             }});
    installed.reset();
    std::ifstream in(SettingsPath("SALDOWIN.INI"), std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  newDesk = closeWithSaveDesktop(none);
  ASSERT_NE(newDesk.find("SaveSettings=1"), std::string::npos);
  ASSERT_EQ(newDesk.find("5 6 700 500"), std::string::npos);
  const int deskRuns = kernel_test::ForEachSingleFault([&](FaultyFileOperations& faults, const std::string& fault) {
    SCOPED_TRACE("SALDOWIN.INI, " + fault);
    const std::string now = closeWithSaveDesktop(faults);
    const std::string placeOnly = oldDesk.substr(0, oldDesk.find("Window=")) + newDesk.substr(newDesk.find("Window="));
    EXPECT_TRUE(now == oldDesk || now == flagOnly || now == placeOnly || now == newDesk) << now;
    EXPECT_EQ(Names(SettingsPath("")), (std::vector<std::string>{"SALDOWIN.INI"}));
  });
  EXPECT_GT(deskRuns, 10);

  const std::string oldWin = "; the user's own\r\n[intl]\r\niDate=1\r\nsDate=.\r\n[other]\r\nkey=x\r\n";
  const std::string newWin = "; the user's own\r\n[intl]\r\niDate=1\r\nsDate=-\r\n[other]\r\nkey=x\r\n";
  const int winRuns = kernel_test::ForEachSingleFault([&](FaultyFileOperations& faults, const std::string& fault) {
    SCOPED_TRACE("WIN.INI, " + fault);
    fs::remove(SettingsPath("SALDOWIN.INI"));
    WriteSettings("WIN.INI", oldWin);
    bool written = false;
    {
      platform::ScopedFileOperations installed(faults);
      written = platform::WriteProfileString("intl", "sDate", "-") != 0;
    }
    std::ifstream in(SettingsPath("WIN.INI"), std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(now, written ? newWin : oldWin);
    EXPECT_EQ(Names(SettingsPath("")), (std::vector<std::string>{"WIN.INI"}));
  });
  EXPECT_GT(winRuns, 5);
}

}  // namespace
}  // namespace program_test
