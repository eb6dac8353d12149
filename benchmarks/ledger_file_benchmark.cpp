// Loading and saving a full ledger: 1337 transactions, 1337 deleted ones and
// 30 accounts, the largest file the program writes through its dialogs. In
// memory (the codec alone) and through the file system (with the fsync that
// the atomic save costs).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/platform_ledger_file_system.h"
#include "benchmarks/full_ledger.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "supportlib/sdrlib11.h"

namespace {

using saldora::Ledger;

// Every table full: the largest file there is.
Ledger FullLedger() { return benchmarks::FullLedger(true); }

// A folder of its own for the file benchmarks, removed at the end.
class ScratchFolder {
 public:
  // mkdtemp writes the folder's real name over the X's, so it needs a string it may change. If it
  // fails, path_ stays empty, which ok() reports and the destructor takes as nothing to remove.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ledger_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  // A copy would remove the folder while the other object still uses it.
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
  // The rate counts one whole file per iteration. This extra encoding, made only for its size,
  // runs after the timed loop.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(saldora::EncodeLedgerFile(ledger).size()));
}
BENCHMARK(BM_EncodeLedgerFile);

void BM_DecodeLedgerFile(benchmark::State& state) {
  const auto bytes = saldora::EncodeLedgerFile(FullLedger());
  // Only the first iteration decodes into an empty ledger; the later ones decode into the one
  // filled before.
  Ledger ledger(saldora::LedgerCalendar{&UGETYDAY, &UGETMONTH});
  for (auto _ : state) {
    if (saldora::DecodeLedgerFile(bytes, ledger) != saldora::LoadResult::kLoaded) {
      state.SkipWithError("the full ledger did not load");
      // SkipWithError marks the run as failed but does not leave the loop, so the break has to.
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
    // ok() is asked first: with no folder, File() would give "/1992.SDO", a file in the root. The
    // first iteration makes the file and the later ones replace it, so nearly all of them measure
    // a replacement.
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
  // The file is written once, before the timing starts, so the loop measures loading alone. As it
  // has just been written, the system normally serves the reads from its cache, not from the disk.
  if (!folder.ok() ||
      saldora::SaveLedgerFile(files, folder.File(), ledger).result != saldora::SaveResult::kSaved) {
    state.SkipWithError("the file could not be written");
    return;
  }
  for (auto _ : state) {
    // Loads into the same ledger that was saved, so its tables are already full when each load
    // begins.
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
