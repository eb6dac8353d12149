// What the tests of the ledger file's commands share: the program over the
// test module's resources, a visible owner window, the error reports kept
// for the tests to read, a temporary current folder, and small ledgers.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filedlg/setup.h"
#include "ledger/ledger_file.h"
#include "platform/file.h"
#include "platform/resource.h"
#include "platform/resource_data.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"
#include "tests/filedlg/error_recorder.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/screen_text.h"
#include "tests/support/temporary_folder.h"

namespace app_test {

extern const platform::ResourceModule kResources;

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using filedlg::testing_support::ErrorReport;
using filedlg::testing_support::RecordError;
using filedlg::testing_support::Reports;

// The program as the commands see it: its instance and name in the program
// state, its error reporting handed to the file dialogs' setup, and its
// main window.
class Program {
 public:
  explicit Program(bool visible = true) {
    Reports().clear();
    instance_ = platform::CreateModuleInstance(&kResources);
    state::mainWindow.instance = instance_;
    platform::LoadString(instance_, 101, state::mainWindow.programName, sizeof state::mainWindow.programName);
    filedlg::SetupFileDialogs({RecordError, nullptr});
    platform::WNDCLASS main;
    main.lpfnWndProc = platform::DefWindowProc;
    main.lpszClassName = "Main";
    platform::RegisterClass(&main);
    owner_ = platform::CreateWindow("Main", "Saldora",
                                    platform::WS_OVERLAPPEDWINDOW | (visible ? platform::WS_VISIBLE : 0),
                                    0, 0, 80 * 8, 24 * 16, nullptr, nullptr, instance_, nullptr);
  }
  ~Program() {
    filedlg::SetupFileDialogs({});
    state::ResetMainWindowState();
    platform::DestroyModuleInstance(instance_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::HWND owner() const { return owner_; }

 private:
  platform::HINSTANCE instance_;
  platform::HWND owner_;
};

// A fresh folder that is the current directory while a test runs.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    EXPECT_TRUE(folder_.ok()) << folder_.why();
    start_ = platform::GetCurrentDir();
    platform::SetCurrentDir(folder_.path().c_str());
  }
  ~TemporaryFolder() { platform::SetCurrentDir(start_.c_str()); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const fs::path& path() const { return folder_.path(); }
  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  test_support::TemporaryFolder folder_{"saldora-app"};
  std::string start_;
};

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline unsigned ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// A small ledger of 1992 with stale bytes after a NUL and stored sums that
// the transactions would not give, so that only a byte-exact load and save
// reproduce it.
inline saldora::Ledger FixtureLedger() {
  using namespace saldora;
  using namespace saldora::testing;
  Ledger ledger = MakeLedger();
  ledger.totals.year = 92;
  ledger.totals.openingBalance = 1234.5;
  ledger.totals.totalIncome = 777.0;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, "Ruoka");
  std::memcpy(ledger.accounts[1].name, "Ruoka\0ostokset!!", 17);
  AddTransaction(ledger, Transaction("15.1.92", "Palkka", 9000.0, 0));
  AddTransaction(ledger, Transaction("20.3.92", "Kauppa", 250.75, 1));
  AddTransaction(ledger, Transaction("31.12.92", "Kinkku", 80.0, 1));
  std::memcpy(ledger.transactions[1].description, "Kauppa\0Kauppahalli ja tori", 27);
  ledger.deletedTransactions[0] = Transaction("2.2.92", "Virhe", 1.0, 1);
  ledger.deletedCount = 1;
  return ledger;
}

inline std::string Screen(const std::vector<std::string>& lines) { return test_support::ScreenText(lines); }

}  // namespace app_test
