// Sorting and recomputing a full ledger: 1337 transactions over 30 accounts,
// the largest table the program holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <random>

#include "benchmarks/full_ledger.h"
#include "ledger/ledger.h"

namespace {

using benchmarks::FullLedger;
using saldora::Ledger;

// Each iteration sorts the same shuffled table again.
void BM_SortTransactions(benchmark::State& state) {
  const auto key = static_cast<saldora::SortKey>(state.range(0));
  const Ledger shuffled = FullLedger();
  Ledger ledger = FullLedger();
  for (auto _ : state) {
    state.PauseTiming();
    ledger.transactions = shuffled.transactions;
    state.ResumeTiming();
    saldora::SortTransactions(ledger, key);
    benchmark::DoNotOptimize(ledger.transactions.data());
  }
}
BENCHMARK(BM_SortTransactions)
    ->ArgName("key")
    ->Arg(saldora::SORT_BY_DATE)
    ->Arg(saldora::SORT_BY_DESCRIPTION)
    ->Arg(saldora::SORT_BY_AMOUNT)
    ->Arg(saldora::SORT_BY_ACCOUNT);

// Sorting a table that is already in order, as after most dialogs.
void BM_SortTransactionsSorted(benchmark::State& state) {
  const auto key = static_cast<saldora::SortKey>(state.range(0));
  Ledger ledger = FullLedger();
  saldora::SortTransactions(ledger, key);
  for (auto _ : state) {
    saldora::SortTransactions(ledger, key);
    benchmark::DoNotOptimize(ledger.transactions.data());
  }
}
BENCHMARK(BM_SortTransactionsSorted)
    ->ArgName("key")
    ->Arg(saldora::SORT_BY_DATE)
    ->Arg(saldora::SORT_BY_DESCRIPTION)
    ->Arg(saldora::SORT_BY_AMOUNT)
    ->Arg(saldora::SORT_BY_ACCOUNT);

// Descriptions as a household writes them: a few words, many of them alike
// for their first characters and told apart only further on, in both cases.
void BM_SortHouseholdDescriptions(benchmark::State& state) {
  const char* const words[] = {"Vuokra",       "VUOKRA", "Ruokaostokset", "ruokaostos",
                               "S\xE4hk\xF6lasku", "Puhelinlasku", "Palkka", "\xC4idin lahja"};
  const char* const months[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu",
                                "kes\xE4kuu", "hein\xE4kuu", "elokuu", "syyskuu", "lokakuu",
                                "marraskuu", "joulukuu"};
  Ledger shuffled = FullLedger();
  std::mt19937 random(2024);
  for (int i = 0; i < shuffled.transactionCount; ++i) {
    std::snprintf(shuffled.transactions[i].description, saldora::kDescriptionSize, "%s %s",
                  words[random() % std::size(words)], months[random() % std::size(months)]);
  }
  Ledger ledger = FullLedger();
  for (auto _ : state) {
    state.PauseTiming();
    ledger.transactions = shuffled.transactions;
    state.ResumeTiming();
    saldora::SortTransactions(ledger, saldora::SORT_BY_DESCRIPTION);
    benchmark::DoNotOptimize(ledger.transactions.data());
  }
}
BENCHMARK(BM_SortHouseholdDescriptions);

void BM_RecomputeTotals(benchmark::State& state) {
  Ledger ledger = FullLedger();
  for (auto _ : state) {
    saldora::RecomputeTotals(ledger);
    benchmark::DoNotOptimize(ledger.totals.totalExpense);
  }
}
BENCHMARK(BM_RecomputeTotals);

}  // namespace

BENCHMARK_MAIN();
