// The ledger's fixed-layout records. In memory they are plain structs; on
// disk each is its packed little-endian bytes (record_codec.h), with the field
// widths given here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace saldora {

// A LongDate: seconds since 1970-01-01 00:00:00 UTC, -1 invalid, 0 no date.
using LongDate = int32_t;

inline constexpr int kMonths = 12;

// A table's byte size is a 16-bit quantity, so 1337 records of 49 bytes is
// the most a transaction table (or the deleted one) can hold.
inline constexpr int16_t MAX_TRANSACTIONS = 1337;
// The account dialog stops at 30 accounts; a file's account table could hold
// up to 287 (65 535 / 228).
inline constexpr int16_t MAX_ACCOUNTS = 30;
inline constexpr int16_t MAX_ACCOUNT_RECORDS = 287;

inline constexpr std::size_t kDescriptionSize = 35;  // 34 characters and a NUL
inline constexpr std::size_t kAccountNameSize = 18;  // 17 characters and a NUL

// Account kinds; every nonzero kind counts as expense in the sums.
inline constexpr int16_t kIncomeAccount = 0;
inline constexpr int16_t kExpenseAccount = 1;

// One money movement. The amount has no sign: the account's kind says
// whether it is income or expense.
struct TransactionRecord {
  LongDate date;
  char description[kDescriptionSize];
  double amount;
  int16_t account;  // index into the account table
};

struct AccountRecord {
  int16_t kind;
  char name[kAccountNameSize];
  double monthIncome[kMonths];
  double monthExpense[kMonths];
  double totalIncome;
  double totalExpense;
};

struct LedgerTotals {
  double openingBalance;
  double totalIncome;
  double totalExpense;
  double monthIncome[kMonths];
  double monthExpense[kMonths];
  int16_t year;  // years since 1900; 0 means no year is set
};

// Byte sizes of the packed records, from the widths of their fields.
inline constexpr std::size_t kTransactionRecordSize =
    sizeof(LongDate) + kDescriptionSize + sizeof(double) + sizeof(int16_t);
inline constexpr std::size_t kAccountRecordSize =
    sizeof(int16_t) + kAccountNameSize + 2 * kMonths * sizeof(double) + 2 * sizeof(double);
inline constexpr std::size_t kLedgerTotalsSize =
    3 * sizeof(double) + 2 * kMonths * sizeof(double) + sizeof(int16_t);

static_assert(kTransactionRecordSize == 49);
static_assert(kAccountRecordSize == 228);
static_assert(kLedgerTotalsSize == 218);
static_assert(MAX_TRANSACTIONS * kTransactionRecordSize <= 65535 &&
              (MAX_TRANSACTIONS + 1) * kTransactionRecordSize > 65535);
static_assert(MAX_ACCOUNT_RECORDS * kAccountRecordSize <= 65535 &&
              (MAX_ACCOUNT_RECORDS + 1) * kAccountRecordSize > 65535);
static_assert(sizeof(double) == 8, "records store IEEE 754 doubles");

}  // namespace saldora
