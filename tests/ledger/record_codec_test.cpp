// The packed little-endian bytes of the three records.
#include "ledger/record_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace saldora {
namespace {

// Checks the record layouts from both directions. The first two tests encode records with known
// values, look for those values at fixed byte offsets and decode them again; the last starts from
// patterned bytes and requires decoding and encoding to restore them. BytesAt copies eight bytes
// out of an encoded record so that a double at any offset, aligned or not, can be compared with
// kOnePointFive.
template <std::size_t N>
std::array<uint8_t, 8> BytesAt(const std::array<uint8_t, N>& bytes, std::size_t offset) {
  std::array<uint8_t, 8> out{};
  std::memcpy(out.data(), bytes.data() + offset, 8);
  return out;
}

// As a 64-bit double the value is 0x3FF8000000000000, so in little-endian order its two nonzero
// bytes come last.
constexpr std::array<uint8_t, 8> kOnePointFive = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};  // 1.5

TEST(RecordCodec, TransactionFieldsAtTheirOffsets) {
  TransactionRecord record{};
  record.date = 0x11223344;
  // Twelve bytes are six letters, the NUL and five more letters; the rest of the description stays
  // zero.
  std::memcpy(record.description, "Kauppa\0ennen", 12);  // remains after the NUL
  record.amount = 1.5;
  record.account = -2;

  std::array<uint8_t, kTransactionRecordSize> bytes;
  // The filler is nonzero so that a description byte the encoder skipped would not pass for one of
  // the record's zeros.
  bytes.fill(0xEE);
  EncodeTransaction(record, bytes);
  EXPECT_EQ(bytes[0], 0x44);
  EXPECT_EQ(bytes[3], 0x11);
  EXPECT_EQ(std::memcmp(&bytes[4], "Kauppa\0ennen", 12), 0);
  EXPECT_EQ(BytesAt(bytes, 39), kOnePointFive);
  // As 16 bits -2 is 0xFFFE, so the low byte 0xFE comes first.
  EXPECT_EQ(bytes[47], 0xFE);
  EXPECT_EQ(bytes[48], 0xFF);

  const TransactionRecord back = DecodeTransaction(bytes);
  EXPECT_EQ(back.date, record.date);
  EXPECT_EQ(std::memcmp(back.description, record.description, kDescriptionSize), 0);
  EXPECT_EQ(back.amount, 1.5);
  EXPECT_EQ(back.account, -2);
}

TEST(RecordCodec, AccountAndTotalsFieldsAtTheirOffsets) {
  AccountRecord account{};
  account.kind = 1;
  std::memcpy(account.name, "Ruoka", 6);
  account.monthIncome[0] = 1.5;
  account.monthExpense[11] = 1.5;
  account.totalIncome = 1.5;
  account.totalExpense = 1.5;
  std::array<uint8_t, kAccountRecordSize> accountBytes{};
  EncodeAccount(account, accountBytes);
  EXPECT_EQ(accountBytes[0], 1);
  EXPECT_EQ(std::memcmp(&accountBytes[2], "Ruoka", 6), 0);
  // Twelve doubles take 96 bytes: monthIncome starts at 20, monthExpense at 116 and the totals at
  // 212. The last month lies 11 * 8 = 88 bytes into its array.
  for (std::size_t offset : {20u, 116u + 88u, 212u, 220u}) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(BytesAt(accountBytes, offset), kOnePointFive);
  }
  EXPECT_EQ(DecodeAccount(accountBytes).monthExpense[11], 1.5);

  LedgerTotals totals{};
  totals.openingBalance = 1.5;
  totals.totalIncome = 1.5;
  totals.totalExpense = 1.5;
  totals.monthIncome[0] = 1.5;
  totals.monthExpense[0] = 1.5;
  totals.year = 92;
  std::array<uint8_t, kLedgerTotalsSize> totalsBytes{};
  EncodeTotals(totals, totalsBytes);
  for (std::size_t offset : {0u, 8u, 16u, 24u, 120u}) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(BytesAt(totalsBytes, offset), kOnePointFive);
  }
  EXPECT_EQ(totalsBytes[216], 92);
  EXPECT_EQ(totalsBytes[217], 0);
  EXPECT_EQ(DecodeTotals(totalsBytes).year, 92);
}

TEST(RecordCodec, BytesComeBackByteForByte) {
  // Any bytes, decoded and encoded again, are the same bytes: nothing of a
  // file is lost or normalised on the way through memory.
  std::array<uint8_t, kTransactionRecordSize> transaction;
  std::array<uint8_t, kAccountRecordSize> account;
  std::array<uint8_t, kLedgerTotalsSize> totals;
  // The arrays start uninitialised, so the account record must stay the largest of the three for
  // this loop to fill them all.
  for (std::size_t i = 0; i < account.size(); ++i) {
    // Since 37 is odd, no value repeats within 256 bytes (11, 48, 85, ...), so moved or swapped
    // bytes show up.
    const auto value = static_cast<uint8_t>(i * 37 + 11);
    if (i < transaction.size()) transaction[i] = value;
    if (i < totals.size()) totals[i] = value;
    account[i] = value;
  }
  std::array<uint8_t, kTransactionRecordSize> transactionAgain;
  std::array<uint8_t, kAccountRecordSize> accountAgain;
  std::array<uint8_t, kLedgerTotalsSize> totalsAgain;
  EncodeTransaction(DecodeTransaction(transaction), transactionAgain);
  EncodeAccount(DecodeAccount(account), accountAgain);
  EncodeTotals(DecodeTotals(totals), totalsAgain);
  // Bytes are compared rather than decoded fields, because an arbitrary pattern may be a NaN,
  // which is unequal even to itself.
  EXPECT_EQ(transactionAgain, transaction);
  EXPECT_EQ(accountAgain, account);
  EXPECT_EQ(totalsAgain, totals);
}

}  // namespace
}  // namespace saldora
