// The ledger store: resets, recomputation of the sums and date counters,
// sorting by each key, the record moves between tables, their limits and the
// spare first record of every table.
#include "ledger/ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/ledger/ledger_fixture.h"

namespace saldora {
namespace {

using testing::AddAccount;
using testing::AddTransaction;
using testing::Amounts;
using testing::Date;
using testing::DateOf;
using testing::MakeLedger;
using testing::Transaction;

// Looks at the raw bytes of a whole record, so a field added later is covered without touching the
// tests. Padding between fields counts too, so a record passes only if it was cleared as a block
// of memory.
bool AllZero(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

// The parameter is a reference to an array of exactly kMonths doubles, so passing a table of
// another length does not compile.
double Sum(const double (&months)[kMonths]) {
  double total = 0;
  for (double value : months) total += value;
  return total;
}

// A ledger of 1992 with an income and an expense account.
Ledger HouseholdLedger() {
  // Account 0 takes income and account 1 expense. The transactions stand in date order at indexes
  // 0 to 3, which lets tests name the December one as index 3. The expenses add up to 250 + 100.5
  // + 80 = 430.5. The sums are not built here; a test that reads them calls RecomputeTotals first.
  Ledger ledger = MakeLedger();
  ledger.totals.year = 92;
  ledger.totals.openingBalance = 1000.0;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, "Ruoka");
  AddTransaction(ledger, Transaction("15.1.92", "Tammikuun palkka", 9000.0, 0));
  AddTransaction(ledger, Transaction("20.1.92", "Kauppa", 250.0, 1));
  AddTransaction(ledger, Transaction("3.3.92", "Kauppa", 100.5, 1));
  AddTransaction(ledger, Transaction("31.12.92", "Joulukinkku", 80.0, 1));
  return ledger;
}

TEST(LedgerReset, NewLedgerIsEmptyWithZeroedSpareRecords) {
  const Ledger ledger = MakeLedger();
  EXPECT_EQ(ledger.transactionCount, 0);
  EXPECT_EQ(ledger.deletedCount, 0);
  EXPECT_EQ(ledger.accountCount, 0);
  // A table with a count of 0 still holds one record, so the vector's size is not the number of
  // records in use. Loops over real records must go by the count.
  ASSERT_EQ(ledger.transactions.size(), 1u);
  ASSERT_EQ(ledger.deletedTransactions.size(), 1u);
  ASSERT_EQ(ledger.accounts.size(), 1u);
  EXPECT_TRUE(AllZero(&ledger.transactions[0], sizeof(TransactionRecord)));
  EXPECT_TRUE(AllZero(&ledger.deletedTransactions[0], sizeof(TransactionRecord)));
  EXPECT_TRUE(AllZero(&ledger.accounts[0], sizeof(AccountRecord)));
  EXPECT_TRUE(AllZero(&ledger.totals, sizeof(LedgerTotals)));
  EXPECT_EQ(ledger.sortKey, SORT_BY_DATE);
  // The day and month counters start at 1, not 0, also when there is no transaction at all.
  EXPECT_EQ(ledger.lastDayOfYear, 1);
  EXPECT_EQ(ledger.monthsInUse, 1);
  EXPECT_EQ(GetLedgerYear(ledger), 0);
}

TEST(LedgerReset, PartialKeepsRecordsAndSettingsFullClearsAll) {
  Ledger ledger = HouseholdLedger();
  // Fills the sums and raises the counters to 366 and 12 first, so the partial reset has something
  // to clear and something to keep.
  RecomputeTotals(ledger);
  // The key is set without sorting: only the survival of the setting matters here, not the order
  // of the records.
  ledger.sortKey = SORT_BY_AMOUNT;
  ledger.savedSortKey = SORT_BY_AMOUNT;
  ledger.currentTransaction = 2;
  ledger.currentAccount = 1;

  ResetLedger(ledger, false);
  EXPECT_EQ(ledger.transactionCount, 4);
  EXPECT_EQ(ledger.accountCount, 2);
  EXPECT_EQ(ledger.totals.openingBalance, 1000.0);
  EXPECT_EQ(ledger.totals.year, 92);
  // A partial reset clears the sums but not the date counters, which keep the values of the last
  // recomputation.
  EXPECT_EQ(ledger.lastDayOfYear, 366);
  EXPECT_EQ(ledger.monthsInUse, 12);
  EXPECT_EQ(ledger.sortKey, SORT_BY_AMOUNT);
  EXPECT_EQ(ledger.currentTransaction, 2);
  EXPECT_EQ(ledger.currentAccount, 1);
  EXPECT_EQ(ledger.totals.totalIncome, 0.0);
  EXPECT_EQ(ledger.totals.totalExpense, 0.0);
  EXPECT_EQ(Sum(ledger.totals.monthExpense), 0.0);
  for (const AccountRecord& account : ledger.accounts) {
    // Adding both sides in one check is enough, since the amounts of this ledger are all positive
    // and a leftover income could not cancel a leftover expense.
    EXPECT_EQ(account.totalIncome + account.totalExpense, 0.0);
    EXPECT_EQ(Sum(account.monthIncome) + Sum(account.monthExpense), 0.0);
  }
  EXPECT_STREQ(ledger.accounts[1].name, "Ruoka");

  ResetLedger(ledger, true);
  EXPECT_EQ(ledger.transactionCount, 0);
  EXPECT_EQ(ledger.accountCount, 0);
  EXPECT_EQ(ledger.totals.openingBalance, 0.0);
  EXPECT_EQ(ledger.totals.year, 0);
  EXPECT_EQ(ledger.sortKey, SORT_BY_DATE);
  EXPECT_EQ(ledger.savedSortKey, SORT_BY_DATE);
  EXPECT_EQ(ledger.currentTransaction, 0);
  EXPECT_EQ(ledger.currentAccount, 0);
  EXPECT_EQ(ledger.lastDayOfYear, 1);
  EXPECT_EQ(ledger.monthsInUse, 1);
  // A full reset shrinks each table to its spare record and zeroes it, whereas deleting the last
  // record leaves the old contents in the spare.
  ASSERT_EQ(ledger.transactions.size(), 1u);
  EXPECT_TRUE(AllZero(&ledger.transactions[0], sizeof(TransactionRecord)));
  EXPECT_TRUE(AllZero(&ledger.accounts[0], sizeof(AccountRecord)));
}

TEST(RecomputeTotals, EmptyLedgerHasNoSumsAndCountersAtOne) {
  Ledger ledger = MakeLedger();
  ledger.totals.year = 92;
  ledger.totals.openingBalance = 250.0;
  // Stale values are planted so that the recomputation has to bring them down itself: with no
  // transaction to visit, nothing else would replace the 200 or the 5.0.
  ledger.lastDayOfYear = 200;
  ledger.totals.totalIncome = 5.0;
  RecomputeTotals(ledger);
  EXPECT_EQ(ledger.totals.totalIncome, 0.0);
  EXPECT_EQ(ledger.totals.totalExpense, 0.0);
  EXPECT_EQ(ledger.lastDayOfYear, 1);
  EXPECT_EQ(ledger.monthsInUse, 1);
  // The opening balance and the year are entered data, not results, so recomputing must leave them
  // alone.
  EXPECT_EQ(ledger.totals.openingBalance, 250.0);
  EXPECT_EQ(ledger.totals.year, 92);
}

TEST(RecomputeTotals, IncomeAndExpenseGoToTheirOwnSide) {
  Ledger ledger = HouseholdLedger();
  ledger.accounts[0].totalExpense = 77.0;  // stale sums are rebuilt, not added to
  RecomputeTotals(ledger);

  const LedgerTotals& totals = ledger.totals;
  // The side is chosen by the kind of the account, not by the sign of the amount: the expenses are
  // stored as positive numbers as well.
  EXPECT_EQ(totals.totalIncome, 9000.0);
  // Exact comparison holds because whole numbers and halves of this size have exact binary forms,
  // so the order of adding does not matter. Amounts such as 0.1 would need a tolerance.
  EXPECT_EQ(totals.totalExpense, 250.0 + 100.5 + 80.0);
  EXPECT_EQ(totals.monthIncome[0], 9000.0);
  EXPECT_EQ(totals.monthExpense[0], 250.0);
  // Month tables count from 0, so March is index 2 and December index 11.
  EXPECT_EQ(totals.monthExpense[2], 100.5);
  EXPECT_EQ(totals.monthExpense[11], 80.0);
  EXPECT_EQ(Sum(totals.monthIncome), totals.totalIncome);

  const AccountRecord& salary = ledger.accounts[0];
  EXPECT_EQ(salary.totalIncome, 9000.0);
  EXPECT_EQ(salary.totalExpense, 0.0);
  EXPECT_EQ(Sum(salary.monthExpense), 0.0);

  const AccountRecord& food = ledger.accounts[1];
  EXPECT_EQ(food.totalIncome, 0.0);
  EXPECT_EQ(Sum(food.monthIncome), 0.0);
  EXPECT_EQ(food.totalExpense, 430.5);
  EXPECT_EQ(food.monthExpense[2], 100.5);

  EXPECT_EQ(ledger.lastDayOfYear, 366);  // 31 December of a leap year
  EXPECT_EQ(ledger.monthsInUse, 12);
  EXPECT_EQ(ledger.totals.openingBalance, 1000.0);
}

TEST(RecomputeTotals, CountersFallBackWhenTheLatestTransactionGoes) {
  Ledger ledger = HouseholdLedger();
  RecomputeTotals(ledger);
  ASSERT_EQ(ledger.monthsInUse, 12);
  ASSERT_EQ(DeleteTransaction(ledger, 3), TableResult::kDone);  // the December one
  RecomputeTotals(ledger);
  // The recomputation starts the counters over instead of only raising them, so they can fall from
  // December back to 3 March, the latest date left.
  EXPECT_EQ(ledger.monthsInUse, 3);
  EXPECT_EQ(ledger.lastDayOfYear, 31 + 29 + 3);
  EXPECT_EQ(ledger.totals.monthExpense[11], 0.0);
}

TEST(RecomputeTotals, CountersOfSingleDays) {
  struct Case {
    const char* date;
    int lastDay, months;
  };
  // The last day is counted within the transaction's own year: 31 December gives 365 in 1993,
  // while 1 February gives 31 + 1 = 32.
  const Case cases[] = {{"1.1.92", 1, 1}, {"31.1.92", 31, 1}, {"31.12.93", 365, 12},
                        {"1.2.92", 32, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    Ledger ledger = MakeLedger();
    AddTransaction(ledger, Transaction(c.date, "x", 1.0, 0));
    // The earlier date is added second, so a counter that simply took the last record's date would
    // end at 1 instead of the latest day.
    AddTransaction(ledger, Transaction("1.1.92", "y", 1.0, 0));
    RecomputeTotals(ledger);
    EXPECT_EQ(ledger.lastDayOfYear, c.lastDay);
    EXPECT_EQ(ledger.monthsInUse, c.months);
  }
}

// A ledger of a later year counts its days and months as one of 1992 does,
// both through its year's table (the recomputation) and date by date (the
// scan after a load): up to its latest transaction, whatever today is.
TEST(RecomputeTotals, CountersOfLedgersAfter1999) {
  struct Case {
    int year;
    int month, day;  // of the latest transaction
    int lastDay, months;
  };
  // Leap years show in the days: 14 March 2026 is 31 + 28 + 14 = 73, 29 February 2024 is 31 + 29 =
  // 60, and 2000 counts 366 days.
  const Case cases[] = {{2026, 3, 14, 73, 3},   {2026, 12, 24, 358, 12}, {2026, 12, 31, 365, 12},
                        {2024, 12, 31, 366, 12}, {2024, 2, 29, 60, 2},    {2000, 12, 31, 366, 12},
                        {2037, 12, 31, 365, 12}, {2037, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.day << "." << c.month << "." << c.year);
    Ledger ledger = MakeLedger();
    // The year is stored as an offset from 1900, so 2026 becomes 126.
    ledger.totals.year = static_cast<int16_t>(c.year - 1900);
    // The typed date only fills the record and is replaced on the next line by DateOf, which takes
    // the year in full.
    TransactionRecord latest = Transaction("1.1.92", "x", 1.0, 0);
    latest.date = DateOf(c.year, c.month, c.day);
    TransactionRecord first = latest;
    first.date = DateOf(c.year, 1, 1);
    AddTransaction(ledger, latest);
    AddTransaction(ledger, first);
    RecomputeTotals(ledger);
    EXPECT_EQ(ledger.lastDayOfYear, c.lastDay);
    EXPECT_EQ(ledger.monthsInUse, c.months);
    // For a latest date in January both records fall in the same month and give 1 + 1 = 2;
    // otherwise the month holds the latest one alone. They count as income because the ledger has
    // no accounts.
    EXPECT_EQ(ledger.totals.monthIncome[c.month - 1], c.month == 1 ? 2.0 : 1.0);
    // The scan only raises the counters, so without this reset the values left by the
    // recomputation would pass the checks below by themselves.
    ledger.lastDayOfYear = 1;
    ledger.monthsInUse = 1;
    ScanTransactionDates(ledger);
    EXPECT_EQ(ledger.lastDayOfYear, c.lastDay);
    EXPECT_EQ(ledger.monthsInUse, c.months);
  }
}

TEST(RecomputeTotals, TransactionOfAnotherYearCountsInItsMonth) {
  Ledger ledger = HouseholdLedger();
  AddTransaction(ledger, Transaction("10.5.95", "Toinen vuosi", 40.0, 1));
  RecomputeTotals(ledger);
  // May is index 4 and has no other transaction, so the 40 can only come from the 1995 record: the
  // month counts, the year does not.
  EXPECT_EQ(ledger.totals.monthExpense[4], 40.0);
  EXPECT_EQ(ledger.accounts[1].monthExpense[4], 40.0);
}

TEST(RecomputeTotals, AccountIndexOutsideTheTableBelongsToNoAccount) {
  Ledger ledger = HouseholdLedger();
  // With two accounts the valid indexes are 0 and 1. The three records try the first index past
  // the end, a negative one and the largest an int16_t holds.
  AddTransaction(ledger, Transaction("1.2.92", "Vahingoittunut", 30.0, 2));
  AddTransaction(ledger, Transaction("1.2.92", "Vahingoittunut", 5.0, -1));
  AddTransaction(ledger, Transaction("1.2.92", "Vahingoittunut", 7.0, 32767));
  RecomputeTotals(ledger);
  // The strays still count in the ledger's own sums, 30 + 5 + 7 = 42, and on the income side,
  // because the kind of an unknown account is reported as income.
  EXPECT_EQ(ledger.totals.totalIncome, 9000.0 + 42.0);
  EXPECT_EQ(ledger.totals.monthIncome[1], 42.0);
  // Neither account takes any of the 42, so the accounts' sums need not add up to the ledger's
  // totals.
  EXPECT_EQ(ledger.accounts[0].totalIncome, 9000.0);
  EXPECT_EQ(ledger.accounts[1].totalExpense, 430.5);
  for (int16_t index : {2, -1, 32767}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(FindAccount(ledger, index), nullptr);
    EXPECT_EQ(GetAccountKind(ledger, index), kIncomeAccount);
    EXPECT_EQ(GetAccountName(ledger, index), "");
  }
}

TEST(RecomputeTotals, WithoutAccountsTheSpareRecordGathersIndexZero) {
  Ledger ledger = MakeLedger();
  AddTransaction(ledger, Transaction("1.3.92", "Ilman tiliä", 12.0, 0));
  RecomputeTotals(ledger);
  RecomputeTotals(ledger);  // the spare record's sums are rebuilt, not doubled
  // Index 0 lies past an account count of 0, yet its sums are gathered, because the spare record
  // stands at that place.
  EXPECT_EQ(ledger.accounts[0].totalIncome, 12.0);
  EXPECT_EQ(ledger.accounts[0].monthIncome[2], 12.0);
  EXPECT_EQ(ledger.totals.totalIncome, 12.0);
  EXPECT_EQ(GetAccountKind(ledger, 0), kIncomeAccount);
  EXPECT_EQ(GetAccountName(ledger, 0), "");

  // The first account created takes over the record; recomputing rebuilds it.
  ASSERT_EQ(AddAccount(ledger, kExpenseAccount, "Sekalaiset"), 0);
  // The same transaction now points at a real expense account, so its 12 moves from the income
  // side to the expense side without the transaction being changed.
  RecomputeTotals(ledger);
  EXPECT_EQ(ledger.accounts[0].totalIncome, 0.0);
  EXPECT_EQ(ledger.accounts[0].totalExpense, 12.0);
  EXPECT_EQ(ledger.totals.totalExpense, 12.0);
  EXPECT_EQ(ledger.totals.totalIncome, 0.0);
}

TEST(ScanTransactionDates, RaisesTheCountersFromWhereTheyStand) {
  Ledger ledger = HouseholdLedger();
  DeleteTransaction(ledger, 3);  // leaves 3 March as the latest
  ledger.lastDayOfYear = 1;
  ledger.monthsInUse = 1;
  ScanTransactionDates(ledger);
  // 3 March 1992 is day 31 + 29 + 3 = 63.
  EXPECT_EQ(ledger.lastDayOfYear, 63);
  EXPECT_EQ(ledger.monthsInUse, 3);
  // Both values are above what the transactions reach, and the scan must leave them there. Only
  // RecomputeTotals brings the counters down.
  ledger.lastDayOfYear = 100;
  ledger.monthsInUse = 5;
  ScanTransactionDates(ledger);
  EXPECT_EQ(ledger.lastDayOfYear, 100);
  EXPECT_EQ(ledger.monthsInUse, 5);
}

// Records numbered by their amounts 1 .. n, sorted, and read back as numbers.
std::vector<double> SortedOrder(const std::vector<TransactionRecord>& records, SortKey key) {
  Ledger ledger = MakeLedger();
  for (const TransactionRecord& record : records) AddTransaction(ledger, record);
  // The amount serves as a record's number, so this helper suits every key but the amount itself,
  // where equal amounts could not be told apart.
  SortTransactions(ledger, key);
  return Amounts(ledger);
}

TEST(SortTransactions, EmptyAndSingleTablesStayAsTheyAre) {
  // The table still holds its spare record here, so the sort must go by a count of 0 and not by
  // the size of the vector.
  EXPECT_EQ(SortedOrder({}, SORT_BY_DESCRIPTION), std::vector<double>{});
  EXPECT_EQ(SortedOrder({Transaction("1.1.92", "a", 1, 0)}, SORT_BY_DESCRIPTION),
            std::vector<double>{1});
}

TEST(SortTransactions, EqualDescriptionsAreExchanged) {
  const char* spellings[] = {"Ruoka", "RUOKA", "ruoka", "RuOkA", "rUoKa"};
  struct Case {
    int count;
    std::vector<double> expected;
  };
  // The results fit a Shell sort whose gap starts at half the count and which also exchanges
  // equals. Two or three records have one pass with gap 1, which reverses them. Five have gaps 2
  // and 1: the first pass gives 5 4 3 2 1 and the second turns it back to 1 2 3 4 5. A stable sort
  // would fail the first two cases.
  const Case cases[] = {{2, {2, 1}}, {3, {3, 2, 1}}, {5, {1, 2, 3, 4, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<TransactionRecord> records;
    for (int i = 0; i < c.count; ++i) {
      records.push_back(Transaction("1.1.92", spellings[i], i + 1, 0));
    }
    EXPECT_EQ(SortedOrder(records, SORT_BY_DESCRIPTION), c.expected);
  }
}

// When adding words, note that a \x escape takes in every hex digit after it. The words here go on
// with l, i or k, which ends the escape; a letter from a to f would become part of it.
TEST(SortTransactions, DescriptionsInFinnishOrderWithoutCase) {
  // Windows-1252: \xD6 is Ö, \xC4 is Ä, \xE5 is å.
  const std::vector<TransactionRecord> records = {
      Transaction("1.1.92", "\xD6ljy", 1, 0),      Transaction("1.1.92", "zeta", 2, 0),
      Transaction("1.1.92", "\xC4iti", 3, 0),      Transaction("1.1.92", "Banaani", 4, 0),
      Transaction("1.1.92", "\xE5ke", 5, 0),       Transaction("1.1.92", "apu", 6, 0),
      Transaction("1.1.92", "{kiharat}", 7, 0), Transaction("1.1.92", "", 8, 0),
  };
  // The order is empty, apu, Banaani, zeta, å, Ä, Ö and last the brace. Comparing plain bytes
  // would put Banaani before apu, the brace right after zeta, and å (\xE5) behind Ä (\xC4) and Ö
  // (\xD6).
  EXPECT_EQ(SortedOrder(records, SORT_BY_DESCRIPTION),
            (std::vector<double>{8, 6, 4, 2, 5, 3, 1, 7}));
}

TEST(SortTransactions, ByAmountIsTheShellOrder) {
  const std::vector<TransactionRecord> records = {
      Transaction("1.1.92", "1", 3, 0), Transaction("1.1.92", "2", 1, 0),
      Transaction("1.1.92", "3", 3, 0), Transaction("1.1.92", "4", 2, 0),
      Transaction("1.1.92", "5", 1, 0)};
  // The amounts are the key and contain ties, so the records are numbered by their descriptions
  // and SortedOrder cannot be used.
  Ledger ledger = MakeLedger();
  for (const TransactionRecord& record : records) AddTransaction(ledger, record);
  SortTransactions(ledger, SORT_BY_AMOUNT);
  std::string order;
  for (int i = 0; i < ledger.transactionCount; ++i) order += ledger.transactions[i].description;
  // Equal amounts are not exchanged when compared, but the pass with gap 2 carries record 5 from
  // the end to the front, past record 2 with the same amount. A stable sort would give 25413.
  EXPECT_EQ(order, "52413");
}

TEST(SortTransactions, ByAccountIndexAndByDateForOtherKeys) {
  const std::vector<TransactionRecord> records = {
      Transaction("5.1.92", "a", 1, 2), Transaction("3.1.92", "b", 2, 0),
      Transaction("4.1.92", "c", 3, 1), Transaction("1.1.92", "d", 4, -1)};
  // Indexes compare as signed numbers, so the record with account -1 comes first. The dates were
  // chosen to give the same order, 4 2 3 1.
  EXPECT_EQ(SortedOrder(records, SORT_BY_ACCOUNT), (std::vector<double>{4, 2, 3, 1}));
  // A key outside the known ones must fall back to sorting by date instead of leaving the table
  // unsorted.
  for (int16_t key : {0, 4, -1, 32767}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(SortedOrder(records, static_cast<SortKey>(key)), (std::vector<double>{4, 2, 3, 1}));
  }
}

TEST(SortTransactions, DescriptionWithoutTerminatorStaysInItsField) {
  Ledger ledger = MakeLedger();
  TransactionRecord full = Transaction("1.1.92", "", 1, 0);
  // Writes past the helper on purpose: CopyText always leaves room for a NUL, so it cannot produce
  // a full field.
  std::memset(full.description, 'b', kDescriptionSize);  // as a damaged file may hold it
  AddTransaction(ledger, full);
  AddTransaction(ledger, Transaction("1.1.92", "a", 2, 0));
  SortTransactions(ledger, SORT_BY_DESCRIPTION);
  EXPECT_EQ(Amounts(ledger), (std::vector<double>{2, 1}));
  // The full record sorts behind "a" to index 1. Its text ends at the field's size, where a search
  // for a NUL would run on into the next field.
  EXPECT_EQ(GetDescription(ledger.transactions[1]).size(), kDescriptionSize);
}

TEST(LedgerBusy, SortAndRecomputeAreBracketed) {
  std::vector<bool> calls;
  // The callback holds a reference to calls, which is declared before the ledger and so outlives
  // it.
  Ledger ledger = MakeLedger([&calls](bool busy) { calls.push_back(busy); });
  AddTransaction(ledger, Transaction("1.1.92", "a", 1, 0));
  SortTransactions(ledger, SORT_BY_DATE);
  RecomputeTotals(ledger);
  // One pair for the sort and one for the recomputation, even with a single record to handle.
  // Appending the transaction reports nothing.
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

TEST(TableMoves, AppendIsZeroFilledAlsoOverTheSpareRecord) {
  Ledger ledger = MakeLedger();
  AddTransaction(ledger, Transaction("1.1.92", "Vanha", 5, 0));
  ASSERT_EQ(DeleteTransaction(ledger, 0), TableResult::kDone);
  ASSERT_STREQ(ledger.transactions[0].description, "Vanha");  // kept as spare contents
  ASSERT_EQ(AppendTransaction(ledger), TableResult::kDone);
  EXPECT_EQ(ledger.transactionCount, 1);
  // The append reuses the spare record and must clear it first, or the new transaction would show
  // the deleted one's text and amount.
  EXPECT_TRUE(AllZero(&ledger.transactions[0], sizeof(TransactionRecord)));
  ASSERT_EQ(AppendTransaction(ledger), TableResult::kDone);
  // Only the second append grows the table: the first one took over the spare record.
  EXPECT_EQ(ledger.transactions.size(), 2u);
  EXPECT_TRUE(AllZero(&ledger.transactions[1], sizeof(TransactionRecord)));

  ASSERT_EQ(AddAccount(ledger, kExpenseAccount, "Vuokra"), 0);
  ASSERT_EQ(AppendAccount(ledger), TableResult::kDone);
  EXPECT_TRUE(AllZero(&ledger.accounts[1], sizeof(AccountRecord)));
}

TEST(TableMoves, DeleteAndRestoreKeepOrderAndTheSpareRecord) {
  Ledger ledger = MakeLedger();
  for (int i = 1; i <= 4; ++i) AddTransaction(ledger, Transaction("1.1.92", "t", i, 0));

  ASSERT_EQ(DeleteTransaction(ledger, 1), TableResult::kDone);  // record 2
  // After the first deletion the records 1, 3 and 4 are left, so index 2 now means record 4.
  ASSERT_EQ(DeleteTransaction(ledger, 2), TableResult::kDone);  // record 4, the last
  EXPECT_EQ(Amounts(ledger), (std::vector<double>{1, 3}));
  // A table in use has exactly as many records as its count; the spare exists only while the count
  // is 0.
  EXPECT_EQ(ledger.transactions.size(), 2u);
  ASSERT_EQ(ledger.deletedCount, 2);
  EXPECT_EQ(ledger.deletedTransactions[0].amount, 2);
  EXPECT_EQ(ledger.deletedTransactions[1].amount, 4);

  // The first deleted goes back to the end of the transactions.
  ASSERT_EQ(RestoreTransaction(ledger, 0), TableResult::kDone);
  // Restoring does not return a record to its old place: 2 now stands after 3, and a sort is
  // needed to bring it back in order.
  EXPECT_EQ(Amounts(ledger), (std::vector<double>{1, 3, 2}));
  ASSERT_EQ(ledger.deletedCount, 1);
  // The remaining deleted record moves down to index 0, which is why the next call restores index
  // 0 again.
  EXPECT_EQ(ledger.deletedTransactions[0].amount, 4);

  ASSERT_EQ(RestoreTransaction(ledger, 0), TableResult::kDone);
  EXPECT_EQ(ledger.deletedCount, 0);
  ASSERT_EQ(ledger.deletedTransactions.size(), 1u);
  EXPECT_EQ(ledger.deletedTransactions[0].amount, 4);  // the spare keeps its contents

  // Index 0 is refused although the spare record, with the amount 4, still lies there: the check
  // must use the count, not the size of the table.
  for (int16_t index : {-1, 0, 5}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(RestoreTransaction(ledger, index), TableResult::kNoRecord);
  }
  // Four transactions are back, so 4 is the first index past the end.
  EXPECT_EQ(DeleteTransaction(ledger, 4), TableResult::kNoRecord);
  EXPECT_EQ(DeleteTransaction(ledger, -1), TableResult::kNoRecord);
  EXPECT_EQ(ledger.transactionCount, 4);

  while (ledger.transactionCount > 0) DeleteTransaction(ledger, 0);
  ASSERT_EQ(ledger.transactions.size(), 1u);
  // The order was 1, 3, 2, 4 and deletion ran from the front, so record 4 went last and stays
  // behind as the spare contents.
  EXPECT_EQ(ledger.transactions[0].amount, 4);  // the last one deleted
  EXPECT_EQ(ledger.deletedCount, 4);
}

TEST(TableMoves, LimitsRefuseAndLeaveTablesConsistent) {
  Ledger ledger = MakeLedger();
  for (int i = 0; i < MAX_TRANSACTIONS; ++i) {
    ASSERT_EQ(AppendTransaction(ledger), TableResult::kDone);
    // Numbers the records by position, so the checks at the end can tell whether the deleted table
    // kept its order.
    ledger.transactions[i].amount = i;
  }
  EXPECT_EQ(AppendTransaction(ledger), TableResult::kTableFull);
  EXPECT_EQ(ledger.transactionCount, MAX_TRANSACTIONS);
  // A refused append must not leave an extra record behind the last one.
  EXPECT_EQ(ledger.transactions.size(), static_cast<std::size_t>(MAX_TRANSACTIONS));

  // Delete everything; the deleted table is then full as well.
  while (ledger.transactionCount > 0) ASSERT_EQ(DeleteTransaction(ledger, 0), TableResult::kDone);
  EXPECT_EQ(ledger.deletedCount, MAX_TRANSACTIONS);
  // Fills the transactions again while the deleted table is still full, so that a move in either
  // direction lacks room.
  for (int i = 0; i < MAX_TRANSACTIONS; ++i) ASSERT_EQ(AppendTransaction(ledger), TableResult::kDone);

  // The limit has to be checked before anything is moved; otherwise a refused deletion would lose
  // the record or change a count.
  EXPECT_EQ(DeleteTransaction(ledger, 0), TableResult::kTableFull);
  EXPECT_EQ(RestoreTransaction(ledger, 0), TableResult::kTableFull);
  EXPECT_EQ(ledger.transactionCount, MAX_TRANSACTIONS);
  EXPECT_EQ(ledger.deletedCount, MAX_TRANSACTIONS);
  // Deleting from the front each time stored the records in their original order, 0 up to
  // MAX_TRANSACTIONS - 1, and the refused moves changed neither end.
  EXPECT_EQ(ledger.deletedTransactions[0].amount, 0);
  EXPECT_EQ(ledger.deletedTransactions[MAX_TRANSACTIONS - 1].amount, MAX_TRANSACTIONS - 1);

  // The accounts have a limit of their own, which the full transaction tables do not affect.
  for (int i = 0; i < MAX_ACCOUNTS; ++i) ASSERT_EQ(AppendAccount(ledger), TableResult::kDone);
  EXPECT_EQ(AppendAccount(ledger), TableResult::kTableFull);
  EXPECT_EQ(ledger.accountCount, MAX_ACCOUNTS);
  EXPECT_EQ(ledger.accounts.size(), static_cast<std::size_t>(MAX_ACCOUNTS));
}

}  // namespace
}  // namespace saldora
