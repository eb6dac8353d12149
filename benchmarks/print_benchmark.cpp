// The printed pages of a full ledger of 30 accounts and 1337 transactions:
// the transaction list's 23 pages and the totals by account with their
// bars, each drawn as a PDF as the print command draws it.
#include <benchmark/benchmark.h>

#include "benchmarks/full_ledger.h"
#include "platform/resource.h"
#include "printing/pdf_pages.h"
#include "reports/view_text.h"
#include "state/command_ids.h"
#include "state/date_settings.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace {

// The view of the benchmark's argument, 221 the list, with the graphics on.
void BM_DrawPdf(benchmark::State& state) {
  saldora::Ledger ledger = benchmarks::FullLedger();
  saldora::RecomputeTotals(ledger);
  const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
  const reports::ViewTexts texts = reports::ViewTexts::Load(instance);
  const reports::ViewChoice choice{static_cast<state::ViewKind>(state.range(0)), true, 0};
  const reports::ViewText view = reports::ComputeViewText(ledger, texts, choice, state::DateSettings{});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const printing::PdfResult pdf = printing::DrawPdf(view);
    bytes = pdf.bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["pages"] = static_cast<double>(printing::PageStarts(view).size());
  platform::DestroyModuleInstance(instance);
}
BENCHMARK(BM_DrawPdf)->Arg(state::CMD_VIEW_TRANSACTIONS)->Arg(state::CMD_VIEW_TOTALS_BY_ACCOUNT)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
