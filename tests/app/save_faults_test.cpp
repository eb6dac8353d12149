// Every single fault of every save: each file call of a save fails in turn
// (and each write falls short, and meets a full disk), until a run meets no
// fault. After each run the file holds its old bytes or the new ones whole,
// the program said which (its message on a failure, nothing on success),
// and no temporary file is left beside the file.
//
// A save is one row of the table: how the run gets to the moment before the
// save, the input that saves, and the file it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"
#include "tests/app/program_fixture.h"
#include "tests/platform/faulty_file_operations.h"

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

struct LedgerSave {
  const char* name;
  // Before the run: the files of the folder besides KOTI.SDO.
  bool otherName;  // KOTI.SDO has a second name, so it is saved in place
  bool muuExists;  // MUU.SDO exists (a save-as replaces it)
  // The steps up to the moment before the save: the ledger changed.
  std::vector<Step> before;
  // The input that saves, given with the faults in force.
  Step save;
  const char* target;  // the file the save writes
};

class SaveFaults : public ProgramTest {
 protected:
  // One run of a save with the faults in force from the input that saves
  // until the program has shown what came of it.
  // True when it saved.
  bool RunOnce(const LedgerSave& save, FaultyFileOperations& faults, const std::string& fault) {
    SCOPED_TRACE(std::string(save.name) + ", " + fault);
    fs::remove_all(PathOf("work"));
    fs::remove_all(StateFolder());
    fs::create_directory(PathOf("work"));
    const std::string koti = WriteLedger("work/KOTI.SDO", SmallLedger());
    if (save.otherName) fs::create_hard_link(koti, PathOf("toinen.SDO"));
    saldora::Ledger muu = SmallLedger();
    muu.totals.year = 93;
    if (save.muuExists) WriteLedger("work/MUU.SDO", muu);
    const std::string target = PathOf(std::string("work/") + save.target);
    const Bytes old = ReadBytes(target);
    saldora::Ledger changed = SmallLedger();
    changed.totals.openingBalance = kNewBalance;
    const Bytes fresh = saldora::EncodeLedgerFile(changed);
    const std::vector<std::string> namesBefore = Names(PathOf("work"));

    std::vector<Step> steps = {[](HeadlessDriver&) {
      state::TheLedger().totals.openingBalance = kNewBalance;
      state::MarkLedgerDirty();
    }};
    steps.insert(steps.end(), save.before.begin(), save.before.end());
    std::optional<platform::ScopedFileOperations> installed;
    steps.push_back([&](HeadlessDriver& d) {
      installed.emplace(faults);
      save.save(d);
    });
    std::string shown;
    bool saved = false;
    steps.push_back([&](HeadlessDriver& d) {
      installed.reset();
      shown = Screen();
      saved = !state::mainWindow.ledgerDirty;
      if (!saved) d.Key(platform::VK_RETURN);
    });
    steps.push_back(CloseUnchanged());
    Run("work/KOTI.SDO", steps);
    installed.reset();

    const Bytes now = ReadBytes(target);
    if (saved) {
      EXPECT_EQ(now, fresh) << "saved, but the file does not hold the new ledger";
      EXPECT_FALSE(Shows(shown, "Ei voi")) << shown;
    } else {
      EXPECT_EQ(now, old) << "not saved, but the old file is not as it was";
      EXPECT_TRUE(Shows(shown, "Ei voi luoda:") || Shows(shown, "Ei voi kirjoittaa:")) << shown;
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
    if (save.otherName) {
      EXPECT_EQ(ReadBytes(PathOf("toinen.SDO")), now) << "the other name sees another file";
      fs::remove(PathOf("toinen.SDO"));
    }
    return saved;
  }
};

Step TalletaKey() { return Press(platform::VK_F2, true, false, true); }

TEST_F(SaveFaults, EverySaveOfTheLedgerKeepsTheOldFileOrWritesTheNewOneWhole) {
  const std::vector<LedgerSave> saves = {
      {"Talleta", false, false, {}, TalletaKey(), "KOTI.SDO"},
      {"Talleta in place", true, false, {}, TalletaKey(), "KOTI.SDO"},
      // The question 730 is answered with the faults in force.
      {"save-as over another file", false, true, {Alt(platform::VK_F2), TypeName("work/MUU")}, Alt('K'), "MUU.SDO"},
  };
  for (const LedgerSave& save : saves) {
    int failed = 0;
    const int runs = kernel_test::ForEachSingleFault([&](FaultyFileOperations& faults, const std::string& fault) {
      if (!RunOnce(save, faults, fault)) ++failed;
    });
    // Most single faults fail the save; some (the folder's flush after the
    // rename, the removal of a copy) come after the file is safe.
    EXPECT_GT(failed, 10) << save.name;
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
