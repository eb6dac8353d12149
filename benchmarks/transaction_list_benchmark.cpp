// Filling the transaction list with a full ledger: formatting the lines
// alone, and the whole fill of the program's list box on the headless
// screen with the redrawing rule of the first page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/program.h"
#include "app/transaction_list.h"
#include "benchmarks/full_ledger.h"
#include "ledger/ledger_file.h"
#include "platform/headless.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "state/date_settings.h"
#include "state/main_window_state.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace {

constexpr const char* kLineFormat = "%3d  %-9s %-34s %12.2f%s %-17s";

void BM_FormatAllLines(benchmark::State& state) {
  const saldora::Ledger ledger = benchmarks::FullLedger();
  const state::DateSettings dates{1, {'.'}};
  for (auto _ : state) {
    for (int16_t i = 0; i < ledger.transactionCount; ++i) {
      benchmark::DoNotOptimize(app::FormatTransactionLine(ledger, i, kLineFormat, dates));
    }
  }
  state.SetItemsProcessed(state.iterations() * ledger.transactionCount);
}
BENCHMARK(BM_FormatAllLines);

// The program started on a full ledger; each iteration refills its list.
void BM_FillTransactionList(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "saldora-list-benchmark";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "FULL.SDO").string();
  {
    const std::vector<uint8_t> bytes = saldora::EncodeLedgerFile(benchmarks::FullLedger());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  }
  platform::HeadlessDriver driver(110, 42);
  driver.UseSettingsFolder(folder.string());
  driver.Then([&state](platform::HeadlessDriver&) {
    for (auto _ : state) app::FillTransactionList(state::mainWindow.transactionList);
  });
  const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
  app::RunProgram(instance, false, path.c_str(), platform::SW_SHOWNORMAL);
  platform::DestroyModuleInstance(instance);
  state.SetItemsProcessed(state.iterations() * saldora::MAX_TRANSACTIONS);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FillTransactionList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
