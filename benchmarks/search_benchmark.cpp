// Searching the descriptions of a full ledger, 1337 of them: one pass that
// finds nothing, for words of several lengths and both case rules, and the
// walk from hit to hit that F3 makes through the whole table.
#include <benchmark/benchmark.h>

#include "benchmarks/full_ledger.h"
#include "ledger/description_search.h"
#include "ledger/ledger.h"

namespace {

// The full ledger's descriptions are "Tapahtuma N" with N below 5000.
const char* const kNowhere[] = {"x", "kala", "Tapahtuma 50000"};

void BM_SearchFindingNothing(benchmark::State& state) {
  const saldora::Ledger ledger = benchmarks::FullLedger();
  const char* word = kNowhere[state.range(0)];
  const bool matchCase = state.range(1) != 0;
  for (auto _ : state) {
    const saldora::WordSearch search(word, matchCase);
    benchmark::DoNotOptimize(saldora::FindDescription(ledger, search, 0, 1));
  }
  state.SetItemsProcessed(state.iterations() * ledger.transactionCount);
  state.SetLabel(word);
}
BENCHMARK(BM_SearchFindingNothing)->ArgNames({"word", "case"})->ArgsProduct({{0, 1, 2}, {0, 1}});

// From the first hit to the last, each step going on after the one before,
// as F3 does; a tenth or so of the descriptions hold the word.
void BM_SearchEveryHit(benchmark::State& state) {
  const saldora::Ledger ledger = benchmarks::FullLedger();
  const saldora::WordSearch search("TAPAHTUMA 1", false);
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (int i = saldora::FindDescription(ledger, search, 0, 1); i >= 0;
         i = saldora::FindDescription(ledger, search, i + 1, 1)) {
      ++hits;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * ledger.transactionCount);
  state.counters["hits"] = hits;
}
BENCHMARK(BM_SearchEveryHit);

}  // namespace

BENCHMARK_MAIN();
