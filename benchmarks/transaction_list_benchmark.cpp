// Filling the transaction list with a full ledger: formatting the lines
// alone, and the whole fill of the program's list box on the headless
// screen with the redrawing rule of the first page.
#include <benchmark/benchmark.h>

#include "app/transaction_list.h"
#include "benchmarks/full_ledger.h"
#include "benchmarks/full_ledger_program.h"
#include "platform/headless.h"
#include "state/date_settings.h"
#include "state/main_window_state.h"

namespace {

constexpr const char* kLineFormat = "%3d  %-9s %-34s %12.2f%s %-17s";

void BM_FormatAllLines(benchmark::State& state) {
  const saldora::Ledger ledger = benchmarks::FullLedger();
  const state::DateSettings dates{1, {'.'}};
  for (auto _ : state) {
    app::TransactionLineFormatter lines(ledger, kLineFormat, dates);
    for (int16_t i = 0; i < ledger.transactionCount; ++i) benchmark::DoNotOptimize(lines.Line(i));
  }
  state.SetItemsProcessed(state.iterations() * ledger.transactionCount);
}
BENCHMARK(BM_FormatAllLines);

// The program started on a full ledger; each iteration refills its list.
void BM_FillTransactionList(benchmark::State& state) {
  const benchmarks::FullLedgerFolder folder("saldora-list-benchmark");
  platform::HeadlessDriver driver(110, 42);
  driver.Then([&state](platform::HeadlessDriver&) {
    for (auto _ : state) app::FillTransactionList(state::mainWindow.transactionList);
  });
  benchmarks::RunProgramOn(folder, driver);
  state.SetItemsProcessed(state.iterations() * saldora::MAX_TRANSACTIONS);
}
BENCHMARK(BM_FillTransactionList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
