// The largest ledger the program holds, for the benchmarks: 30 accounts and
// 1337 transactions of 1992 with made-up descriptions and amounts, the same
// on every run; optionally a full deleted table too.
#pragma once

#include <cstdio>
#include <random>

#include "ledger/ledger.h"
#include "supportlib/sdrlib11.h"

namespace benchmarks {

// Takes four numbers from random in a fixed order. Another draw, or another order, changes this
// record and those after it, and so what the benchmarks measure.
inline saldora::TransactionRecord RandomTransaction(std::mt19937& random, int32_t firstDay) {
  saldora::TransactionRecord record{};
  // 1992 is a leap year: the draw gives day 0 to 365, in seconds, so 31 means February 1 when
  // firstDay is January 1.
  record.date = firstDay + static_cast<int32_t>(random() % 366) * 86400;
  std::snprintf(record.description, saldora::kDescriptionSize, "Tapahtuma %u",
                static_cast<unsigned>(random() % 5000));
  // Whole hundredths from 0.00 to 999.99: a draw of 12345 gives 123.45.
  record.amount = static_cast<double>(random() % 100000) / 100.0;
  record.account = static_cast<int16_t>(random() % saldora::MAX_ACCOUNTS);
  return record;
}

inline saldora::Ledger FullLedger(bool withDeleted = false) {
  saldora::Ledger ledger(saldora::LedgerCalendar{&UGETYDAY, &UGETMONTH});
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
  if (withDeleted) {
    ledger.deletedTransactions.assign(saldora::MAX_TRANSACTIONS, {});
    // Drawn after the live transactions from the same generator, so those are the same with or
    // without a deleted table.
    for (auto& record : ledger.deletedTransactions) record = RandomTransaction(random, firstDay);
    ledger.deletedCount = saldora::MAX_TRANSACTIONS;
    saldora::RecomputeTotals(ledger);
  }
  return ledger;
}

}  // namespace benchmarks
