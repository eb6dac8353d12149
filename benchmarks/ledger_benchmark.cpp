// Sorting and recomputing a full ledger: 1337 transactions over 30 accounts,
// the largest table the program holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "ledger/ledger.h"
#include "supportlib/sdrlib11.h"

namespace {

using saldora::Ledger;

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
    saldora::TransactionRecord& record = ledger.transactions[i];
    record.date = firstDay + static_cast<int32_t>(random() % 366) * 86400;
    std::snprintf(record.description, saldora::kDescriptionSize, "Tapahtuma %u",
                  static_cast<unsigned>(random() % 5000));
    record.amount = static_cast<double>(random() % 100000) / 100.0;
    record.account = static_cast<int16_t>(random() % saldora::MAX_ACCOUNTS);
  }
  return ledger;
}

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
