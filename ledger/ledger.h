// The one in-memory ledger of a calendar year: transactions, deleted
// transactions, accounts and the sums the reports show, with the operations
// that rebuild the sums, sort the transactions and move records between the
// tables.
//
// Every table always owns room for at least one record, also at count 0: a
// new ledger's first record is all zeros, and a table whose last record is
// removed keeps that record's contents in its first slot (the entry dialog
// shows them). Indices below a table's count name its records; index 0 also
// names that spare record.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "ledger/records.h"

namespace saldora {

enum SortKey : int16_t {
  SORT_BY_DATE = 0,
  SORT_BY_DESCRIPTION = 1,
  SORT_BY_AMOUNT = 2,
  SORT_BY_ACCOUNT = 3,  // by the account's index, not its name
};

// The calendar of the dates: the support library's day of the year (0 is
// 1 January) and month (0 is January) of a LongDate under its zone rule.
// RecomputeTotals asks it only around the starts of the ledger's year and
// of its months, and of the day in a month where the start of the day moves
// (as daylight saving moves it, at most once between two months' starts);
// between those it counts days of 86 400 seconds. A calendar whose answers
// there do not fit is asked date by date.
struct LedgerCalendar {
  int16_t (*dayOfYear)(LongDate date);
  int16_t (*month)(LongDate date);
};

// Called with true before and false after a sort or a recomputation, so the
// program can show its busy cursor meanwhile.
using BusyIndicator = std::function<void(bool busy)>;

struct Ledger {
  explicit Ledger(LedgerCalendar calendar, BusyIndicator busyIndicator = {});
  // The program holds one ledger; a copy would also lose the tables' reserved
  // room.
  Ledger(const Ledger&) = delete;
  Ledger& operator=(const Ledger&) = delete;
  Ledger(Ledger&&) = default;
  Ledger& operator=(Ledger&&) = default;

  std::vector<TransactionRecord> transactions;  // in the order of the last sort
  int16_t transactionCount = 0;
  std::vector<TransactionRecord> deletedTransactions;  // the latest deleted last
  int16_t deletedCount = 0;
  std::vector<AccountRecord> accounts;  // in the order of their creation
  int16_t accountCount = 0;
  LedgerTotals totals{};

  SortKey sortKey = SORT_BY_DATE;
  // The settings dialog's copy of sortKey for its Cancel button.
  SortKey savedSortKey = SORT_BY_DATE;
  int16_t currentTransaction = 0;
  int16_t currentAccount = 0;

  // Rebuilt from the dates after every load and recomputation, never stored:
  // the largest day of the year counted from 1, and one more than the largest
  // month index; both at least 1. The divisors of the per-day and per-month
  // averages.
  int16_t lastDayOfYear = 1;
  int16_t monthsInUse = 1;

  LedgerCalendar calendar;
  BusyIndicator busyIndicator;
};

// full: empty every table (one zeroed record each), clear the sort keys,
// current indices, date counters, opening balance and year. Not full: clear
// the sums of every account. Both clear the ledger-wide sums.
void ResetLedger(Ledger& ledger, bool full);

// Rebuilds every sum and both date counters from the transactions, in table
// order. A transaction whose account index lies outside the account table
// belongs to no account: it counts as income and adds only to the
// ledger-wide sums.
void RecomputeTotals(Ledger& ledger);

// Shell's sort with halving gaps over whole records, ascending by the key;
// a key outside the four sorts by date. Not stable: records with equal keys
// come out in the order exactly these exchanges give.
void SortTransactions(Ledger& ledger, SortKey key);

// Raises lastDayOfYear and monthsInUse to cover every transaction's date.
void ScanTransactionDates(Ledger& ledger);

int16_t GetLedgerYear(const Ledger& ledger);

// The account an index names, the spare record at 0 included, or null when
// the index lies outside the table.
const AccountRecord* FindAccount(const Ledger& ledger, int16_t index);
// The kind of that account; 0 (income) when there is none.
int16_t GetAccountKind(const Ledger& ledger, int16_t index);
// Its name, bounded by the name field; empty when there is none.
std::string_view GetAccountName(const Ledger& ledger, int16_t index);

// The description of a transaction, bounded by its field.
std::string_view GetDescription(const TransactionRecord& record);

enum class TableResult {
  kDone,
  kNoRecord,   // the index names no record of the table
  kTableFull,  // the table that would grow is at its limit
};

// Append a zero-filled record at the end of its table; the new record's
// index is the old count.
TableResult AppendTransaction(Ledger& ledger);
TableResult AppendAccount(Ledger& ledger);

// Moves the transaction at index to the end of the deleted table and closes
// the gap.
TableResult DeleteTransaction(Ledger& ledger, int16_t index);
// Moves the deleted transaction at index back to the end of the transaction
// table, unchanged, and closes the gap in the deleted table.
TableResult RestoreTransaction(Ledger& ledger, int16_t index);

}  // namespace saldora
