// The ledger file: its byte layout, every way a load refuses or shortens a
// file, byte-exact round trips, and the atomic save on real files with faults
// put into the system calls.
#include "ledger/ledger_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ledger/record_codec.h"
#include "tests/ledger/ledger_fixture.h"

namespace saldora {
namespace {

namespace fs = std::filesystem;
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
  Ledger ledger = MakeLedger(std::move(busy));
  ledger.totals.year = 92;
  ledger.totals.openingBalance = 1234.5;
  ledger.totals.totalIncome = 777.0;
  ledger.totals.monthExpense[11] = 42.25;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, "Ruoka");
  std::memcpy(ledger.accounts[1].name, "Ruoka\0ostokset!!", 17);
  ledger.accounts[1].totalExpense = 99.0;
  ledger.accounts[0].monthIncome[0] = 9000.0;
  AddTransaction(ledger, Transaction("15.1.92", "Palkka", 9000.0, 0));
  AddTransaction(ledger, Transaction("20.3.92", "Kauppa", 250.75, 1));
  AddTransaction(ledger, Transaction("31.12.92", "Kinkku", 80.0, 1));
  std::memcpy(ledger.transactions[1].description, "Kauppa\0Kauppahalli ja tori", 27);
  ledger.deletedTransactions[0] = Transaction("2.2.92", "Virhe", 1.0, 1);
  ledger.deletedCount = 1;
  return ledger;
}

Bytes Header(const char magic[5], std::array<uint8_t, 4> version, int16_t transactions,
             int16_t deleted, int16_t accounts) {
  Bytes header(layout::kHeaderSize);
  std::memcpy(header.data(), magic, 5);
  std::copy(version.begin(), version.end(), header.begin() + layout::kVersion);
  auto store = [&](std::size_t at, int16_t value) {
    header[at] = static_cast<uint8_t>(value);
    header[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  };
  store(layout::kTransactionCount, transactions);
  store(layout::kDeletedCount, deleted);
  store(layout::kAccountCount, accounts);
  return header;
}

Bytes GoodHeader(int16_t transactions, int16_t deleted, int16_t accounts) {
  return Header("SLDW", kLedgerFileVersion, transactions, deleted, accounts);
}

Bytes Cut(const Bytes& bytes, std::size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + size);
}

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
  const Bytes bytes = EncodeLedgerFile(MakeLedger());
  ASSERT_EQ(bytes.size(), 233u);
  const Bytes header = {0x53, 0x4C, 0x44, 0x57, 0x00, 0x5A, 0x64, 0x7B,
                        0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Cut(bytes, 15), header);
  EXPECT_TRUE(IsZero(bytes.data() + 15, kLedgerTotalsSize));
}

TEST(LedgerFileEncode, VersionBytesAreTheSingle0982) {
  const float version = 0.982f;
  uint8_t bytes[4];
  std::memcpy(bytes, &version, 4);  // the test host is little-endian
  EXPECT_TRUE(std::equal(kLedgerFileVersion.begin(), kLedgerFileVersion.end(), bytes));
}

TEST(LedgerFileEncode, TablesFollowTheHeaderWithoutGaps) {
  const Ledger ledger = FixtureLedger();
  const Bytes bytes = EncodeLedgerFile(ledger);
  ASSERT_EQ(bytes.size(), LedgerFileSize(3, 1, 2));
  ASSERT_EQ(bytes.size(), 233u + 49 * 4 + 228 * 2);
  EXPECT_EQ(Cut(bytes, 15), GoodHeader(3, 1, 2));

  auto at = [&](std::size_t offset, std::size_t size) {
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
  };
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
  const Case cases[] = {
      {"negative", -5, GoodHeader(0, 0, 0)},
      {"more than the table holds", 7, GoodHeader(1, 0, 0)},
  };
  for (const Case& c : cases) {
    Ledger ledger = MakeLedger();
    ledger.transactionCount = c.transactionCount;
    const Bytes bytes = EncodeLedgerFile(ledger);
    EXPECT_EQ(Cut(bytes, 15), c.expectedHeader) << c.name;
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
    EXPECT_EQ(ledger.transactionCount, 0) << c.name;
  }
}

TEST(LedgerFileDecode, CountsOutsideTheLimitsAreNotForThisProgram) {
  struct Case {
    int16_t transactions, deleted, accounts;
  };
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
    ledger.currentTransaction = 2;
    EXPECT_EQ(DecodeLedgerFile(bytes, ledger), LoadResult::kNotForThisProgram)
        << c.transactions << " " << c.deleted << " " << c.accounts;
    EXPECT_EQ(EncodeLedgerFile(ledger), beforeBytes);
    EXPECT_EQ(ledger.currentTransaction, 2);
  }
}

TEST(LedgerFileDecode, CountsAtTheLimitsLoadWholeAndSaveBackTheSame) {
  Bytes bytes = GoodHeader(MAX_TRANSACTIONS, MAX_TRANSACTIONS, MAX_ACCOUNT_RECORDS);
  bytes.resize(kMaxLedgerFileSize);
  for (std::size_t i = layout::kHeaderSize; i < bytes.size(); ++i) {
    bytes[i] = static_cast<uint8_t>(i * 7);
  }
  Ledger ledger = MakeLedger();
  ASSERT_EQ(DecodeLedgerFile(bytes, ledger), LoadResult::kLoaded);
  EXPECT_EQ(ledger.transactionCount, MAX_TRANSACTIONS);
  EXPECT_EQ(ledger.deletedCount, MAX_TRANSACTIONS);
  EXPECT_EQ(ledger.accountCount, MAX_ACCOUNT_RECORDS);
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
  EXPECT_EQ(EncodeLedgerFile(ledger), bytes);

  const Ledger fixture = FixtureLedger();
  ASSERT_EQ(ledger.transactionCount, 3);
  ASSERT_EQ(ledger.deletedCount, 1);
  ASSERT_EQ(ledger.accountCount, 2);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(SameBytes(ledger.transactions[i], fixture.transactions[i])) << i;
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
  longer.insert(longer.end(), {1, 2, 3, 4, 5, 6, 7});
  Ledger ledger = MakeLedger();
  ASSERT_EQ(DecodeLedgerFile(longer, ledger), LoadResult::kLoaded);
  EXPECT_EQ(EncodeLedgerFile(ledger), bytes);
}

TEST(LedgerFileDecode, CutOffFileGivesWholeRecordsAndZeroTotals) {
  const Bytes full = EncodeLedgerFile(FixtureLedger());
  const std::size_t transactionsAt = 15, deletedAt = 15 + 49 * 3, accountsAt = 15 + 49 * 4,
                    totalsAt = accountsAt + 228 * 2;
  struct Case {
    const char* name;
    std::size_t size;
    int16_t transactions, deleted, accounts;
  };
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
    Ledger ledger = FixtureLedger();  // a previous ledger with contents
    ASSERT_EQ(DecodeLedgerFile(Cut(full, c.size), ledger), LoadResult::kLoaded) << c.name;
    EXPECT_EQ(ledger.transactionCount, c.transactions) << c.name;
    EXPECT_EQ(ledger.deletedCount, c.deleted) << c.name;
    EXPECT_EQ(ledger.accountCount, c.accounts) << c.name;
    EXPECT_EQ(ledger.totals.year, 0) << c.name;
    // The totals hold the bytes the file has, down to a part of a number,
    // and zeros for the rest.
    Bytes expectedTotals(kLedgerTotalsSize, 0);
    if (c.size > totalsAt)
      std::copy(full.begin() + totalsAt, full.begin() + c.size, expectedTotals.begin());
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
  Ledger ledger = FixtureLedger([&](bool) { ++busyCalls; });
  SortTransactions(ledger, SORT_BY_AMOUNT);
  ledger.sortKey = ledger.savedSortKey = SORT_BY_AMOUNT;
  ledger.currentTransaction = 2;
  ledger.currentAccount = 1;
  const LedgerCalendar calendar = ledger.calendar;
  busyCalls = 0;

  // Saved in amount order; a load keeps that order and says "by date".
  Ledger saved = FixtureLedger();
  SortTransactions(saved, SORT_BY_AMOUNT);
  ASSERT_EQ(DecodeLedgerFile(EncodeLedgerFile(saved), ledger), LoadResult::kLoaded);

  EXPECT_EQ(testing::Amounts(ledger), (std::vector<double>{80.0, 250.75, 9000.0}));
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
  EXPECT_EQ(busyCalls, 0);
  RecomputeTotals(ledger);
  EXPECT_EQ(busyCalls, 2);
}

TEST(LedgerFileDecode, RefusedFileLeavesTheLedgerUntouched) {
  Bytes wrongMagic = EncodeLedgerFile(MakeLedger());
  wrongMagic[0] = 'X';
  Bytes wrongVersion = EncodeLedgerFile(MakeLedger());
  wrongVersion[layout::kVersion] ^= 1;
  const std::pair<const char*, Bytes> cases[] = {
      {"magic", wrongMagic},
      {"version", wrongVersion},
      {"counts", GoodHeader(0, 0, 300)},
      {"empty file", {}},
  };
  for (const auto& [name, bytes] : cases) {
    Ledger ledger = FixtureLedger();
    SortTransactions(ledger, SORT_BY_DESCRIPTION);
    ledger.sortKey = SORT_BY_DESCRIPTION;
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
  EXPECT_EQ(ledger.accounts[0].totalExpense, 10.0);
  EXPECT_EQ(ledger.totals.totalExpense, 10.0);
  EXPECT_EQ(ledger.totals.totalIncome, 140.0);
  EXPECT_EQ(GetAccountName(ledger, 1), "");
}

// ---------------------------------------------------------------------------
// Files

// A fresh folder under the system's temporary folder, removed afterwards.
class LedgerFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ledger_file_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  static void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  static Bytes ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
  }

  fs::path folder_;
};

TEST_F(LedgerFileOnDisk, SaveAndLoadGiveBackTheSameBytes) {
  PosixLedgerFileSystem files;
  const std::string path = PathOf("1992.SDO");
  const Ledger fixture = FixtureLedger();
  ASSERT_EQ(SaveLedgerFile(files, path, fixture).result, SaveResult::kSaved);
  EXPECT_EQ(ReadBack(path), EncodeLedgerFile(fixture));
  EXPECT_EQ(Entries(), std::vector<std::string>{"1992.SDO"});

  Ledger ledger = MakeLedger();
  const LoadOutcome loaded = LoadLedgerFile(files, path, ledger);
  ASSERT_EQ(loaded.result, LoadResult::kLoaded);
  EXPECT_EQ(EncodeLedgerFile(ledger), EncodeLedgerFile(fixture));

  // Saving again over the file replaces it whole, also by a shorter one.
  ASSERT_EQ(SaveLedgerFile(files, path, MakeLedger()).result, SaveResult::kSaved);
  EXPECT_EQ(ReadBack(path).size(), 233u);
}

TEST_F(LedgerFileOnDisk, LoadFailuresCarryTheErrnoAndLeaveTheLedger) {
  PosixLedgerFileSystem files;
  Ledger ledger = FixtureLedger();
  const Bytes before = EncodeLedgerFile(ledger);

  const LoadOutcome missing = LoadLedgerFile(files, PathOf("missing.SDO"), ledger);
  EXPECT_EQ(missing.result, LoadResult::kCannotOpen);
  EXPECT_EQ(missing.error, ENOENT);

  const LoadOutcome folder = LoadLedgerFile(files, folder_.string(), ledger);
  EXPECT_EQ(folder.result, LoadResult::kReadFailed);
  EXPECT_EQ(folder.error, EISDIR);

  WriteFile(PathOf("empty.SDO"), {});
  EXPECT_EQ(LoadLedgerFile(files, PathOf("empty.SDO"), ledger).result,
            LoadResult::kNotForThisProgram);
  EXPECT_EQ(EncodeLedgerFile(ledger), before);
}

TEST_F(LedgerFileOnDisk, EmptyLedgerFileOf233BytesLoads) {
  WriteFile(PathOf("tyhja.sdo"), EncodeLedgerFile(MakeLedger()));
  PosixLedgerFileSystem files;
  Ledger ledger = FixtureLedger();
  ASSERT_EQ(LoadLedgerFile(files, PathOf("tyhja.sdo"), ledger).result, LoadResult::kLoaded);
  EXPECT_EQ(ledger.transactionCount, 0);
  EXPECT_EQ(ledger.accountCount, 0);
  EXPECT_EQ(ledger.totals.year, 0);
  EXPECT_TRUE(IsZero(&ledger.transactions[0], sizeof(TransactionRecord)));
}

TEST_F(LedgerFileOnDisk, PermissionsOfTheOldFileAreKept) {
  PosixLedgerFileSystem files;
  const mode_t oldMask = umask(022);
  const std::string fresh = PathOf("uusi.SDO");
  EXPECT_EQ(SaveLedgerFile(files, fresh, MakeLedger()).result, SaveResult::kSaved);
  EXPECT_EQ(ModeOf(fresh), 0644u);

  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0444}}) {
    const std::string path = PathOf("vanha.SDO");
    WriteFile(path, {1, 2, 3});
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_EQ(SaveLedgerFile(files, path, MakeLedger()).result, SaveResult::kSaved);
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    fs::remove(path);
  }
  umask(oldMask);
}

TEST_F(LedgerFileOnDisk, SavingThroughALinkReplacesItsFile) {
  const std::string file = PathOf("real.SDO");
  const std::string link = PathOf("link.SDO");
  WriteFile(file, {1, 2, 3});
  fs::create_symlink(file, link);
  PosixLedgerFileSystem files;
  ASSERT_EQ(SaveLedgerFile(files, link, FixtureLedger()).result, SaveResult::kSaved);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBack(file), EncodeLedgerFile(FixtureLedger()));
}

TEST_F(LedgerFileOnDisk, SavingIntoAMissingFolderCannotCreate) {
  PosixLedgerFileSystem files;
  const SaveOutcome outcome = SaveLedgerFile(files, PathOf("ei/ole.SDO"), MakeLedger());
  EXPECT_EQ(outcome.result, SaveResult::kCannotCreate);
  EXPECT_EQ(outcome.error, ENOENT);
  EXPECT_TRUE(Entries().empty());
}

// The system calls with faults: each counter names the call (counted from 1)
// that fails with the errno beside it; 0 never fails.
class FaultyFiles : public PosixLedgerFileSystem {
 public:
  int failOpen = 0, openErrno = EACCES;
  int failWrite = 0, writeErrno = ENOSPC;
  int zeroWrite = 0;           // the write that returns 0, a full disk that says nothing
  int interruptWrite = 0;      // the write that fails with EINTR
  std::size_t writeLimit = 0;  // most bytes one write takes; 0 no limit
  int failRead = 0, readErrno = EIO;
  bool failSync = false, failClose = false, failRename = false;
  int faultErrno = EIO;

  int opens = 0, writes = 0, reads = 0;

 protected:
  int Open(const char* path, int flags, mode_t mode) override {
    if (++opens == failOpen) return Fail(openErrno);
    return PosixLedgerFileSystem::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    ++writes;
    if (writes == failWrite) return Fail(writeErrno);
    if (writes == interruptWrite) return Fail(EINTR);
    if (writes == zeroWrite) return 0;
    if (writeLimit != 0) size = std::min(size, writeLimit);
    return PosixLedgerFileSystem::Write(fd, data, size);
  }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    if (++reads == failRead) return Fail(readErrno);
    return PosixLedgerFileSystem::Read(fd, buffer, size);
  }
  int Sync(int fd) override {
    return failSync ? Fail(faultErrno) : PosixLedgerFileSystem::Sync(fd);
  }
  int Close(int fd) override {
    const int result = PosixLedgerFileSystem::Close(fd);
    return failClose ? Fail(faultErrno) : result;
  }
  int Rename(const char* from, const char* to) override {
    return failRename ? Fail(faultErrno) : PosixLedgerFileSystem::Rename(from, to);
  }

 private:
  static int Fail(int code) {
    errno = code;
    return -1;
  }
};

TEST_F(LedgerFileOnDisk, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    void (*inject)(FaultyFiles&);
    SaveResult result;
    int error;
  };
  const Case cases[] = {
      {"first write fails", [](FaultyFiles& f) { f.failWrite = 1; }, SaveResult::kWriteFailed,
       ENOSPC},
      {"disk fills part-way",
       [](FaultyFiles& f) {
         f.writeLimit = 100;
         f.failWrite = 3;
       },
       SaveResult::kWriteFailed, ENOSPC},
      {"write makes no progress",
       [](FaultyFiles& f) {
         f.writeLimit = 200;
         f.zeroWrite = 2;
       },
       SaveResult::kWriteFailed, ENOSPC},
      {"write fails with EIO",
       [](FaultyFiles& f) {
         f.failWrite = 1;
         f.writeErrno = EIO;
       },
       SaveResult::kWriteFailed, EIO},
      {"fsync fails", [](FaultyFiles& f) { f.failSync = true; }, SaveResult::kWriteFailed, EIO},
      {"close fails", [](FaultyFiles& f) { f.failClose = true; }, SaveResult::kWriteFailed, EIO},
      {"rename fails", [](FaultyFiles& f) { f.failRename = true; }, SaveResult::kWriteFailed, EIO},
      {"temporary file cannot be made", [](FaultyFiles& f) { f.failOpen = 1; },
       SaveResult::kCannotCreate, EACCES},
  };
  const std::string path = PathOf("1992.SDO");
  const Bytes old = EncodeLedgerFile(FixtureLedger());
  Ledger bigger = FixtureLedger();
  for (int i = 0; i < 20; ++i) AddTransaction(bigger, Transaction("1.6.92", "Lisää", i, 0));

  for (const Case& c : cases) {
    WriteFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    FaultyFiles files;
    c.inject(files);
    const SaveOutcome outcome = SaveLedgerFile(files, path, bigger);
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.error, c.error) << c.name;
    EXPECT_EQ(ReadBack(path), old) << c.name;
    EXPECT_EQ(ModeOf(path), 0640u) << c.name;
    EXPECT_EQ(Entries(), std::vector<std::string>{"1992.SDO"}) << c.name;
  }
}

// Short writes and interruptions that the loop rides out, and a name already
// taken by another file, still give the whole file.
TEST_F(LedgerFileOnDisk, SaveRidesOutShortWritesAndTakenNames) {
  struct Case {
    const char* name;
    void (*inject)(FaultyFiles&);
  };
  const Case cases[] = {
      {"one byte a write", [](FaultyFiles& f) { f.writeLimit = 1; }},
      {"odd-sized writes", [](FaultyFiles& f) { f.writeLimit = 49; }},
      {"an interrupted write", [](FaultyFiles& f) { f.interruptWrite = 1; }},
      {"a taken temporary name",
       [](FaultyFiles& f) {
         f.failOpen = 1;
         f.openErrno = EEXIST;
       }},
  };
  const std::string path = PathOf("1992.SDO");
  for (const Case& c : cases) {
    WriteFile(path, {9, 9, 9});
    FaultyFiles files;
    c.inject(files);
    ASSERT_EQ(SaveLedgerFile(files, path, FixtureLedger()).result, SaveResult::kSaved) << c.name;
    EXPECT_EQ(ReadBack(path), EncodeLedgerFile(FixtureLedger())) << c.name;
    EXPECT_EQ(Entries(), std::vector<std::string>{"1992.SDO"}) << c.name;
  }
}

TEST_F(LedgerFileOnDisk, ReadFaultsFailTheLoadOrAreRetried) {
  const std::string path = PathOf("1992.SDO");
  WriteFile(path, EncodeLedgerFile(FixtureLedger()));

  FaultyFiles failing;
  failing.failRead = 1;
  Ledger ledger = MakeLedger();
  const LoadOutcome outcome = LoadLedgerFile(failing, path, ledger);
  EXPECT_EQ(outcome.result, LoadResult::kReadFailed);
  EXPECT_EQ(outcome.error, EIO);
  EXPECT_EQ(ledger.transactionCount, 0);

  FaultyFiles interrupted;
  interrupted.failRead = 1;
  interrupted.readErrno = EINTR;
  ASSERT_EQ(LoadLedgerFile(interrupted, path, ledger).result, LoadResult::kLoaded);
  EXPECT_EQ(EncodeLedgerFile(ledger), EncodeLedgerFile(FixtureLedger()));
}

}  // namespace
}  // namespace saldora
