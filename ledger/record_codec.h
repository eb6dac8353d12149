// The records as the ledger file stores them: packed, little-endian, no gaps.
// Reading and writing go through these functions, never through the compiler's
// layout of the structs, so a file means the same on every host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ledger/records.h"

namespace saldora {

// Field offsets within each packed record.
namespace transaction_layout {
inline constexpr std::size_t kDate = 0;
inline constexpr std::size_t kDescription = 4;
inline constexpr std::size_t kAmount = 39;
inline constexpr std::size_t kAccount = 47;
static_assert(kAccount + 2 == kTransactionRecordSize);
}  // namespace transaction_layout

namespace account_layout {
inline constexpr std::size_t kKind = 0;
inline constexpr std::size_t kName = 2;
inline constexpr std::size_t kMonthIncome = 20;
inline constexpr std::size_t kMonthExpense = 116;
inline constexpr std::size_t kTotalIncome = 212;
inline constexpr std::size_t kTotalExpense = 220;
static_assert(kTotalExpense + 8 == kAccountRecordSize);
}  // namespace account_layout

namespace totals_layout {
inline constexpr std::size_t kOpeningBalance = 0;
inline constexpr std::size_t kTotalIncome = 8;
inline constexpr std::size_t kTotalExpense = 16;
inline constexpr std::size_t kMonthIncome = 24;
inline constexpr std::size_t kMonthExpense = 120;
inline constexpr std::size_t kYear = 216;
static_assert(kYear + 2 == kLedgerTotalsSize);
}  // namespace totals_layout

using TransactionBytes = std::span<uint8_t, kTransactionRecordSize>;
using AccountBytes = std::span<uint8_t, kAccountRecordSize>;
using TotalsBytes = std::span<uint8_t, kLedgerTotalsSize>;

// Text fields are copied whole, the bytes after their NUL included, so that a
// record read and written back is the same to the byte.
void EncodeTransaction(const TransactionRecord& record, TransactionBytes out);
void EncodeAccount(const AccountRecord& record, AccountBytes out);
void EncodeTotals(const LedgerTotals& totals, TotalsBytes out);

TransactionRecord DecodeTransaction(std::span<const uint8_t, kTransactionRecordSize> in);
AccountRecord DecodeAccount(std::span<const uint8_t, kAccountRecordSize> in);
LedgerTotals DecodeTotals(std::span<const uint8_t, kLedgerTotalsSize> in);

}  // namespace saldora
