// The ledger file: its byte layout, every way a load refuses or shortens a
// file, byte-exact round trips, and how loading and saving turn a file
// system's failures into their results.
#include "ledger/ledger_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ledger/record_codec.h"
#include "tests/ledger/ledger_fixture.h"

namespace saldora {
namespace {

namespace layout = ledger_file_layout;
using testing::AddAccount;
using testing::AddTransaction;
using testing::MakeLedger;
using testing::Transaction;
using Bytes = std::vector<uint8_t>;

// A small ledger of 1992 whose texts carry stale bytes after their NUL, as
// shortened texts leave them, and whose stored sums are not what the
// transactions would give.
Ledger FixtureLedger(BusyIndicator busy = {}) {
  // The hook is moved on into the ledger. Callers that do not watch for busy calls leave it empty.
  Ledger ledger = MakeLedger(std::move(busy));
  ledger.totals.year = 92;
  ledger.totals.openingBalance = 1234.5;
  // Far from the 9000.0 of income that the transactions give, so a load or save that worked the
  // sums out again would be noticed.
  ledger.totals.totalIncome = 777.0;
  ledger.totals.monthExpense[11] = 42.25;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, "Ruoka");
  // 17 bytes are the 16 written in the literal and its closing NUL. As a text the name is still
  // "Ruoka"; what follows its first NUL matters only to the byte comparisons.
  std::memcpy(ledger.accounts[1].name, "Ruoka\0ostokset!!", 17);
  ledger.accounts[1].totalExpense = 99.0;
  ledger.accounts[0].monthIncome[0] = 9000.0;
  AddTransaction(ledger, Transaction("15.1.92", "Palkka", 9000.0, 0));
  AddTransaction(ledger, Transaction("20.3.92", "Kauppa", 250.75, 1));
  AddTransaction(ledger, Transaction("31.12.92", "Kinkku", 80.0, 1));
  std::memcpy(ledger.transactions[1].description, "Kauppa\0Kauppahalli ja tori", 27);
  // A table without records still holds one zeroed spare record, so element 0 exists and is filled
  // in place. The count is then set by hand to make it a real one.
  ledger.deletedTransactions[0] = Transaction("2.2.92", "Virhe", 1.0, 1);
  ledger.deletedCount = 1;
  return ledger;
}

// Builds any header, a wrong one too: nothing is checked here, so the tests can ask for negative
// or too large counts. The magic is five bytes, its NUL included.
Bytes Header(const char magic[5], std::array<uint8_t, 4> version, int16_t transactions,
             int16_t deleted, int16_t accounts) {
  Bytes header(layout::kHeaderSize);
  std::memcpy(header.data(), magic, 5);
  std::copy(version.begin(), version.end(), header.begin() + layout::kVersion);
  // Low byte first, whatever the host's own order. The value goes through uint16_t so that a
  // negative count is split by its bits: -5 is FFFB and is stored as FB FF.
  auto store = [&](std::size_t at, int16_t value) {
    header[at] = static_cast<uint8_t>(value);
    header[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  };
  store(layout::kTransactionCount, transactions);
  store(layout::kDeletedCount, deleted);
  store(layout::kAccountCount, accounts);
  return header;
}

// Good in its magic and version only; the counts are as the caller gives them, and some tests pass
// counts that a load must refuse.
Bytes GoodHeader(int16_t transactions, int16_t deleted, int16_t accounts) {
  return Header("SLDW", kLedgerFileVersion, transactions, deleted, accounts);
}

// The size must not be more than the bytes there are, since nothing here checks it. Callers with a
// file of unknown length take the smaller of the two first.
Bytes Cut(const Bytes& bytes, std::size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + size);
}

// Compares the records as they lie in memory, so bytes after a text's NUL count too, and numbers
// are compared by their bits. It suits only plain records without pointers.
template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool IsZero(const void* data, std::size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  return std::all_of(p, p + size, [](uint8_t b) { return b == 0; });
}

// ---------------------------------------------------------------------------
// Encoding

TEST(LedgerFileEncode, EmptyLedgerIsHeaderAndZeroTotals) {
  // 233 bytes are the 15 of the header and 218 of totals. The spare record each empty table holds
  // in memory must not reach the file.
  const Bytes bytes = EncodeLedgerFile(MakeLedger());
  ASSERT_EQ(bytes.size(), 233u);
  const Bytes header = {0x53, 0x4C, 0x44, 0x57, 0x00, 0x5A, 0x64, 0x7B,
                        0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Cut(bytes, 15), header);
  EXPECT_TRUE(IsZero(bytes.data() + 15, kLedgerTotalsSize));
}

TEST(LedgerFileEncode, VersionBytesAreTheSingle0982) {
  // 0.982 has no exact binary form, so the constant can only match the single nearest to it; the
  // same number as a double has other bytes.
  const float version = 0.982f;
  uint8_t bytes[4];
  std::memcpy(bytes, &version, 4);  // the test host is little-endian
  EXPECT_TRUE(std::equal(kLedgerFileVersion.begin(), kLedgerFileVersion.end(), bytes));
}

TEST(LedgerFileEncode, TablesFollowTheHeaderWithoutGaps) {
  const Ledger ledger = FixtureLedger();
  const Bytes bytes = EncodeLedgerFile(ledger);
  ASSERT_EQ(bytes.size(), LedgerFileSize(3, 1, 2));
  // The size once more in plain numbers, so that a wrong record size in LedgerFileSize cannot
  // agree with itself: 233 + 196 + 456 = 885.
  ASSERT_EQ(bytes.size(), 233u + 49 * 4 + 228 * 2);
  EXPECT_EQ(Cut(bytes, 15), GoodHeader(3, 1, 2));

  auto at = [&](std::size_t offset, std::size_t size) {
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
  };
  // The expected bytes come from the record encoder itself. This test is about where each record
  // lies in the file, not about the layout inside a record.
  auto encodedTransaction = [](const TransactionRecord& r) {
    Bytes b(kTransactionRecordSize);
    EncodeTransaction(r, TransactionBytes(b.data(), b.size()));
    return b;
  };
  auto encodedAccount = [](const AccountRecord& r) {
    Bytes b(kAccountRecordSize);
    EncodeAccount(r, AccountBytes(b.data(), b.size()));
    return b;
  };
  for (int i = 0; i < 3; ++i) {
    // The transactions start at 15, 64 and 113, the deleted one at 162, the accounts at 211 and
    // 439, and the totals at 667. A gap or a changed order of the tables would move at least one
    // of them.
    EXPECT_EQ(at(15 + 49 * i, 49), encodedTransaction(ledger.transactions[i])) << i;
  }
  EXPECT_EQ(at(15 + 49 * 3, 49), encodedTransaction(ledger.deletedTransactions[0]));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(at(15 + 49 * 4 + 228 * i, 228), encodedAccount(ledger.accounts[i])) << i;
  }
  // The totals close the file, the year in its last two bytes.
  EXPECT_EQ(at(bytes.size() - 2, 2), (Bytes{92, 0}));
  // The second transaction's description with its stale bytes, as it lies.
  EXPECT_EQ(std::memcmp(bytes.data() + 15 + 49 + transaction_layout::kDescription,
                        "Kauppa\0Kauppahalli ja tori", 27),
            0);
}

// A ledger whose counts disagree with its tables still gives a file that
// describes itself truly.
TEST(LedgerFileEncode, CountsAreBoundedByTheRecordsHeld) {
  struct Case {
    const char* name;
    int16_t transactionCount;
    Bytes expectedHeader;
  };
  // A negative count is written as 0. A count of 7 is written as 1, because a new ledger's table
  // holds just its spare record, and that is then the one record in the file.
  const Case cases[] = {
      {"negative", -5, GoodHeader(0, 0, 0)},
      {"more than the table holds", 7, GoodHeader(1, 0, 0)},
  };
  for (const Case& c : cases) {
    Ledger ledger = MakeLedger();
    ledger.transactionCount = c.transactionCount;
    const Bytes bytes = EncodeLedgerFile(ledger);
    EXPECT_EQ(Cut(bytes, 15), c.expectedHeader) << c.name;
    // Byte 9 is the low byte of the transaction count, enough for the 0 and 1 expected here.
    EXPECT_EQ(bytes.size(), LedgerFileSize(c.expectedHeader[9], 0, 0)) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Decoding: the header checks

TEST(LedgerFileDecode, MagicIsComparedWithoutCaseUpToItsNul) {
  struct Case {
    const char* name;
    Bytes header;
    LoadResult expected;
  };
  const Bytes tail = Cut(EncodeLedgerFile(MakeLedger()), 233);
  // Puts five bytes over the start of a good file, so the magic alone decides the result. Taking
  // exactly five leaves "SLDWX" without its NUL and carries the W that follows the NUL in
  // "SLD\0W". The byte D3 is the letter S with its top bit set, which a comparison that dropped
  // that bit would accept.
  auto with = [&](const char magic[5]) {
    Bytes b = tail;
    std::memcpy(b.data(), magic, 5);
    return b;
  };
  const Case cases[] = {
      {"upper case", with("SLDW"), LoadResult::kLoaded},
      {"lower case", with("sldw"), LoadResult::kLoaded},
      {"mixed case", with("SlDw"), LoadResult::kLoaded},
      {"another name", with("SLDX"), LoadResult::kNotForThisProgram},
      {"a prefix of the name", with("SLD\0W"), LoadResult::kNotForThisProgram},
      {"no NUL after the name", with("SLDWX"), LoadResult::kNotForThisProgram},
      {"all zero", with("\0\0\0\0"), LoadResult::kNotForThisProgram},
      {"letters beyond ASCII", with("\xD3LDW"), LoadResult::kNotForThisProgram},
  };
  for (const Case& c : cases) {
    Ledger ledger = MakeLedger();
    EXPECT_EQ(DecodeLedgerFile(c.header, ledger), c.expected) << c.name;
  }
}

TEST(LedgerFileDecode, VersionMustBeExactly0982) {
  struct Case {
    const char* name;
    float version;
    LoadResult expected;
  };
  // The version is not a lower limit, and close is not enough: the next single above 0.982 differs
  // in one bit and is refused, and so is the same number with a minus sign.
  const Case cases[] = {
      {"0.982", 0.982f, LoadResult::kLoaded},
      {"0.98", 0.98f, LoadResult::kWrongVersion},
      {"1.0", 1.0f, LoadResult::kWrongVersion},
      {"zero", 0.0f, LoadResult::kWrongVersion},
      {"the next single above 0.982", std::nextafter(0.982f, 1.0f), LoadResult::kWrongVersion},
      {"-0.982", -0.982f, LoadResult::kWrongVersion},
  };
  for (const Case& c : cases) {
    Bytes bytes = EncodeLedgerFile(MakeLedger());
    // Copies the float as the host stores it, which is the file's order only on a little-endian
    // machine.
    std::memcpy(bytes.data() + layout::kVersion, &c.version, 4);
    Ledger ledger = MakeLedger();
    EXPECT_EQ(DecodeLedgerFile(bytes, ledger), c.expected) << c.name;
  }
}

// Header bytes that the file lacks read as zero, so the checks see them so.
TEST(LedgerFileDecode, ShortHeadersFailTheFirstCheckTheirZerosFail) {
  struct Case {
    const char* name;
    Bytes bytes;
    LoadResult expected;
  };
  // The magic is checked before the version, and the version before the counts. So "SLD" fails on
  // its name, while "SLDW" passes it with a NUL that is not in the file and fails on the version.
  // With nine bytes both are whole, and the counts read as 0.
  const Case cases[] = {
      {"0 bytes", {}, LoadResult::kNotForThisProgram},
      {"3 letters", {'S', 'L', 'D'}, LoadResult::kNotForThisProgram},
      {"4 letters: the NUL reads as zero", {'S', 'L', 'D', 'W'}, LoadResult::kWrongVersion},
      {"magic and NUL only", {'S', 'L', 'D', 'W', 0}, LoadResult::kWrongVersion},
      {"version cut", {'S', 'L', 'D', 'W', 0, 0x5A, 0x64, 0x7B}, LoadResult::kWrongVersion},
      {"no counts: an empty ledger", Cut(GoodHeader(0, 0, 0), 9), LoadResult::kLoaded},
      {"a count cut in half", Cut(GoodHeader(3, 0, 0), 10), LoadResult::kLoaded},
  };
  for (const Case& c : cases) {
    Ledger ledger = MakeLedger();
    EXPECT_EQ(DecodeLedgerFile(c.bytes, ledger), c.expected) << c.name;
    // Also for the count cut in half: its low byte says 3 and the lacking high byte reads as 0, so
    // three transactions are announced. None of them is in the file, and the count comes down to
    // 0.
    EXPECT_EQ(ledger.transactionCount, 0) << c.name;
  }
}

TEST(LedgerFileDecode, CountsOutsideTheLimitsAreNotForThisProgram) {
  struct Case {
    int16_t transactions, deleted, accounts;
  };
  // Each count is tried alone on both sides of its range, so a check left out for one table shows
  // up. 1338 and 288 lie above the limits; INT16_MIN and INT16_MAX are the ends of what the field
  // can hold.
  const Case cases[] = {
      {-1, 0, 0},   {1338, 0, 0}, {INT16_MIN, 0, 0}, {0, -1, 0},
      {0, 1338, 0}, {0, 0, -1},   {0, 0, 288},       {INT16_MAX, INT16_MAX, INT16_MAX},
  };
  const Ledger before = FixtureLedger();
  const Bytes beforeBytes = EncodeLedgerFile(before);
  for (const Case& c : cases) {
    // A file of the full size for its counts, so only the counts are wrong.
    Bytes bytes = GoodHeader(c.transactions, c.deleted, c.accounts);
    bytes.resize(kMaxLedgerFileSize + 4096, 0);
    Ledger ledger = FixtureLedger();
    // Not stored in the file, so comparing the encoded bytes would not notice a change to it. It
    // is set to something other than 0 and checked by itself.
    ledger.currentTransaction = 2;
    EXPECT_EQ(DecodeLedgerFile(bytes, ledger), LoadResult::kNotForThisProgram)
        << c.transactions << " " << c.deleted << " " << c.accounts;
    // The fixture's own bytes, not those of an empty ledger: a refused load must not have cleared
    // the tables first.
    EXPECT_EQ(EncodeLedgerFile(ledger), beforeBytes);
    EXPECT_EQ(ledger.currentTransaction, 2);
  }
}

TEST(LedgerFileDecode, CountsAtTheLimitsLoadWholeAndSaveBackTheSame) {
  Bytes bytes = GoodHeader(MAX_TRANSACTIONS, MAX_TRANSACTIONS, MAX_ACCOUNT_RECORDS);
  bytes.resize(kMaxLedgerFileSize);
  // The pattern repeats only every 256 bytes, and neither 49 nor 228 is a multiple of that, so
  // neighbouring records differ and a record put in the wrong place is noticed. It also gives
  // texts without sense and numbers of any kind, which have to come through unchanged.
  for (std::size_t i = layout::kHeaderSize; i < bytes.size(); ++i) {
    bytes[i] = static_cast<uint8_t>(i * 7);
  }
  Ledger ledger = MakeLedger();
  ASSERT_EQ(DecodeLedgerFile(bytes, ledger), LoadResult::kLoaded);
  EXPECT_EQ(ledger.transactionCount, MAX_TRANSACTIONS);
  EXPECT_EQ(ledger.deletedCount, MAX_TRANSACTIONS);
  EXPECT_EQ(ledger.accountCount, MAX_ACCOUNT_RECORDS);
  // Compared as bytes, not as numbers, since some bit patterns of a double are not equal even to
  // themselves.
  EXPECT_EQ(EncodeLedgerFile(ledger), bytes);
  // The tables keep their room: a load never shrinks what may still grow.
  EXPECT_GE(ledger.transactions.capacity(), static_cast<std::size_t>(MAX_TRANSACTIONS));
}

// ---------------------------------------------------------------------------
// Decoding: contents

TEST(LedgerFileDecode, RoundTripKeepsEveryByte) {
  const Bytes bytes = EncodeLedgerFile(FixtureLedger());
  Ledger ledger = MakeLedger();
  ASSERT_EQ(DecodeLedgerFile(bytes, ledger), LoadResult::kLoaded);
  // Saving what was loaded must give the same file. The records are compared with the fixture as
  // well, because an encoder and decoder sharing one mistake could still agree with each other.
  EXPECT_EQ(EncodeLedgerFile(ledger), bytes);

  const Ledger fixture = FixtureLedger();
  ASSERT_EQ(ledger.transactionCount, 3);
  ASSERT_EQ(ledger.deletedCount, 1);
  ASSERT_EQ(ledger.accountCount, 2);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(SameBytes(ledger.transactions[i], fixture.transactions[i])) << i;
  // The deleted record is compared whole like the others, for it has to come back unchanged if it
  // is ever restored.
  EXPECT_TRUE(SameBytes(ledger.deletedTransactions[0], fixture.deletedTransactions[0]));
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(SameBytes(ledger.accounts[i], fixture.accounts[i])) << i;
  // The stored sums stand as stored, though the transactions disagree.
  EXPECT_EQ(ledger.totals.totalIncome, 777.0);
  EXPECT_EQ(ledger.totals.monthExpense[11], 42.25);
  EXPECT_EQ(ledger.accounts[1].totalExpense, 99.0);
  EXPECT_EQ(ledger.totals.year, 92);
}

// The file's own counts say where it ends; bytes after its totals are
// never read.
TEST(LedgerFileDecode, BytesAfterTheTotalsAreIgnored) {
  const Bytes bytes = EncodeLedgerFile(FixtureLedger());
  Bytes longer = bytes;
  // The counts still describe the shorter file, so these seven bytes must neither become records
  // nor be written back.
  longer.insert(longer.end(), {1, 2, 3, 4, 5, 6, 7});
  Ledger ledger = MakeLedger();
  ASSERT_EQ(DecodeLedgerFile(longer, ledger), LoadResult::kLoaded);
  EXPECT_EQ(EncodeLedgerFile(ledger), bytes);
}

TEST(LedgerFileDecode, CutOffFileGivesWholeRecordsAndZeroTotals) {
  const Bytes full = EncodeLedgerFile(FixtureLedger());
  // The tables start at 15, 162 and 211, and the totals at 667. The sizes below are these places
  // plus a part of a record.
  const std::size_t transactionsAt = 15, deletedAt = 15 + 49 * 3, accountsAt = 15 + 49 * 4,
                    totalsAt = accountsAt + 228 * 2;
  struct Case {
    const char* name;
    std::size_t size;
    int16_t transactions, deleted, accounts;
  };
  // Only whole records count: 15 + 49 + 48 ends one byte before the second transaction does, which
  // leaves 1. A cut in one table also empties those after it, so a file ending in the deleted
  // table has no accounts, whatever its header says.
  const Case cases[] = {
      {"header only", transactionsAt, 0, 0, 0},
      {"one byte of a transaction", transactionsAt + 1, 0, 0, 0},
      {"within the second transaction", transactionsAt + 49 + 48, 1, 0, 0},
      {"after the transactions", deletedAt, 3, 0, 0},
      {"within the deleted table", deletedAt + 10, 3, 0, 0},
      {"within the second account", accountsAt + 228 + 100, 3, 1, 1},
      {"after the accounts", totalsAt, 3, 1, 2},
      {"within the opening balance", totalsAt + 7, 3, 1, 2},
      {"totals without their year", totalsAt + 216, 3, 1, 2},
  };
  for (const Case& c : cases) {
    // Started from a filled ledger, so that anything the load fails to clear is seen as a record
    // or sum that the cut file does not have.
    Ledger ledger = FixtureLedger();  // a previous ledger with contents
    ASSERT_EQ(DecodeLedgerFile(Cut(full, c.size), ledger), LoadResult::kLoaded) << c.name;
    EXPECT_EQ(ledger.transactionCount, c.transactions) << c.name;
    EXPECT_EQ(ledger.deletedCount, c.deleted) << c.name;
    EXPECT_EQ(ledger.accountCount, c.accounts) << c.name;
    // The year takes the last two of the 218 bytes, so even the longest cut, 216 bytes into the
    // totals, leaves it 0.
    EXPECT_EQ(ledger.totals.year, 0) << c.name;
    // The totals hold the bytes the file has, down to a part of a number,
    // and zeros for the rest.
    Bytes expectedTotals(kLedgerTotalsSize, 0);
    if (c.size > totalsAt)
      std::copy(full.begin() + totalsAt, full.begin() + c.size, expectedTotals.begin());
    // The totals are read back through the encoder, as they may hold a part of a number, such as
    // seven bytes of the opening balance, that is easier to compare as bytes.
    const Bytes saved = EncodeLedgerFile(ledger);
    EXPECT_EQ(Bytes(saved.end() - kLedgerTotalsSize, saved.end()), expectedTotals) << c.name;
    // An empty table holds only its zeroed spare record, nothing of the
    // previous ledger or of a partial record.
    auto checkSpare = [&](const auto& table, int16_t count, const char* which) {
      if (count != 0) return;
      ASSERT_EQ(table.size(), 1u) << c.name << " " << which;
      EXPECT_TRUE(IsZero(&table[0], sizeof(table[0]))) << c.name << " " << which;
    };
    checkSpare(ledger.transactions, ledger.transactionCount, "transactions");
    checkSpare(ledger.deletedTransactions, ledger.deletedCount, "deleted");
    checkSpare(ledger.accounts, ledger.accountCount, "accounts");
    // The shortened ledger saves as a whole, consistent file.
    EXPECT_EQ(saved.size(), LedgerFileSize(c.transactions, c.deleted, c.accounts)) << c.name;
  }
}

TEST(LedgerFileDecode, LoadStartsFreshButKeepsCalendarAndBusyHook) {
  int busyCalls = 0;
  // The hook counts its calls, whichever way its argument says.
  Ledger ledger = FixtureLedger([&](bool) { ++busyCalls; });
  SortTransactions(ledger, SORT_BY_AMOUNT);
  // From here to the current account, everything a load has to set back is given a value other
  // than the one it should end with, so a field left alone is noticed.
  ledger.sortKey = ledger.savedSortKey = SORT_BY_AMOUNT;
  ledger.currentTransaction = 2;
  ledger.currentAccount = 1;
  const LedgerCalendar calendar = ledger.calendar;
  // Set back after the sort, whose calls are not the concern here.
  busyCalls = 0;

  // Saved in amount order; a load keeps that order and says "by date".
  Ledger saved = FixtureLedger();
  SortTransactions(saved, SORT_BY_AMOUNT);
  ASSERT_EQ(DecodeLedgerFile(EncodeLedgerFile(saved), ledger), LoadResult::kLoaded);

  // The smallest amount comes first, though its date, 31 December, is the last: the load did not
  // sort by date.
  EXPECT_EQ(testing::Amounts(ledger), (std::vector<double>{80.0, 250.75, 9000.0}));
  // The file has no field for the order, so after a load the key says "by date" even where the
  // records lie otherwise, as they do here.
  EXPECT_EQ(ledger.sortKey, SORT_BY_DATE);
  EXPECT_EQ(ledger.savedSortKey, SORT_BY_DATE);
  EXPECT_EQ(ledger.currentTransaction, 0);
  EXPECT_EQ(ledger.currentAccount, 0);
  EXPECT_EQ(ledger.calendar.dayOfYear, calendar.dayOfYear);
  EXPECT_EQ(ledger.calendar.month, calendar.month);
  // The date counters come from the loaded dates: 31 December 1992 is day
  // 366 of a leap year, in the twelfth month.
  EXPECT_EQ(ledger.lastDayOfYear, 366);
  EXPECT_EQ(ledger.monthsInUse, 12);
  // The load works without the hook, while the recomputing below calls it twice. That proves the
  // hook came through the load and was not replaced by an empty one.
  EXPECT_EQ(busyCalls, 0);
  RecomputeTotals(ledger);
  EXPECT_EQ(busyCalls, 2);
}

TEST(LedgerFileDecode, RefusedFileLeavesTheLedgerUntouched) {
  Bytes wrongMagic = EncodeLedgerFile(MakeLedger());
  wrongMagic[0] = 'X';
  Bytes wrongVersion = EncodeLedgerFile(MakeLedger());
  // Turns over the lowest bit of the version's first byte, the least change a single can have.
  wrongVersion[layout::kVersion] ^= 1;
  const std::pair<const char*, Bytes> cases[] = {
      {"magic", wrongMagic},
      {"version", wrongVersion},
      {"counts", GoodHeader(0, 0, 300)},
      {"empty file", {}},
  };
  for (const auto& [name, bytes] : cases) {
    Ledger ledger = FixtureLedger();
    // The table is put in another order than the fixture's, so a load that rebuilt or sorted it
    // before refusing would change the bytes compared below.
    SortTransactions(ledger, SORT_BY_DESCRIPTION);
    ledger.sortKey = SORT_BY_DESCRIPTION;
    // Not what the fixture's dates give, so a refused load that worked the date counters out again
    // would be caught.
    ledger.lastDayOfYear = 17;
    const Bytes before = EncodeLedgerFile(ledger);
    EXPECT_NE(DecodeLedgerFile(bytes, ledger), LoadResult::kLoaded) << name;
    EXPECT_EQ(EncodeLedgerFile(ledger), before) << name;
    EXPECT_EQ(ledger.sortKey, SORT_BY_DESCRIPTION) << name;
    EXPECT_EQ(ledger.lastDayOfYear, 17) << name;
  }
}

// A transaction naming an account the file does not hold belongs to no
// account: the sums stay within the tables.
TEST(LedgerFileDecode, AccountIndexOutsideTheLoadedTableIsSafe) {
  // One account, and indices for it, just above it, below zero and at the end of the field's
  // range. Each amount is double the one before, so any sum tells which transactions are in it.
  Ledger source = MakeLedger();
  AddAccount(source, kExpenseAccount, "Ruoka");
  AddTransaction(source, Transaction("1.2.92", "Kauppa", 10.0, 0));
  AddTransaction(source, Transaction("2.2.92", "Liian suuri", 20.0, 1));
  AddTransaction(source, Transaction("3.2.92", "Negatiivinen", 40.0, -1));
  AddTransaction(source, Transaction("4.2.92", "Suurin", 80.0, INT16_MAX));

  Ledger ledger = MakeLedger();
  ASSERT_EQ(DecodeLedgerFile(EncodeLedgerFile(source), ledger), LoadResult::kLoaded);
  ASSERT_EQ(ledger.accountCount, 1);
  RecomputeTotals(ledger);
  // Only the first transaction, of index 0, reaches the account.
  EXPECT_EQ(ledger.accounts[0].totalExpense, 10.0);
  EXPECT_EQ(ledger.totals.totalExpense, 10.0);
  // 20 + 40 + 80: a transaction without an account is left out of the expenses and counted as
  // income.
  EXPECT_EQ(ledger.totals.totalIncome, 140.0);
  // Index 1 is the first beyond the table and gives an empty name.
  EXPECT_EQ(GetAccountName(ledger, 1), "");
}

// ---------------------------------------------------------------------------
// Loading and saving over a file system

// A file system in memory whose every operation can be made to fail at a
// chosen step with a chosen code.
class MemoryFiles : public LedgerFileSystem {
 public:
  // What the one file holds; the path is ignored, so every name reads and writes this.
  Bytes file;
  FileError fault;  // kNone: nothing fails
  // The limit the last read was given, so a test can see that the loader asked for a bounded read.
  std::size_t lastMaxBytes = 0;

  bool ReadFile(const std::string&, std::size_t maxBytes, Bytes& bytes, FileError& error) override {
    lastMaxBytes = maxBytes;
    // Only the two steps that belong to reading fail here. With any other fault set the read still
    // succeeds.
    if (fault.step == FileError::kOpen || fault.step == FileError::kRead) {
      error = fault;
      return false;
    }
    // The real call's limit is kept: a longer file comes back cut to maxBytes, not as an error.
    bytes = Cut(file, std::min(file.size(), maxBytes));
    return true;
  }
  bool WriteAtomically(const std::string&, std::span<const uint8_t> bytes,
                       FileError& error) override {
    // Fails before the file is touched, whatever the step, as an atomic write must: a failure
    // leaves the old contents whole.
    if (fault.step != FileError::kNone) {
      error = fault;
      return false;
    }
    file.assign(bytes.begin(), bytes.end());
    return true;
  }
};

TEST(LedgerFileLoad, FileSystemFailuresBecomeResultsWithTheirCode) {
  struct Case {
    FileError fault;
    LoadResult result;
  };
  const Case cases[] = {
      {{FileError::kOpen, 5}, LoadResult::kCannotOpen},
      {{FileError::kRead, 30}, LoadResult::kReadFailed},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    // A file that would load, so a load that went on after the failure would show up as
    // transactions in the ledger.
    files.file = EncodeLedgerFile(FixtureLedger());
    files.fault = c.fault;
    Ledger ledger = MakeLedger();
    const LoadOutcome outcome = LoadLedgerFile(files, "x", ledger);
    EXPECT_EQ(outcome.result, c.result) << c.fault.step;
    EXPECT_EQ(outcome.error, c.fault.code) << c.fault.step;
    EXPECT_EQ(ledger.transactionCount, 0) << c.fault.step;
  }
}

TEST(LedgerFileLoad, ReadsNoMoreThanTheLargestFileAndDecodesIt) {
  MemoryFiles files;
  files.file = EncodeLedgerFile(FixtureLedger());
  Ledger ledger = MakeLedger();
  ASSERT_EQ(LoadLedgerFile(files, "x", ledger).result, LoadResult::kLoaded);
  // The limit is the size of a file with all three counts at their largest. A longer file needs no
  // more than that, since bytes after the totals are ignored.
  EXPECT_EQ(files.lastMaxBytes, kMaxLedgerFileSize);
  EXPECT_EQ(EncodeLedgerFile(ledger), files.file);

  files.file[0] = 'X';
  // The same file with a wrong first letter: the decoder's refusal comes back as it is and is not
  // taken for a failed read.
  EXPECT_EQ(LoadLedgerFile(files, "x", ledger).result, LoadResult::kNotForThisProgram);
}

TEST(LedgerFileSave, OnlyACreateFailureIsCannotCreate) {
  struct Case {
    FileError::Step step;
    SaveResult result;
  };
  const Case cases[] = {
      {FileError::kCreate, SaveResult::kCannotCreate}, {FileError::kWrite, SaveResult::kWriteFailed},
      {FileError::kSync, SaveResult::kWriteFailed},    {FileError::kClose, SaveResult::kWriteFailed},
      {FileError::kRename, SaveResult::kWriteFailed},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    // Stands for an older file under the same name. It must be there unchanged after each failed
    // save.
    files.file = {1, 2, 3};
    files.fault = {c.step, 29};
    const SaveOutcome outcome = SaveLedgerFile(files, "x", FixtureLedger());
    // Every step after the creation gives the one result kWriteFailed, even the rename, by which
    // time all the bytes were written.
    EXPECT_EQ(outcome.result, c.result) << c.step;
    // The code passes through unchanged, so the caller can still tell the system's reason apart.
    EXPECT_EQ(outcome.error, 29) << c.step;
    EXPECT_EQ(files.file, (Bytes{1, 2, 3})) << c.step;
  }
  // A new file system without a fault, to show that the same save succeeds and writes exactly the
  // encoder's bytes.
  MemoryFiles files;
  ASSERT_EQ(SaveLedgerFile(files, "x", FixtureLedger()).result, SaveResult::kSaved);
  EXPECT_EQ(files.file, EncodeLedgerFile(FixtureLedger()));
}

}  // namespace
}  // namespace saldora
