// Loading and saving a full ledger: 1337 transactions, 1337 deleted ones and
// 30 accounts, the largest file the program writes through its dialogs. In
// memory (the codec alone) and through the file system (with the fsync that
// the atomic save costs).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/platform_ledger_file_system.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "supportlib/sdrlib11.h"

namespace {

using saldora::Ledger;

saldora::TransactionRecord RandomTransaction(std::mt19937& random, int32_t firstDay) {
  saldora::TransactionRecord record{};
  record.date = firstDay + static_cast<int32_t>(random() % 366) * 86400;
  std::snprintf(record.description, saldora::kDescriptionSize, "Tapahtuma %u",
                static_cast<unsigned>(random() % 5000));
  record.amount = static_cast<double>(random() % 100000) / 100.0;
  record.account = static_cast<int16_t>(random() % saldora::MAX_ACCOUNTS);
  return record;
}

Ledger FullLedger() {
  Ledger ledger(saldora::LedgerCalendar{&UGETYDAY, &UGETMONTH});
  ledger.totals.year = 92;
  for (int a = 0; a < saldora::MAX_ACCOUNTS; ++a) {
    saldora::AppendAccount(ledger);
    ledger.accounts[a].kind = static_cast<int16_t>(a % 3 == 0 ? 0 : 1);
    std::snprintf(ledger.accounts[a].name, saldora::kAccountNameSize, "Tili %d", a + 1);
  }
  std::mt19937 random(1992);
  const int32_t firstDay = USTRINGTOLONGDATE("1.1.92", 1, ".", 92);
  for (int i = 0; i < saldora::MAX_TRANSACTIONS; ++i) {
    saldora::AppendTransaction(ledger);
    ledger.transactions[i] = RandomTransaction(random, firstDay);
  }
  ledger.deletedTransactions.assign(saldora::MAX_TRANSACTIONS, {});
  for (auto& record : ledger.deletedTransactions) record = RandomTransaction(random, firstDay);
  ledger.deletedCount = saldora::MAX_TRANSACTIONS;
  saldora::RecomputeTotals(ledger);
  return ledger;
}

// A folder of its own for the file benchmarks, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ledger_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File() const { return path_ + "/1992.SDO"; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

void BM_EncodeLedgerFile(benchmark::State& state) {
  const Ledger ledger = FullLedger();
  for (auto _ : state) {
    auto bytes = saldora::EncodeLedgerFile(ledger);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(saldora::EncodeLedgerFile(ledger).size()));
}
BENCHMARK(BM_EncodeLedgerFile);

void BM_DecodeLedgerFile(benchmark::State& state) {
  const auto bytes = saldora::EncodeLedgerFile(FullLedger());
  Ledger ledger(saldora::LedgerCalendar{&UGETYDAY, &UGETMONTH});
  for (auto _ : state) {
    if (saldora::DecodeLedgerFile(bytes, ledger) != saldora::LoadResult::kLoaded) {
      state.SkipWithError("the full ledger did not load");
      break;
    }
    benchmark::DoNotOptimize(ledger.transactions.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeLedgerFile);

void BM_SaveLedgerFile(benchmark::State& state) {
  ScratchFolder folder;
  const Ledger ledger = FullLedger();
  app::PlatformLedgerFileSystem files;
  for (auto _ : state) {
    if (!folder.ok() || saldora::SaveLedgerFile(files, folder.File(), ledger).result !=
                            saldora::SaveResult::kSaved) {
      state.SkipWithError("the save failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveLedgerFile)->Unit(benchmark::kMillisecond);

void BM_LoadLedgerFile(benchmark::State& state) {
  ScratchFolder folder;
  app::PlatformLedgerFileSystem files;
  Ledger ledger = FullLedger();
  if (!folder.ok() ||
      saldora::SaveLedgerFile(files, folder.File(), ledger).result != saldora::SaveResult::kSaved) {
    state.SkipWithError("the file could not be written");
    return;
  }
  for (auto _ : state) {
    if (saldora::LoadLedgerFile(files, folder.File(), ledger).result !=
        saldora::LoadResult::kLoaded) {
      state.SkipWithError("the load failed");
      break;
    }
    benchmark::DoNotOptimize(ledger.transactions.data());
  }
}
BENCHMARK(BM_LoadLedgerFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
