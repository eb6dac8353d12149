/*
 * Checks the example ledger file and the command-line tool that makes it from a text description.
 * The fixture tests decode the finished file and look at its counts, accounts, texts, dates and
 * sums. The generator tests run the tool through the shell in a scratch folder and judge it by its
 * exit status, its error text and the file it writes. The macros EXAMPLE_LEDGER_TOOL,
 * EXAMPLE_LEDGER_TEXT and EXAMPLE_LEDGER_FILE must be defined for the build, and both tool and
 * ledger file must exist before the tests run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/records.h"
#include "supportlib/long_date.h"

namespace saldora {
namespace {

// Handed to LedgerCalendar by address together with MonthOf. Both split a date under a default
// ZoneRule, as the tests' own date checks do, so ledger and tests agree on the day a date falls
// on.
int16_t DayOfYear(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).dayOfYear;
}

int16_t MonthOf(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).month;
}

// A file that cannot be opened gives an empty vector, not an error. Callers that compare contents
// first assert that one side is not empty, since two missing files would compare equal.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
 public:
  // Works only while a test is running, because the folder takes that test's name. The process id
  // keeps parallel runs of the same test apart, and the removal clears what an earlier run with
  // the same id may have left.
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("example_ledger_test." + std::string(info->name()) + "." +
             std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the generator; its exit status, with stderr captured in errors.
int RunGenerator(const std::filesystem::path& input, const std::filesystem::path& output,
                 const std::filesystem::path& errors) {
  // The single quotes keep a path with spaces as one argument. The redirection empties the errors
  // file at each run, so its text is from the latest run alone.
  const std::string command = std::string("'") + EXAMPLE_LEDGER_TOOL + "' '" + input.string() +
                              "' '" + output.string() + "' 2>'" + errors.string() + "'";
  // std::system returns a wait status, not the exit code, so the code has to be unpacked. The -1
  // for a shell that did not exit normally matches neither the 0 nor the 1 the tests expect.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// GoogleTest builds a new fixture for each test, so a test may change ledger_ without affecting
// the others. A failed assertion in SetUp skips the test body, which can therefore rely on a
// loaded ledger.
class ExampleLedgerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = ReadBytes(EXAMPLE_LEDGER_FILE);
    ASSERT_FALSE(bytes_.empty()) << "no example ledger at " << EXAMPLE_LEDGER_FILE;
    ASSERT_EQ(DecodeLedgerFile(bytes_, ledger_), LoadResult::kLoaded);
  }

  std::vector<uint8_t> bytes_;
  Ledger ledger_{LedgerCalendar{&DayOfYear, &MonthOf}};
};

TEST_F(ExampleLedgerTest, LoadsAsAWholeFileOfItsCounts) {
  // The size computed from the three counts must match exactly, so neither missing nor trailing
  // bytes pass.
  EXPECT_EQ(bytes_.size(), LedgerFileSize(ledger_.transactionCount, ledger_.deletedCount,
                                          ledger_.accountCount));
  EXPECT_EQ(ledger_.totals.year, 92);
  EXPECT_NE(ledger_.totals.openingBalance, 0.0);
}

TEST_F(ExampleLedgerTest, HasAboutTwentyAccountsOfBothKinds) {
  EXPECT_GE(ledger_.accountCount, 15);
  EXPECT_LE(ledger_.accountCount, MAX_ACCOUNTS);
  int income = 0;
  int expense = 0;
  std::set<std::string_view> names;
  for (int i = 0; i < ledger_.accountCount; ++i) {
    const std::string_view name = GetAccountName(ledger_, static_cast<int16_t>(i));
    EXPECT_FALSE(name.empty()) << "account " << i;
    EXPECT_TRUE(names.insert(name).second) << "account name given twice: " << name;
    (ledger_.accounts[i].kind == kIncomeAccount ? income : expense)++;
  }
  EXPECT_GE(income, 3);
  EXPECT_GE(expense, 8);
}

TEST_F(ExampleLedgerTest, TextsAreWindows1252) {
  // "Sähkö" with its letters as single Windows-1252 bytes, not UTF-8 pairs.
  bool found = false;
  for (int i = 0; i < ledger_.accountCount; ++i) {
    if (GetAccountName(ledger_, static_cast<int16_t>(i)) == "S\xE4hk\xF6") found = true;
  }
  EXPECT_TRUE(found);
  int accented = 0;
  for (int i = 0; i < ledger_.transactionCount; ++i) {
    for (char c : GetDescription(ledger_.transactions[i])) {
      // Where char is signed, 0xE4 would be -28 and fail the test for 0x20, hence the cast.
      const auto byte = static_cast<unsigned char>(c);
      // Passes 0x20 to 0x7E and 0xA0 to 0xFF. The gap from 0x80 to 0x9F is where Windows-1252
      // departs from Latin-1.
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0))
          << "transaction " << i << " has byte " << static_cast<int>(byte);
      if (byte >= 0xC0) ++accented;
    }
  }
  EXPECT_GT(accented, 0);
}

TEST_F(ExampleLedgerTest, HasAFewHundredTransactionsOfTheYearInDateOrder) {
  EXPECT_GE(ledger_.transactionCount, 200);
  EXPECT_LE(ledger_.transactionCount, 600);
  std::set<int> months;
  for (int i = 0; i < ledger_.transactionCount; ++i) {
    const TransactionRecord& record = ledger_.transactions[i];
    const sdrlib::DateFields fields = sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, record.date);
    // Years count from 1900, so 92 is 1992.
    EXPECT_EQ(fields.year, 92) << "transaction " << i;
    EXPECT_EQ(fields.hour, 0) << "transaction " << i << " is not a typed date";
    EXPECT_GT(record.amount, 0.0) << "transaction " << i;
    EXPECT_GE(record.account, 0);
    EXPECT_LT(record.account, ledger_.accountCount) << "transaction " << i;
    EXPECT_FALSE(GetDescription(record).empty()) << "transaction " << i;
    // Equal dates are allowed, as several transactions may share a day.
    if (i > 0) {
      EXPECT_LE(ledger_.transactions[i - 1].date, record.date) << "transaction " << i;
    }
    months.insert(fields.month);
  }
  EXPECT_EQ(months.size(), 12u);
  EXPECT_EQ(ledger_.monthsInUse, 12);
}

TEST_F(ExampleLedgerTest, HasAHandfulOfDeletedTransactions) {
  EXPECT_GE(ledger_.deletedCount, 2);
  EXPECT_LE(ledger_.deletedCount, 20);
  for (int i = 0; i < ledger_.deletedCount; ++i) {
    const TransactionRecord& record = ledger_.deletedTransactions[i];
    EXPECT_EQ(sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, record.date).year, 92);
    EXPECT_LT(record.account, ledger_.accountCount);
  }
}

TEST_F(ExampleLedgerTest, StoredSumsAreThoseOfItsTransactions) {
  // A copy, as are the accounts below: RecomputeTotals overwrites the ledger's sums in place, and
  // a reference would compare them with themselves.
  const LedgerTotals stored = ledger_.totals;
  const std::vector<AccountRecord> accounts(ledger_.accounts.begin(),
                                            ledger_.accounts.begin() + ledger_.accountCount);
  // The sums are compared without tolerance, so they must agree to the last bit. The byte
  // comparison at the end encodes the ledger as it stands after this call.
  RecomputeTotals(ledger_);
  const LedgerTotals& recomputed = ledger_.totals;
  EXPECT_EQ(recomputed.openingBalance, stored.openingBalance);
  EXPECT_EQ(recomputed.totalIncome, stored.totalIncome);
  EXPECT_EQ(recomputed.totalExpense, stored.totalExpense);
  for (int m = 0; m < kMonths; ++m) {
    EXPECT_EQ(recomputed.monthIncome[m], stored.monthIncome[m]) << "month " << m;
    EXPECT_EQ(recomputed.monthExpense[m], stored.monthExpense[m]) << "month " << m;
  }
  for (int i = 0; i < ledger_.accountCount; ++i) {
    const AccountRecord& now = ledger_.accounts[i];
    EXPECT_EQ(now.totalIncome, accounts[i].totalIncome) << "account " << i;
    EXPECT_EQ(now.totalExpense, accounts[i].totalExpense) << "account " << i;
    for (int m = 0; m < kMonths; ++m) {
      EXPECT_EQ(now.monthIncome[m], accounts[i].monthIncome[m]) << "account " << i;
      EXPECT_EQ(now.monthExpense[m], accounts[i].monthExpense[m]) << "account " << i;
    }
  }
  // The sums do not come out empty: both kinds are in use, and a household's
  // year leaves some balance.
  EXPECT_GT(stored.totalIncome, 0.0);
  EXPECT_GT(stored.totalExpense, 0.0);
  // And the file saves back to the bytes it came from.
  EXPECT_EQ(EncodeLedgerFile(ledger_), bytes_);
}

// Two separate runs must both match the finished file, so output that varied from run to run would
// show up here.
TEST(ExampleLedgerGeneratorTest, MakingItAgainGivesTheSameBytes) {
  ScratchFolder folder;
  const auto first = folder.path() / "first.SDO";
  const auto second = folder.path() / "second.SDO";
  const auto errors = folder.path() / "errors.txt";
  ASSERT_EQ(RunGenerator(EXAMPLE_LEDGER_TEXT, first, errors), 0) << ReadText(errors);
  ASSERT_EQ(RunGenerator(EXAMPLE_LEDGER_TEXT, second, errors), 0) << ReadText(errors);
  const std::vector<uint8_t> built = ReadBytes(EXAMPLE_LEDGER_FILE);
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(ReadBytes(first), built);
  EXPECT_EQ(ReadBytes(second), built);
}

TEST(ExampleLedgerGeneratorTest, BadDescriptionNamesItsFileAndLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Each line breaks one rule. The second account "Ruoka" repeats the one in the common opening
  // lines, the long description has 39 characters, and the euro sign is refused although
  // Windows-1252 has it.
  const Case cases[] = {
      {"tx 31.02.92 \"Ruokaa\" 10.00 \"Ruoka\"", "no date of the calendar"},
      {"tx 01.02.93 \"Ruokaa\" 10.00 \"Ruoka\"", "outside the ledger's year"},
      {"tx 01.02.92 \"Ruokaa\" 10,00 \"Ruoka\"", "is not an amount"},
      {"tx 01.02.92 \"Ruokaa\" 10.00 \"Vuokra\"", "no account 'Vuokra'"},
      {"tx 01.02.92 \"Ruokaa\" 10.00", "expected:"},
      {"tx 01.02.92 \"Kuvaus, joka on aivan liian pitkä tähän\" 1.00 \"Ruoka\"",
       "longer than 34"},
      {"account expense \"Ruoka\"", "given twice"},
      {"account both \"Muut\"", "must be income or expense"},
      {"tx 01.02.92 \"Kahvi \xE2\x82\xAC\" 1.00 \"Ruoka\"", "outside Latin-1"},
      {"saldo 100.00", "unknown keyword"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    const auto input = folder.path() / "bad.txt";
    const auto output = folder.path() / "bad.SDO";
    const auto errors = folder.path() / "errors.txt";
    {
      // The inner block closes the stream, so the text is on disk before the tool reads it.
      std::ofstream out(input, std::ios::binary);
      out << "# comment\nyear 92\naccount expense \"Ruoka\"\n" << c.line << "\n";
    }
    EXPECT_EQ(RunGenerator(input, output, errors), 1) << c.line;
    const std::string message = ReadText(errors);
    EXPECT_EQ(message.rfind(input.string() + ":4: ", 0), 0u) << c.line << "\n" << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.line << "\n" << message;
    // The cases share one output path, so a file left by one would fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(output)) << c.line;
  }
}

// Covers CRLF line ends, a negative opening balance, an amount without decimals, a leap day and
// transactions given out of date order.
TEST(ExampleLedgerGeneratorTest, AcceptsAMinimalDescription) {
  ScratchFolder folder;
  const auto input = folder.path() / "small.txt";
  const auto output = folder.path() / "small.SDO";
  const auto errors = folder.path() / "errors.txt";
  {
    std::ofstream out(input, std::ios::binary);
    out << "year 92\r\nopening -50.5\r\naccount income \"Palkka\"\r\n"
        << "account expense \"S\xC3\xA4hk\xC3\xB6\"\r\n"
        << "tx 29.02.92 \"Caf\xC3\xA9 \xC3\x85\" 7 \"S\xC3\xA4hk\xC3\xB6\"\r\n"
        << "tx 15.01.92 \"Palkka\" 100.25 \"Palkka\"\r\n"
        << "deleted 16.01.92 \"Virhe\" 1.00 \"Palkka\"\r\n";
  }
  ASSERT_EQ(RunGenerator(input, output, errors), 0) << ReadText(errors);
  Ledger ledger{LedgerCalendar{&DayOfYear, &MonthOf}};
  ASSERT_EQ(DecodeLedgerFile(ReadBytes(output), ledger), LoadResult::kLoaded);
  EXPECT_EQ(ledger.totals.openingBalance, -50.5);
  ASSERT_EQ(ledger.transactionCount, 2);
  ASSERT_EQ(ledger.deletedCount, 1);
  // Sorted by date: January's salary first.
  EXPECT_EQ(GetDescription(ledger.transactions[0]), "Palkka");
  // The two UTF-8 bytes C3 A9 become the single byte E9, and C3 85 becomes C5.
  EXPECT_EQ(GetDescription(ledger.transactions[1]), "Caf\xE9 \xC5");
  // Accounts are numbered from 0 in the order given: "Palkka" is 0 and "Sähkö" is 1.
  EXPECT_EQ(ledger.transactions[1].account, 1);
  EXPECT_EQ(GetDescription(ledger.deletedTransactions[0]), "Virhe");
  // The deleted entry of 1.00 on the same account is left out; counted in, it would make 101.25.
  EXPECT_EQ(ledger.totals.totalIncome, 100.25);
  EXPECT_EQ(ledger.totals.totalExpense, 7.0);
  // Months are indexed from 0, so the payment of 29 February is at 1.
  EXPECT_EQ(ledger.totals.monthExpense[1], 7.0);
  EXPECT_EQ(ledger.accounts[1].totalExpense, 7.0);
}

}  // namespace
}  // namespace saldora
