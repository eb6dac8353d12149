// Fuzzes what a person types into the fields of the dialogs that build a
// ledger: the whole program runs under the headless driver on a small
// ledger, the first byte opens the entry, account-names or settings dialog,
// and every further byte is a character typed or one of a few keys (Tab,
// Enter, Esc, the arrows, an Alt+letter). Nothing may crash, and the ledger
// the dialogs leave must keep its tables within their limits, its texts
// terminated, its accounts named by its transactions and its sums those of
// its transactions.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/sandbox_file_operations.h"
#include "tests/support/temporary_folder.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace {

namespace fs = std::filesystem;
using platform::HeadlessDriver;

constexpr platform::DOSDATETIME kToday{1992, 3, 14, 12, 0, 0};

saldora::Ledger SmallLedger() {
  using namespace saldora::testing;
  saldora::Ledger ledger = MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, saldora::kIncomeAccount, "Palkka");
  AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  AddTransaction(ledger, Transaction("15.1.92", "Palkka tammikuu", 9850.0, 0));
  AddTransaction(ledger, Transaction("18.1.92", "Prisma", 421.4, 1));
  AddTransaction(ledger, Transaction("3.2.92", "Alepa", 99.95, 1));
  saldora::RecomputeTotals(ledger);
  return ledger;
}

// The run's folder: the ledger file, the settings, the state folder and the
// locks, which the program would otherwise write in the user's home.
struct Workspace {
  Workspace() {
    if (!folder.ok()) std::abort();
    ledgerPath = folder.PathOf("fuzz.SDO");
    ledgerBytes = saldora::EncodeLedgerFile(SmallLedger());
    fs::create_directory(folder.path() / "settings");
    setenv("XDG_STATE_HOME", folder.PathOf("state").c_str(), 1);
    fs::create_directory(folder.path() / "runtime");
    setenv("XDG_RUNTIME_DIR", folder.PathOf("runtime").c_str(), 1);
    // No print job of random input reaches a real printer: the print system
    // is one that is not there.
    setenv("CUPS_SERVER", folder.PathOf("no-print-system").c_str(), 1);
  }
  test_support::TemporaryFolder folder{"dialog_fields_fuzzer"};
  std::string ledgerPath;
  std::vector<uint8_t> ledgerBytes;
};

Workspace& TheWorkspace() {
  static Workspace workspace;
  return workspace;
}

// The keys that a byte below 16 stands for; 15 is Alt with the next byte's
// letter.
struct Key {
  platform::WORD key;
  bool shift;
};
constexpr Key kKeys[] = {
    {platform::VK_TAB, false},   {platform::VK_TAB, true},    {platform::VK_RETURN, false},
    {platform::VK_ESCAPE, false}, {platform::VK_BACK, false},  {platform::VK_DELETE, false},
    {platform::VK_LEFT, false},  {platform::VK_RIGHT, false}, {platform::VK_UP, false},
    {platform::VK_DOWN, false},  {platform::VK_HOME, false},  {platform::VK_END, true},
    {platform::VK_SPACE, false}, {platform::VK_PRIOR, false}, {platform::VK_NEXT, false},
};
constexpr uint8_t kAltByte = 15;
static_assert(sizeof kKeys / sizeof kKeys[0] == kAltByte);

constexpr platform::WORD kDialogKeys[] = {platform::VK_F4, platform::VK_F5, platform::VK_F8};

void Type(HeadlessDriver& d, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = data[i];
    if (byte == kAltByte && i + 1 < size) {
      const uint8_t letter = data[++i];
      d.Key(static_cast<platform::WORD>('A' + letter % 26), false, false, true);
    } else if (byte < kAltByte) {
      d.Key(kKeys[byte].key, kKeys[byte].shift);
    } else {
      d.Type(std::string(1, static_cast<char>(byte)));
    }
  }
}

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

void CheckLedger(const saldora::Ledger& ledger) {
  if (ledger.transactionCount < 0 || ledger.transactionCount > saldora::MAX_TRANSACTIONS) std::abort();
  if (ledger.deletedCount < 0 || ledger.deletedCount > saldora::MAX_TRANSACTIONS) std::abort();
  if (ledger.accountCount < 0 || ledger.accountCount > saldora::MAX_ACCOUNTS) std::abort();
  for (int i = 0; i < ledger.accountCount; ++i) {
    const saldora::AccountRecord& account = ledger.accounts[static_cast<std::size_t>(i)];
    if (!Terminated(account.name, sizeof account.name)) std::abort();
  }
  for (int i = 0; i < ledger.transactionCount; ++i) {
    const saldora::TransactionRecord& record = ledger.transactions[static_cast<std::size_t>(i)];
    if (!Terminated(record.description, sizeof record.description)) std::abort();
    if (record.account < 0 || record.account >= ledger.accountCount) std::abort();
  }
  // The runners recompute when a dialog closes; what they left must be the
  // sums of the transactions.
  const std::vector<uint8_t> left = saldora::EncodeLedgerFile(ledger);
  saldora::Ledger recomputed = saldora::testing::MakeLedger();
  if (saldora::DecodeLedgerFile(left, recomputed) != saldora::LoadResult::kLoaded) std::abort();
  saldora::RecomputeTotals(recomputed);
  if (saldora::EncodeLedgerFile(recomputed) != left) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 512) return 0;
  Workspace& workspace = TheWorkspace();
  std::error_code ignored;
  fs::remove_all(workspace.folder.path() / "state", ignored);
  // Each run starts on the same ledger, whatever an earlier one saved.
  std::ofstream(workspace.ledgerPath, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(workspace.ledgerBytes.data()),
             static_cast<std::streamsize>(workspace.ledgerBytes.size()));
  // Past the dialogs the bytes reach the menus and the file dialogs, which
  // move the current folder and make files of typed names: the run stays
  // in its folder, and the fuzzer's own folder is current again after it.
  const std::string start = platform::GetCurrentDir();
  platform::SetCurrentDir(workspace.folder.path().c_str());
  test_support::SandboxFileOperations sandbox(workspace.folder.path());
  platform::ScopedFileOperations sandboxed(sandbox);

  HeadlessDriver driver(100, 40);
  driver.FixClock(kToday);
  driver.UseSettingsFolder(workspace.folder.PathOf("settings"));
  driver.Then([&](HeadlessDriver& d) {
    d.Key(kDialogKeys[data[0] % 3]);
    Type(d, data + 1, size - 1);
  });
  // Whatever dialog is still open ends as its Cancel, and the runner does
  // its work after it; the ledger is then what the dialogs made of it.
  bool checked = false;
  driver.Then([&](HeadlessDriver& d) {
    for (int i = 0; i < 4; ++i) d.Key(platform::VK_ESCAPE);
  });
  driver.Then([&](HeadlessDriver&) {
    if (state::mainWindow.data != nullptr) CheckLedger(state::TheLedger());
    checked = true;
  });
  const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
  app::RunProgram(instance, false, workspace.ledgerPath.c_str(), platform::SW_SHOWNORMAL);
  platform::DestroyModuleInstance(instance);
  (void)checked;
  platform::SetCurrentDir(start.c_str());
  return 0;
}
