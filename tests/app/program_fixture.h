// The program under the headless driver: a screen of a terminal's size, a
// fixed clock, a temporary settings folder and current folder, ledger files
// written there, and a run of the program with a person's steps.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/program.h"
#include "ledger/ledger_file.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/screen_text.h"
#include "tests/support/temporary_folder.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace program_test {

namespace fs = std::filesystem;
using platform::HeadlessDriver;
using Step = std::function<void(HeadlessDriver&)>;

// 1992, Saturday 14 March, noon: the month report starts on March.
inline constexpr platform::DOSDATETIME kToday{1992, 3, 14, 12, 0, 0};

// A small ledger of 1992: two accounts of each kind, five transactions, one
// deleted one.
inline saldora::Ledger SmallLedger() {
  using namespace saldora::testing;
  saldora::Ledger ledger = MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, saldora::kIncomeAccount, "Palkka");
  AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  AddAccount(ledger, saldora::kExpenseAccount, "Vuokra");
  AddTransaction(ledger, Transaction("5.1.92", "Vuokra tammikuu", 3450.0, 2));
  AddTransaction(ledger, Transaction("15.1.92", "Palkka tammikuu", 9850.0, 0));
  AddTransaction(ledger, Transaction("18.1.92", "Prisma", 421.4, 1));
  AddTransaction(ledger, Transaction("3.2.92", "Alepa", 99.95, 1));
  AddTransaction(ledger, Transaction("15.2.92", "Palkka helmikuu", 9850.0, 0));
  ledger.deletedTransactions[0] = Transaction("2.2.92", "Virhe", 1.0, 1);
  ledger.deletedCount = 1;
  return ledger;
}

class ProgramTest : public ::testing::Test {
 protected:
  explicit ProgramTest(int columns = 110, int rows = 42) : driver(columns, rows) { SetUpFolders(); }
  // On a screen of pixels, which the caller keeps for the test's length.
  ProgramTest(platform::Surface& surface, const platform::Look& look) : driver(surface, look) { SetUpFolders(); }
  ~ProgramTest() override { platform::SetCurrentDir(start_.c_str()); }

 private:
  void SetUpFolders() {
    EXPECT_TRUE(folder_.ok()) << folder_.why();
    fs::create_directory(folder_.path() / "settings");
    driver.FixClock(kToday);
    driver.UseSettingsFolder((folder_.path() / "settings").string());
    start_ = platform::GetCurrentDir();
    platform::SetCurrentDir(folder_.path().c_str());
  }

 protected:

  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
  std::string SettingsPath(const std::string& name) const { return (folder_.path() / "settings" / name).string(); }

  // Writes the ledger as a file of the folder; returns its full path.
  std::string WriteLedger(const std::string& name, const saldora::Ledger& ledger) {
    const std::vector<uint8_t> bytes = saldora::EncodeLedgerFile(ledger);
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return PathOf(name);
  }

  void WriteSettings(const std::string& name, const std::string& text) {
    std::ofstream(SettingsPath(name), std::ios::trunc) << text;
  }

  // Runs the program with the steps. It ends when they run out (then
  // EndedWaitingIn tells where it waited) or when it quits by itself.
  int Run(const std::string& commandLine, std::vector<Step> steps, bool otherInstance = false) {
    for (Step& step : steps) driver.Then(std::move(step));
    instance_ = platform::CreateModuleInstance(&saldora::kResources);
    const int exitCode = app::RunProgram(instance_, otherInstance, commandLine.c_str(), platform::SW_SHOWNORMAL);
    platform::DestroyModuleInstance(instance_);
    return exitCode;
  }

  // The screen as one text, a line per row, trailing blanks dropped.
  std::string Screen() const { return test_support::ScreenText(driver); }

  static std::string Caption(platform::HWND window) {
    char text[100] = {};
    platform::GetWindowText(window, text, sizeof text);
    return text;
  }

  static platform::HWND Main() { return state::mainWindow.handle; }

 private:
  // Made before the driver and removed after it: the windows that the
  // driver destroys at its end still write their settings there.
  test_support::TemporaryFolder folder_{"saldora-program"};

 protected:
  HeadlessDriver driver;

 private:
  std::string start_;
  platform::HINSTANCE instance_;
};

// A step that checks something while the program waits.
inline Step Check(std::function<void()> check) {
  return [check = std::move(check)](HeadlessDriver&) { check(); };
}

inline std::string ActiveCaption() {
  char text[100] = {};
  platform::GetWindowText(platform::GetActiveWindow(), text, sizeof text);
  return text;
}

inline Step Press(platform::WORD key, bool shift = false, bool control = false, bool alt = false) {
  return [=](HeadlessDriver& d) { d.Key(key, shift, control, alt); };
}
inline Step Alt(platform::WORD key) { return Press(key, false, false, true); }

// The name field of a file dialog by its mnemonic, a name, Enter.
inline Step TypeName(const std::string& name) {
  return [name](HeadlessDriver& d) {
    d.Key('N', false, false, true);
    d.Type(name);
    d.Key(platform::VK_RETURN);
  };
}

// The last step of a run that more runs follow in the same test. A run
// whose steps run out leaves its main window on the screen, answering the
// next run's messages with that run's state; so the program closes as a
// person closes it. Only the main window waiting can close.
inline Step CloseUnchanged() {
  return [](HeadlessDriver& d) {
    state::mainWindow.ledgerDirty = false;
    d.Key(platform::VK_F4, false, false, true);
  };
}

// The ledger a file holds; a file that does not load gives an empty one
// with year -1, which no test expects.
inline saldora::Ledger ReadLedger(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  if (saldora::DecodeLedgerFile(bytes, ledger) != saldora::LoadResult::kLoaded) ledger.totals.year = -1;
  return ledger;
}

// A change as a dialog makes it: the ledger in place, and the flag.
inline void ChangeOpeningBalance(double balance) {
  state::TheLedger().totals.openingBalance = balance;
  state::mainWindow.ledgerDirty = true;
}

inline bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

// The state flags of a menu item of the main menu (MF_GRAYED, MF_CHECKED).
inline platform::UINT ItemState(platform::UINT command) {
  return platform::GetMenuState(state::mainWindow.mainMenu, command, platform::MF_BYCOMMAND);
}
inline bool Grayed(platform::UINT command) { return (ItemState(command) & platform::MF_GRAYED) != 0; }
inline bool Checked(platform::UINT command) { return (ItemState(command) & platform::MF_CHECKED) != 0; }

}  // namespace program_test
