// The ledger's sort and sums in their plainest form, for the tests to hold
// the real ones against: Shell's sort exchanging whole records with one text
// comparison per step, and the sums with the calendar asked for every date.
#pragma once

#include <algorithm>
#include <utility>

#include "ledger/ledger.h"
#include "ledger/text_collation.h"

namespace saldora::testing {

// Gives reference results for two ledger operations, both of which change the ledger in place.
// PlainSort works through shrinking gaps and asks PlainMustExchange about each pair; equal
// descriptions are exchanged but equal amounts, accounts or dates are not, so where equal records
// end up depends on the exact sequence of steps. PlainRecomputeTotals starts from reset sums and
// adds the records in table order, which fixes the rounding of the floating-point results.
inline bool PlainMustExchange(const TransactionRecord& earlier, const TransactionRecord& later,
                              SortKey key) {
  switch (key) {
    case SORT_BY_DESCRIPTION:
      return CompareTextIgnoreCase(GetDescription(earlier), GetDescription(later)) >= 0;
    case SORT_BY_AMOUNT:
      return earlier.amount > later.amount;
    case SORT_BY_ACCOUNT:
      return earlier.account > later.account;
    // Keys outside the enumeration, such as 4 or -1, also sort by date.
    default:
      return earlier.date > later.date;
  }
}

inline void PlainSort(Ledger& ledger, SortKey key) {
  std::vector<TransactionRecord>& table = ledger.transactions;
  const int n = ledger.transactionCount;
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = 0; i <= n - gap - 1; ++i) {
      // The inner loop ends even when all descriptions are equal, because j drops by gap after
      // each exchange.
      for (int j = i; j >= 0 && PlainMustExchange(table[j], table[j + gap], key); j -= gap) {
        std::swap(table[j], table[j + gap]);
      }
    }
  }
}

inline void PlainRecomputeTotals(Ledger& ledger) {
  ResetLedger(ledger, false);
  ledger.lastDayOfYear = 1;
  ledger.monthsInUse = 1;
  LedgerTotals& totals = ledger.totals;
  // With no accounts, index 0 is still accepted and its sums go to accounts[0].
  const int accountRecords = std::max<int>(ledger.accountCount, 1);
  for (int i = 0; i < ledger.transactionCount; ++i) {
    const TransactionRecord& record = ledger.transactions[i];
    const int d = ledger.calendar.dayOfYear(record.date) + 1;
    const int m = std::clamp<int>(ledger.calendar.month(record.date), 0, kMonths - 1);
    if (d > ledger.lastDayOfYear) ledger.lastDayOfYear = static_cast<int16_t>(d);
    if (m + 1 > ledger.monthsInUse) ledger.monthsInUse = static_cast<int16_t>(m + 1);
    AccountRecord* account = record.account >= 0 && record.account < accountRecords
                                 ? &ledger.accounts[record.account]
                                 : nullptr;
    // Any kind other than income counts as expense; an index outside the table adds to the
    // ledger's income alone.
    if (account != nullptr && account->kind != kIncomeAccount) {
      totals.totalExpense += record.amount;
      totals.monthExpense[m] += record.amount;
      account->monthExpense[m] += record.amount;
      account->totalExpense += record.amount;
    } else {
      totals.totalIncome += record.amount;
      totals.monthIncome[m] += record.amount;
      if (account != nullptr) {
        account->monthIncome[m] += record.amount;
        account->totalIncome += record.amount;
      }
    }
  }
}

}  // namespace saldora::testing
