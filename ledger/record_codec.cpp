// Little-endian encoding of the packed records.
#include "ledger/record_codec.h"

#include <bit>
#include <cstring>

namespace saldora {
namespace {

// Byte i takes bits 8*i to 8*i+7 and the cast drops the rest, so the host's byte order plays no
// part: 1337 (0x0539) at width 2 becomes 39 05. The width must not pass 8, the size of the value.
void StoreUnsigned(uint8_t* out, uint64_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t LoadUnsigned(const uint8_t* in, std::size_t width) {
  uint64_t value = 0;
  // Each byte is widened to 64 bits before the shift; promoted only to int, it could not be
  // shifted by 32 or more.
  for (std::size_t i = 0; i < width; ++i) value |= uint64_t{in[i]} << (8 * i);
  return value;
}

void StoreInt16(uint8_t* out, int16_t value) { StoreUnsigned(out, static_cast<uint16_t>(value), 2); }
void StoreInt32(uint8_t* out, int32_t value) { StoreUnsigned(out, static_cast<uint32_t>(value), 4); }
// Carries the bit pattern, not a converted number, so fractions and negative zero come back
// exactly.
void StoreDouble(uint8_t* out, double value) { StoreUnsigned(out, std::bit_cast<uint64_t>(value), 8); }

// The narrowing cast restores the sign: FF FF loads as 65535 and becomes -1.
int16_t LoadInt16(const uint8_t* in) { return static_cast<int16_t>(LoadUnsigned(in, 2)); }
int32_t LoadInt32(const uint8_t* in) { return static_cast<int32_t>(LoadUnsigned(in, 4)); }
double LoadDouble(const uint8_t* in) { return std::bit_cast<double>(LoadUnsigned(in, 8)); }

// Month m starts at 8 * m, so twelve months fill 96 bytes; in an account, income from 20 ends
// where expense starts, at 116.
void StoreMonths(uint8_t* out, const double (&months)[kMonths]) {
  for (int m = 0; m < kMonths; ++m) StoreDouble(out + 8 * m, months[m]);
}

void LoadMonths(const uint8_t* in, double (&months)[kMonths]) {
  for (int m = 0; m < kMonths; ++m) months[m] = LoadDouble(in + 8 * m);
}

}  // namespace

// The fields fill all 49 bytes (4 + 35 + 8 + 2). The amount lands at the odd offset 39, which is
// fine because it is stored byte by byte.
void EncodeTransaction(const TransactionRecord& record, TransactionBytes out) {
  using namespace transaction_layout;
  StoreInt32(&out[kDate], record.date);
  std::memcpy(&out[kDescription], record.description, kDescriptionSize);
  StoreDouble(&out[kAmount], record.amount);
  StoreInt16(&out[kAccount], record.account);
}

void EncodeAccount(const AccountRecord& record, AccountBytes out) {
  using namespace account_layout;
  StoreInt16(&out[kKind], record.kind);
  std::memcpy(&out[kName], record.name, kAccountNameSize);
  StoreMonths(&out[kMonthIncome], record.monthIncome);
  StoreMonths(&out[kMonthExpense], record.monthExpense);
  StoreDouble(&out[kTotalIncome], record.totalIncome);
  StoreDouble(&out[kTotalExpense], record.totalExpense);
}

void EncodeTotals(const LedgerTotals& totals, TotalsBytes out) {
  using namespace totals_layout;
  StoreDouble(&out[kOpeningBalance], totals.openingBalance);
  StoreDouble(&out[kTotalIncome], totals.totalIncome);
  StoreDouble(&out[kTotalExpense], totals.totalExpense);
  StoreMonths(&out[kMonthIncome], totals.monthIncome);
  StoreMonths(&out[kMonthExpense], totals.monthExpense);
  StoreInt16(&out[kYear], totals.year);
}

// The description may fill all 35 bytes without a NUL, so its readers must stop at the field's
// size. The account index is returned as stored, not compared with the account table.
TransactionRecord DecodeTransaction(std::span<const uint8_t, kTransactionRecordSize> in) {
  using namespace transaction_layout;
  TransactionRecord record{};
  record.date = LoadInt32(&in[kDate]);
  std::memcpy(record.description, &in[kDescription], kDescriptionSize);
  record.amount = LoadDouble(&in[kAmount]);
  record.account = LoadInt16(&in[kAccount]);
  return record;
}

// The yearly sums are loaded as stored, not added up from the months.
AccountRecord DecodeAccount(std::span<const uint8_t, kAccountRecordSize> in) {
  using namespace account_layout;
  AccountRecord record{};
  record.kind = LoadInt16(&in[kKind]);
  std::memcpy(record.name, &in[kName], kAccountNameSize);
  LoadMonths(&in[kMonthIncome], record.monthIncome);
  LoadMonths(&in[kMonthExpense], record.monthExpense);
  record.totalIncome = LoadDouble(&in[kTotalIncome]);
  record.totalExpense = LoadDouble(&in[kTotalExpense]);
  return record;
}

// Zero bytes decode to 0.0 and year 0, which is how the zero-filled tail that DecodeLedgerFile
// passes for a short file becomes zero totals.
LedgerTotals DecodeTotals(std::span<const uint8_t, kLedgerTotalsSize> in) {
  using namespace totals_layout;
  LedgerTotals totals{};
  totals.openingBalance = LoadDouble(&in[kOpeningBalance]);
  totals.totalIncome = LoadDouble(&in[kTotalIncome]);
  totals.totalExpense = LoadDouble(&in[kTotalExpense]);
  LoadMonths(&in[kMonthIncome], totals.monthIncome);
  LoadMonths(&in[kMonthExpense], totals.monthExpense);
  totals.year = LoadInt16(&in[kYear]);
  return totals;
}

}  // namespace saldora
