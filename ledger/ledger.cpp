// The ledger's operations.
#include "ledger/ledger.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "ledger/busy_scope.h"
#include "ledger/year_table.h"

namespace saldora {
namespace {

// The number of records a table's storage holds: its count, and at least the
// spare first record.
int StorageSize(int16_t count) { return std::max<int>(count, 1); }

template <class Record>
void EmptyTable(std::vector<Record>& table, int16_t& count) {
  table.assign(1, Record{});  // keeps the reserved capacity
  count = 0;
}

// Tables grow by exactly one record; at count 0 the new record takes the
// spare first slot.
template <class Record>
void AppendRecord(std::vector<Record>& table, int16_t& count, const Record& record) {
  if (count == 0) {
    table[0] = record;
  } else {
    table.push_back(record);
  }
  ++count;
}

// Removes the record at index (below count). The last record of a table stays
// in the first slot as its spare contents.
template <class Record>
void RemoveRecord(std::vector<Record>& table, int16_t& count, int16_t index) {
  if (count > 1) table.erase(table.begin() + index);
  --count;
}

// Moves the transaction at index to the end of the other table and closes the
// gap: deleting and restoring are the same move in opposite directions.
TableResult MoveTransaction(std::vector<TransactionRecord>& from, int16_t& fromCount,
                            std::vector<TransactionRecord>& to, int16_t& toCount, int16_t index) {
  if (index < 0 || index >= fromCount) return TableResult::kNoRecord;
  if (toCount >= MAX_TRANSACTIONS) return TableResult::kTableFull;
  AppendRecord(to, toCount, from[index]);
  RemoveRecord(from, fromCount, index);
  return TableResult::kDone;
}

bool NamesAccount(const Ledger& ledger, int16_t index) {
  return index >= 0 && index < StorageSize(ledger.accountCount);
}

void ClearSums(double (&monthIncome)[kMonths], double (&monthExpense)[kMonths],
               double& totalIncome, double& totalExpense) {
  std::fill(std::begin(monthIncome), std::end(monthIncome), 0.0);
  std::fill(std::begin(monthExpense), std::end(monthExpense), 0.0);
  totalIncome = 0.0;
  totalExpense = 0.0;
}

void CoverDate(Ledger& ledger, const DatePlace& place) {
  if (place.day > ledger.lastDayOfYear) ledger.lastDayOfYear = static_cast<int16_t>(place.day);
  if (place.month + 1 > ledger.monthsInUse) ledger.monthsInUse = static_cast<int16_t>(place.month + 1);
}

}  // namespace

Ledger::Ledger(LedgerCalendar calendarOfDates, BusyIndicator busy)
    : calendar(calendarOfDates), busyIndicator(std::move(busy)) {
  // Room for the largest tables up front, so that growing a table by one
  // record never needs memory that may not be there.
  transactions.reserve(MAX_TRANSACTIONS);
  deletedTransactions.reserve(MAX_TRANSACTIONS);
  accounts.reserve(MAX_ACCOUNT_RECORDS);
  ResetLedger(*this, true);
}

void ResetLedger(Ledger& ledger, bool full) {
  if (full) {
    EmptyTable(ledger.transactions, ledger.transactionCount);
    EmptyTable(ledger.deletedTransactions, ledger.deletedCount);
    EmptyTable(ledger.accounts, ledger.accountCount);
    ledger.sortKey = SORT_BY_DATE;
    ledger.savedSortKey = SORT_BY_DATE;
    ledger.currentAccount = 0;
    ledger.currentTransaction = 0;
    ledger.lastDayOfYear = 1;
    ledger.monthsInUse = 1;
    ledger.totals.openingBalance = 0.0;
    ledger.totals.year = 0;
  } else {
    // The spare record too: with no accounts it gathers the sums of the
    // transactions that hold index 0.
    for (AccountRecord& account : ledger.accounts) {
      ClearSums(account.monthIncome, account.monthExpense, account.totalIncome,
                account.totalExpense);
    }
  }
  LedgerTotals& totals = ledger.totals;
  ClearSums(totals.monthIncome, totals.monthExpense, totals.totalIncome, totals.totalExpense);
}

void RecomputeTotals(Ledger& ledger) {
  BusyScope busy(ledger.busyIndicator);
  ResetLedger(ledger, false);
  ledger.lastDayOfYear = 1;
  ledger.monthsInUse = 1;
  LedgerTotals& totals = ledger.totals;
  // The months first, the sums after: while the sums are added the month of
  // every transaction is already known, so no addition waits for a date's
  // lookup to learn where it goes.
  const int count = std::clamp<int>(ledger.transactionCount, 0, MAX_TRANSACTIONS);
  std::array<int8_t, MAX_TRANSACTIONS> months;
  const YearTable year(ledger.calendar, ledger.totals.year);
  for (int i = 0; i < count; ++i) {
    const DatePlace place = year.PlaceOf(ledger.transactions[i].date);
    CoverDate(ledger, place);
    months[i] = static_cast<int8_t>(place.month);
  }
  for (int i = 0; i < count; ++i) {
    const TransactionRecord& record = ledger.transactions[i];
    const int m = months[i];
    AccountRecord* account =
        NamesAccount(ledger, record.account) ? &ledger.accounts[record.account] : nullptr;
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

void ScanTransactionDates(Ledger& ledger) {
  for (int i = 0; i < ledger.transactionCount; ++i) {
    CoverDate(ledger, CalendarPlace(ledger.calendar, ledger.transactions[i].date));
  }
}

int16_t GetLedgerYear(const Ledger& ledger) { return ledger.totals.year; }

const AccountRecord* FindAccount(const Ledger& ledger, int16_t index) {
  return NamesAccount(ledger, index) ? &ledger.accounts[index] : nullptr;
}

int16_t GetAccountKind(const Ledger& ledger, int16_t index) {
  const AccountRecord* account = FindAccount(ledger, index);
  return account != nullptr ? account->kind : kIncomeAccount;
}

std::string_view GetAccountName(const Ledger& ledger, int16_t index) {
  const AccountRecord* account = FindAccount(ledger, index);
  if (account == nullptr) return {};
  return std::string_view(account->name, strnlen(account->name, kAccountNameSize));
}

std::string_view GetDescription(const TransactionRecord& record) {
  return std::string_view(record.description, strnlen(record.description, kDescriptionSize));
}

TableResult AppendTransaction(Ledger& ledger) {
  if (ledger.transactionCount >= MAX_TRANSACTIONS) return TableResult::kTableFull;
  AppendRecord(ledger.transactions, ledger.transactionCount, TransactionRecord{});
  return TableResult::kDone;
}

TableResult AppendAccount(Ledger& ledger) {
  if (ledger.accountCount >= MAX_ACCOUNTS) return TableResult::kTableFull;
  AppendRecord(ledger.accounts, ledger.accountCount, AccountRecord{});
  return TableResult::kDone;
}

TableResult DeleteTransaction(Ledger& ledger, int16_t index) {
  return MoveTransaction(ledger.transactions, ledger.transactionCount, ledger.deletedTransactions,
                         ledger.deletedCount, index);
}

TableResult RestoreTransaction(Ledger& ledger, int16_t index) {
  return MoveTransaction(ledger.deletedTransactions, ledger.deletedCount, ledger.transactions,
                         ledger.transactionCount, index);
}

}  // namespace saldora
