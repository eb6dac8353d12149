// The four reports on a full ledger of 30 accounts and 1337 transactions:
// computing each one's rows alone, and computing and painting it as the
// main window does on every paint, onto the headless screen.
#include <benchmark/benchmark.h>

#include "benchmarks/full_ledger.h"
#include "benchmarks/full_ledger_program.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "reports/report_painters.h"
#include "reports/report_rows.h"
#include "state/main_window_state.h"

namespace {

saldora::Ledger SummedFullLedger() {
  saldora::Ledger ledger = benchmarks::FullLedger();
  saldora::RecomputeTotals(ledger);
  return ledger;
}

// The view (222 .. 225) from the benchmark's argument; the account of 224
// and the month of 225 are the last.
void BM_ComputeReport(benchmark::State& state) {
  const saldora::Ledger ledger = SummedFullLedger();
  const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
  const reports::ReportTexts texts = reports::ReportTexts::Load(instance);
  const auto view = static_cast<state::ViewKind>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(reports::ComputeReport(ledger, texts, view, true, 11));
  }
  platform::DestroyModuleInstance(instance);
}
BENCHMARK(BM_ComputeReport)->DenseRange(state::CMD_VIEW_TOTALS_BY_MONTH, state::CMD_VIEW_MONTHLY)
    ->Unit(benchmark::kMicrosecond);

// The program started on the full ledger, its window at the size it takes
// on a large terminal; each iteration paints the report with its chart.
void BM_PaintReport(benchmark::State& state) {
  const benchmarks::FullLedgerFolder folder("saldora-report-benchmark", SummedFullLedger());
  platform::HeadlessDriver driver(120, 45);
  const auto view = static_cast<state::ViewKind>(state.range(0));
  driver.Then([&state, view](platform::HeadlessDriver&) {
    const platform::HWND window = state::mainWindow.handle;
    const platform::HDC dc = platform::GetDC(window);
    platform::SelectObject(dc, platform::GetStockObject(platform::SYSTEM_FIXED_FONT));
    platform::SetBkMode(dc, platform::TRANSPARENT);
    for (auto _ : state) {
      switch (view) {
        case state::CMD_VIEW_TOTALS_BY_MONTH: reports::PaintTotalsByMonth(dc); break;
        case state::CMD_VIEW_TOTALS_BY_ACCOUNT: reports::PaintTotalsByAccount(dc, true); break;
        case state::CMD_VIEW_ACCOUNTS_BY_MONTH: reports::PaintAccountByMonth(dc, true, 29); break;
        default: reports::PaintMonthReport(dc, true, 11); break;
      }
    }
    platform::ReleaseDC(window, dc);
  });
  benchmarks::RunProgramOn(folder, driver);
}
BENCHMARK(BM_PaintReport)->DenseRange(state::CMD_VIEW_TOTALS_BY_MONTH, state::CMD_VIEW_MONTHLY)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
