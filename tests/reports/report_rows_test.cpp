// The reports as rows, with the program's own string table: each view's
// lines as text for a small ledger with known sums, the shares and the
// bars' lengths, the guarded cases of sums read from a file, and every
// figure of the example ledger against sums over its transactions.
#include "reports/report_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ledger/ledger_file.h"
#include "platform/format.h"
#include "platform/resource.h"
#include "reports/views.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/reports/report_ledger.h"

namespace saldora {
// Declared here by hand, so the name and type must match the definition that is linked into the
// test program.
extern const platform::ResourceModule kResources;
}

namespace reports {
namespace {

using saldora::testing::AddAccount;
using saldora::testing::AddTransaction;
using saldora::testing::Transaction;
using reports::testing::SmallLedger;

// Each test gets its own module instance and the texts loaded from it. The texts are assigned in
// the constructor's body because they need the finished instance. The destructor's body runs
// before the members are destroyed, so `texts` still exists when the instance goes.
class ReportRowsTest : public ::testing::Test {
 protected:
  ReportRowsTest() : instance_(platform::CreateModuleInstance(&saldora::kResources)) {
    texts = ReportTexts::Load(instance_);
  }
  ~ReportRowsTest() override { platform::DestroyModuleInstance(instance_); }

 private:
  platform::HINSTANCE instance_;

 protected:
  ReportTexts texts;
};

using Lines = std::vector<std::pair<int, std::string>>;

// Pairs each line's row number on the screen with its text. The row number is not the index in
// `rows`: an empty screen row has no element, so the year's totals stand at row 14 but at index
// 12.
Lines LinesOf(const Report& report) {
  Lines lines;
  for (const ReportRow& row : report.rows) lines.emplace_back(row.row, row.text);
  return lines;
}

// Compares row numbers as well as texts, so a missing gap before the totals fails too. The size
// check comes first because the loop indexes both lists. Its failure ends only this helper, not
// the test that called it.
void ExpectLines(const Report& report, const Lines& expected) {
  const Lines got = LinesOf(report);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_EQ(got[i].first, expected[i].first);
    EXPECT_EQ(got[i].second, expected[i].second);
  }
}

// January's expense is 800.00 + 250.50 = 1050.50, which leaves 949.50 of the income of 2000.00.
// The closing balance is the opening one plus the year's difference: -5000.00 + 1749.25 =
// -3250.75. Row 13 stays empty and therefore has no element.
TEST_F(ReportRowsTest, TotalsByMonthShowEachMonthTheYearAndTheBalances) {
  const Report report = ComputeTotalsByMonth(SmallLedger(), texts);
  EXPECT_EQ(report.view, state::CMD_VIEW_TOTALS_BY_MONTH);
  EXPECT_EQ(report.heading.text, "Kuukausi                   Tulot        Menot       Erotus");
  EXPECT_EQ(report.heading.underline, std::string(58, '_'));
  EXPECT_FALSE(report.heading.legend);
  ExpectLines(report, {
      {1, "Tammikuu                 2000.00      1050.50       949.50"},
      {2, "Helmikuu                    0.00      1200.25     -1200.25"},
      {3, "Maaliskuu                2000.00         0.00      2000.00"},
      {4, "Huhtikuu                    0.00         0.00         0.00"},
      {5, "Toukokuu                    0.00         0.00         0.00"},
      {6, "Kes\xE4kuu                     0.00         0.00         0.00"},
      {7, "Hein\xE4kuu                    0.00         0.00         0.00"},
      {8, "Elokuu                      0.00         0.00         0.00"},
      {9, "Syyskuu                     0.00         0.00         0.00"},
      {10, "Lokakuu                     0.00         0.00         0.00"},
      {11, "Marraskuu                   0.00         0.00         0.00"},
      {12, "Joulukuu                    0.00         0.00         0.00"},
      {14, "Yhteens\xE4  :              4000.00      2250.75      1749.25"},
      {15, "Alkusaldo :             -5000.00"},
      {16, "Loppusaldo:             -3250.75"},
  });
  // The figures beside the text, for outputs other than the screen.
  EXPECT_EQ(report.rows[1].label, "Helmikuu");
  // The amounts follow the order of the columns, and the difference keeps its sign: 0 - 1200.25.
  EXPECT_EQ(report.rows[1].amounts, (std::vector<double>{0.0, 1200.25, -1200.25}));
  // A row without a share gets no bar, and this view has none.
  EXPECT_FALSE(report.rows[1].share);
}

// Each percentage is of the total of the account's own kind, not of all money moved: Ruoka is
// 1450.75 / 2250.75 = 64.46 %, while Palkka is 4000 / 4000 = 100 %. The expense shares therefore
// add up to 100 % by themselves.
TEST_F(ReportRowsTest, TotalsByAccountInTwoColumnsOrOneWithTheChart) {
  const saldora::Ledger ledger = SmallLedger();
  const Report plain = ComputeTotalsByAccount(ledger, texts, false);
  EXPECT_EQ(plain.heading.text, "Tili                   Tulot  mk       %  Menot  mk       %");
  EXPECT_EQ(plain.heading.underline, std::string(63, '_'));
  EXPECT_FALSE(plain.heading.legend);
  // Income under "Tulot", expense under "Menot"; an account without
  // transactions has its row too.
  ExpectLines(plain, {
      {1, "Palkka                   4000.00  100.00"},
      {2, "Ruoka                                       1450.75   64.46"},
      {3, "Vuokra                                       800.00   35.54"},
      {4, "Lahjat                      0.00    0.00"},
  });
  // The format follows the account's kind, not its amount. Lahjat has no transactions but is an
  // income account, so its zeros stand in the income columns.
  EXPECT_EQ(plain.rows[1].format, kExpenseShareRowString);
  EXPECT_EQ(plain.rows[3].format, kShareRowString);

  // With the chart both kinds share one column of sums, which frees the right side for bars. Only
  // the colour then tells income from expense, hence the legend.
  const Report chart = ComputeTotalsByAccount(ledger, texts, true);
  EXPECT_EQ(chart.heading.text, "Tili                   Summa  mk       %");
  EXPECT_EQ(chart.heading.underline, std::string(63, '_'));
  EXPECT_TRUE(chart.heading.legend);
  EXPECT_TRUE(chart.graphics);
  ExpectLines(chart, {
      {1, "Palkka                   4000.00  100.00"},
      {2, "Ruoka                    1450.75   64.46"},
      {3, "Vuokra                    800.00   35.54"},
      {4, "Lahjat                      0.00    0.00"},
  });
  // Shares of each kind's total, bars against the largest share, the colour
  // by the account's kind.
  EXPECT_DOUBLE_EQ(chart.largestShare, 1.0);
  // A bar's fraction is its share divided by the largest share. Palkka's share is 1.0 here, so
  // share and fraction are the same number and one expected value serves both checks.
  const struct {
    double share;
    bool expense;
  } bars[] = {{1.0, false}, {1450.75 / 2250.75, true}, {800.0 / 2250.75, true}, {0.0, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The share is optional, so it is checked before the lines below dereference it.
    ASSERT_TRUE(chart.rows[i].share);
    EXPECT_DOUBLE_EQ(chart.rows[i].share->share, bars[i].share);
    EXPECT_DOUBLE_EQ(chart.rows[i].share->fraction, bars[i].share);
    EXPECT_EQ(chart.rows[i].share->expense, bars[i].expense);
  }
}

// Here the percentages are of the account's own year: January is 250.50 / 1450.75 = 17.27 %. The
// averages divide the year's sum by the ledger's months and days in use, not by 12 and 366:
// 1450.75 / 3 = 483.58 and 1450.75 / 88 = 16.49.
TEST_F(ReportRowsTest, AccountByMonthWithItsTotalAndAverages) {
  const saldora::Ledger ledger = SmallLedger();
  // Both divisors reach to the last transaction, on 28 March. They are checked first so that a
  // wrong average can be told from a wrong divisor.
  ASSERT_EQ(ledger.monthsInUse, 3);
  ASSERT_EQ(ledger.lastDayOfYear, 88);  // 31 + 29 + 28: 1992 is a leap year
  const Report report = ComputeAccountByMonth(ledger, texts, true, 1);
  EXPECT_EQ(report.subject, "Ruoka");
  EXPECT_EQ(report.heading.text, "Kuukausi                      mk       %");
  EXPECT_EQ(report.heading.underline, std::string(40, '_'));
  EXPECT_FALSE(report.heading.legend) << "this view has bars but no legend";
  ExpectLines(report, {
      {1, "Tammikuu                  250.50   17.27"},
      {2, "Helmikuu                 1200.25   82.73"},
      {3, "Maaliskuu                   0.00    0.00"},
      {4, "Huhtikuu                    0.00    0.00"},
      {5, "Toukokuu                    0.00    0.00"},
      {6, "Kes\xE4kuu                     0.00    0.00"},
      {7, "Hein\xE4kuu                    0.00    0.00"},
      {8, "Elokuu                      0.00    0.00"},
      {9, "Syyskuu                     0.00    0.00"},
      {10, "Lokakuu                     0.00    0.00"},
      {11, "Marraskuu                   0.00    0.00"},
      {12, "Joulukuu                    0.00    0.00"},
      {14, "Yhteens\xE4 :        1450.75"},
      {15, "Keskim/kk:         483.58 (  3 kk)"},
      {16, "Keskim/pv:          16.49 ( 88 pv)"},
  });
  // Index 13 is screen row 15. The divisor is also kept as a number, so that other outputs need
  // not read it out of the text.
  EXPECT_EQ(report.rows[13].divisor, 3);
  EXPECT_EQ(report.rows[14].divisor, 88);
  // Every bar of this view has the shown account's colour; the largest
  // month reaches the end.
  for (int m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(report.rows[m].share);
    EXPECT_TRUE(report.rows[m].share->expense);
  }
  EXPECT_DOUBLE_EQ(report.rows[1].share->fraction, 1.0);
  // The length is measured against the largest month, not the year: 250.5 / 1200.25 is about 0.21,
  // although the printed share is 17.27 %.
  EXPECT_DOUBLE_EQ(report.rows[0].share->fraction, 250.5 / 1200.25);
  // Account 0 is an income account, so its bars take the other colour.
  EXPECT_FALSE(ComputeAccountByMonth(ledger, texts, true, 0).rows[0].share->expense);
}

TEST_F(ReportRowsTest, AccountByMonthOfNoAccountIsThatOfAnEmptyIncomeAccount) {
  // An account without transactions, the ledger without accounts (whose
  // spare record may hold sums that are never shown), an index past the
  // table.
  saldora::Ledger none = saldora::testing::MakeLedger();
  // The ledger has no accounts, yet the transaction names account 0, so its amount is summed into
  // a record beyond the account count. The date, 10 February, gives the divisors expected below: 2
  // months and 31 + 10 = 41 days.
  AddTransaction(none, Transaction("10.2.92", "Ilman tili\xE4", 99.0, 0));
  saldora::RecomputeTotals(none);
  // Makes sure that the spare record really holds a sum. Otherwise the zeros expected below would
  // prove nothing about the check of the account's index.
  ASSERT_GT(none.accounts[0].totalIncome, 0.0);
  const saldora::Ledger small = SmallLedger();
  // The cases hold references, so both ledgers must outlive the table. Accounts 0 to 3 exist in
  // the small ledger, which makes 4 the first index past its end.
  const struct {
    const char* label;
    const saldora::Ledger& ledger;
    int16_t account;
    const char* monthAverage;
    const char* dayAverage;
  } cases[] = {
      {"no transactions", small, 3, "Keskim/kk:           0.00 (  3 kk)", "Keskim/pv:           0.00 ( 88 pv)"},
      {"no accounts", none, 0, "Keskim/kk:           0.00 (  2 kk)", "Keskim/pv:           0.00 ( 41 pv)"},
      {"past the table", small, 4, "Keskim/kk:           0.00 (  3 kk)", "Keskim/pv:           0.00 ( 88 pv)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Report report = ComputeAccountByMonth(c.ledger, texts, true, c.account);
    ASSERT_EQ(report.rows.size(), 15u);
    for (int m = 0; m < 12; ++m) {
      // The month's name is padded to 19 columns and the figures follow. Counting bytes is enough
      // because the texts here have one byte to a character, also for \xE4.
      EXPECT_EQ(report.rows[m].text, std::string(MonthNames[m]) +
                                         std::string(19 - std::string(MonthNames[m]).size(), ' ') +
                                         "         0.00    0.00");
      EXPECT_FALSE(report.rows[m].share->expense);
      EXPECT_EQ(report.rows[m].share->fraction, 0.0);
    }
    EXPECT_EQ(report.rows[12].text, "Yhteens\xE4 :           0.00");
    EXPECT_EQ(report.rows[13].text, c.monthAverage);
    EXPECT_EQ(report.rows[14].text, c.dayAverage);
  }
}

// Months count from 0, so 1 is February. Its only transaction is the 1200.25 of Ruoka, which is
// therefore 100 % of the expense, and the balance is 0 - 1200.25. Row 5 is the empty one between
// the accounts and the totals.
TEST_F(ReportRowsTest, MonthReportOfAMonthWithoutIncomeAndItsTotals) {
  const Report report = ComputeMonthReport(SmallLedger(), texts, false, 1);
  EXPECT_EQ(report.subject, "Helmikuu");
  // February has no income: the income accounts' shares are 0, no division.
  ExpectLines(report, {
      {1, "Palkka                      0.00    0.00"},
      {2, "Ruoka                                       1200.25  100.00"},
      {3, "Vuokra                                         0.00    0.00"},
      {4, "Lahjat                      0.00    0.00"},
      {6, "Tulot yhteens\xE4 :            0.00"},
      {7, "Menot yhteens\xE4 :         1200.25"},
      {8, "Kuukauden saldo:        -1200.25"},
  });
  EXPECT_EQ(report.rows[0].share->share, 0.0);
  EXPECT_EQ(report.rows[0].share->fraction, 0.0);
  EXPECT_EQ(report.rows[1].share->fraction, 1.0);
}

// The totals begin two rows below the last account's row: at row 2 without accounts and at row 32
// with thirty, so that the last line stands at 30 + 4 = 34. The number of elements is 30 + 3 = 33,
// as the empty row is not one of them.
TEST_F(ReportRowsTest, MonthReportWithoutAccountsAndWithThirty) {
  saldora::Ledger none = saldora::testing::MakeLedger();
  const Report empty = ComputeMonthReport(none, texts, true, 0);
  EXPECT_TRUE(empty.heading.legend);
  ExpectLines(empty, {
      {2, "Tulot yhteens\xE4 :            0.00"},
      {3, "Menot yhteens\xE4 :            0.00"},
      {4, "Kuukauden saldo:            0.00"},
  });

  saldora::Ledger full = saldora::testing::MakeLedger();
  for (int i = 0; i < saldora::MAX_ACCOUNTS; ++i) {
    AddAccount(full, i % 2 == 0 ? saldora::kIncomeAccount : saldora::kExpenseAccount,
               ("Tili " + std::to_string(i + 1)).c_str());
    // Account i gets 10 * (i + 1). The even indexes are income, 10 + 30 + ... + 290 = 2250, and
    // the odd ones expense, 20 + 40 + ... + 300 = 2400, which gives the balance of -150.00 below.
    AddTransaction(full, Transaction("1.12.92", "Tapahtuma", 10.0 * (i + 1), static_cast<int16_t>(i)));
  }
  saldora::RecomputeTotals(full);
  const Report report = ComputeMonthReport(full, texts, true, 11);
  ASSERT_EQ(report.rows.size(), 33u);
  EXPECT_EQ(report.rows[29].row, 30);
  EXPECT_EQ(report.rows[29].label, "Tili 30");
  EXPECT_EQ(report.rows.back().row, 34);
  EXPECT_EQ(report.rows.back().text, "Kuukauden saldo:         -150.00");
  // The shares of each kind add up to 100 %.
  double income = 0, expense = 0;
  for (const ReportRow& row : report.rows) {
    // The three totals have no share and are left out of the sums.
    if (!row.share) continue;
    (row.share->expense ? expense : income) += row.share->share;
  }
  // Fifteen rounded quotients are added for each kind, so the sum may miss 1 by a few last bits.
  EXPECT_NEAR(income, 1.0, 1e-12);
  EXPECT_NEAR(expense, 1.0, 1e-12);
}

// Year sums as a ledger file may hold them, which the dialogs never make:
// the kinds' totals need not be the sums of their accounts.
saldora::Ledger LedgerWithYearSums(const std::vector<std::pair<int16_t, double>>& accounts, double income,
                                   double expense) {
  // The sums are written straight into the records and RecomputeTotals is not called, so that they
  // stay as given even where they contradict each other. There are no transactions behind them.
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  for (const auto& [kind, amount] : accounts) {
    const int16_t i = AddAccount(ledger, kind, "Tili");
    (kind == saldora::kIncomeAccount ? ledger.accounts[i].totalIncome : ledger.accounts[i].totalExpense) = amount;
  }
  ledger.totals.totalIncome = income;
  ledger.totals.totalExpense = expense;
  return ledger;
}

TEST_F(ReportRowsTest, BarsOfNegativeAndZeroSharesHaveNoLength) {
  using Accounts = std::vector<std::pair<int16_t, double>>;
  const int16_t in = saldora::kIncomeAccount;
  const int16_t out = saldora::kExpenseAccount;
  // In the third case the shares are -100 / 200 = -0.5 and 300 / 200 = 1.5, so the fractions are
  // -0.5 / 1.5 and 1. The negative fraction is kept in the row, and it is BarText that draws
  // nothing for it. In the fourth case the shares are -0.25 and -1.
  const struct {
    const char* label;
    Accounts accounts;
    double income;
    double expense;
    // Never below 0: when no share is positive it stays 0, and the fractions are then set to 0
    // instead of being divided by it.
    double largest;
    std::vector<double> fractions;
  } cases[] = {
      {"the largest reaches the end", {{in, 300}, {in, 100}, {out, 50}}, 400, 50, 1.0, {0.75, 0.25, 1.0}},
      {"a kind whose total is 0", {{in, 0}, {in, 0}, {out, 20}}, 0, 20, 1.0, {0.0, 0.0, 1.0}},
      {"a negative share beside positive ones", {{in, -100}, {in, 300}}, 200, 0, 1.5, {-0.5 / 1.5, 1.0}},
      {"no share positive", {{in, -100}, {out, -50}}, 400, 50, 0.0, {0.0, 0.0}},
      {"every share 0", {{in, 0}, {out, 0}}, 0, 0, 0.0, {0.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Report report = ComputeTotalsByAccount(LedgerWithYearSums(c.accounts, c.income, c.expense), texts, true);
    EXPECT_DOUBLE_EQ(report.largestShare, c.largest);
    ASSERT_EQ(report.rows.size(), c.fractions.size());
    for (std::size_t i = 0; i < c.fractions.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(report.rows[i].share->fraction, c.fractions[i]);
    }
  }
}

// A field's width is a minimum, so a longer figure is written whole and moves the rest of the line
// instead of being cut. Only the totals that these two lines read are set, without transactions
// behind them. The difference is 10000000000.00 - 123456789012.50.
TEST_F(ReportRowsTest, FiguresTooWideForTheirFieldsPushTheLineRight) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.monthIncome[0] = 1e10;
  ledger.totals.totalIncome = 1e10;
  ledger.totals.monthExpense[0] = 123456789012.5;
  ledger.totals.totalExpense = 123456789012.5;
  ledger.totals.openingBalance = -1e300;
  EXPECT_EQ(FormatReportLine(ledger, texts, kMonthTotalsRowString, 0).text,
            "Tammikuu            10000000000.00 123456789012.50 -113456789012.50");
  const std::string opening = FormatReportLine(ledger, texts, kOpeningBalanceString).text;
  // The sign, the 301 digits of 10^300 and the decimals, all of them.
  EXPECT_EQ(opening.size(), std::string("Alkusaldo : ").size() + 305u) << opening;
  // Only the first digit and the decimals are compared, because 1e300 has no exact double and the
  // digits further on are not all zeros.
  EXPECT_EQ(opening.substr(0, 14), "Alkusaldo : -1");
  EXPECT_EQ(opening.substr(opening.size() - 3), ".00");
}

// The first five pairs fail by their id, with an index that would be a valid month. The other four
// have an index outside 0 to 11. Both kinds give an empty text and format 0 rather than an error.
TEST_F(ReportRowsTest, LedgerLinesOfOtherIdsOrMonthsAreEmpty) {
  const saldora::Ledger ledger = SmallLedger();
  for (const auto& [id, index] : std::vector<std::pair<platform::UINT, int>>{
           {705, 0}, {708, 0}, {714, 0}, {720, 0}, {0, 0}, {707, 12}, {707, -1}, {717, 12}, {719, -5}}) {
    SCOPED_TRACE(std::to_string(id) + " " + std::to_string(index));
    const ReportRow line = FormatReportLine(ledger, texts, id, index);
    EXPECT_TRUE(line.text.empty());
    EXPECT_EQ(line.format, 0u);
  }
  // A pair in range, as a contrast: with index 1 the same function gives February's balance.
  EXPECT_EQ(FormatReportLine(ledger, texts, kMonthBalanceString, 1).text, "Kuukauden saldo:        -1200.25");
  EXPECT_TRUE(ComputeMonthReport(ledger, texts, false, 12).rows.size() == 4u)
      << "a month out of range has its accounts' rows at 0 and no totals";
  // The list of transactions is not made of report rows, so this function returns none for it.
  EXPECT_TRUE(ComputeReport(ledger, texts, state::CMD_VIEW_TRANSACTIONS, true, 0).rows.empty());
}

// The second figure is the total of the account's kind, the divisor of its share. An index outside
// the table, 4 or -1, counts as an income account with amount 0 but still gets the income total:
// 4000 for the year, 2000 for January. A month outside the year makes both figures 0.
TEST_F(ReportRowsTest, AccountValuesByKind) {
  const saldora::Ledger ledger = SmallLedger();
  const struct {
    int16_t account;
    int month;  // -1: the year
    double amount;
    double kindTotal;
  } cases[] = {
      {0, -1, 4000.0, 4000.0}, {1, -1, 1450.75, 2250.75}, {3, -1, 0.0, 4000.0},
      {1, 0, 250.5, 1050.5},   {2, 0, 800.0, 1050.5},     {0, 1, 0.0, 0.0},
      {4, -1, 0.0, 4000.0},    {-1, 0, 0.0, 2000.0},      {1, 12, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.account) + " " + std::to_string(c.month));
    const AccountValues values =
        c.month < 0 ? GetAccountYearValues(ledger, c.account) : GetAccountMonthValues(ledger, c.account, c.month);
    EXPECT_DOUBLE_EQ(values.amount, c.amount);
    EXPECT_DOUBLE_EQ(values.kindTotal, c.kindTotal);
  }
}

// --- The example ledger against its transactions ---------------------------

std::string Cents(double value) {
  // Room for the largest double: a sign, 309 digits, the point, two decimals and the final zero
  // are 314 characters.
  char text[400];
  platform::FormatText(text, sizeof text, "%.2f", value);
  return text;
}

// The sums of the example's transactions, added up here from the records,
// with the months of the test's own calendar.
struct Sums {
  double income[13] = {};  // by month; [12] the year
  double expense[13] = {};
  // One row for each account, with the same columns as above: the months and then the year at
  // [12].
  std::vector<std::array<double, 13>> accounts;
  // Both counts start at 1, so the averages can divide by them even when there are no
  // transactions.
  int months = 1;
  int days = 1;
};

// Adds up the records without using the ledger's stored totals or RecomputeTotals, so that an
// error there cannot hide in the expected figures as well.
Sums SumTransactions(const saldora::Ledger& ledger) {
  Sums sums;
  // Each row starts at zeros. The account number of a transaction is used as an index below, so it
  // must be less than the account count.
  sums.accounts.assign(static_cast<std::size_t>(ledger.accountCount), {});
  for (int i = 0; i < ledger.transactionCount; ++i) {
    const saldora::TransactionRecord& t = ledger.transactions[i];
    const int month = saldora::testing::MonthOf(t.date);
    // Months and days count from 0, so the last one in use plus 1 is the number in use: March is
    // month 2 and gives 3.
    sums.months = std::max(sums.months, month + 1);
    sums.days = std::max(sums.days, saldora::testing::DayOfYear(t.date) + 1);
    const bool expense = ledger.accounts[t.account].kind != saldora::kIncomeAccount;
    // Choosing the array once lets the same two lines add to the month and to the year at [12].
    double* side = expense ? sums.expense : sums.income;
    side[month] += t.amount;
    side[12] += t.amount;
    sums.accounts[t.account][month] += t.amount;
    sums.accounts[t.account][12] += t.amount;
  }
  return sums;
}

// A gtest fatal assertion cannot stand in a constructor, so the outcome of loading is kept in
// `loaded`, and a test must assert it before trusting the ledger or the sums.
class ExampleLedger : public ReportRowsTest {
 protected:
  ExampleLedger() : ledger(saldora::testing::MakeLedger()) {
    std::ifstream in(SALDORA_EXAMPLE_LEDGER_FILE, std::ios::binary);
    // The stream iterators copy each byte as it is, without skipping blanks. A file that cannot be
    // opened gives an empty vector.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    loaded = saldora::DecodeLedgerFile(bytes, ledger) == saldora::LoadResult::kLoaded;
    sums = SumTransactions(ledger);
  }
  saldora::Ledger ledger;
  bool loaded = false;
  Sums sums;
};

TEST_F(ExampleLedger, EveryFigureAgreesWithTheSumsOfItsTransactions) {
  ASSERT_TRUE(loaded);
  // Without accounts the loops below would run zero times and pass, so a ledger of some size is
  // required.
  ASSERT_GT(ledger.accountCount, 20);
  const double opening = ledger.totals.openingBalance;
  // Figures are compared as text with two decimals, since sums added in another order may differ
  // in their last bits. Each one must also occur in the row's text, which ties the numbers kept
  // for other outputs to what is shown.
  const auto expectCents = [](const ReportRow& row, const std::vector<double>& expected) {
    SCOPED_TRACE(row.text);
    ASSERT_EQ(row.amounts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(Cents(row.amounts[i]), Cents(expected[i])) << "figure " << i;
      EXPECT_NE(row.text.find(Cents(expected[i])), std::string::npos) << "figure " << i << " in the text";
    }
  };

  const Report byMonth = ComputeTotalsByMonth(ledger, texts);
  for (int m = 0; m < 12; ++m) {
    expectCents(byMonth.rows[m], {sums.income[m], sums.expense[m], sums.income[m] - sums.expense[m]});
  }
  expectCents(byMonth.rows[12], {sums.income[12], sums.expense[12], sums.income[12] - sums.expense[12]});
  // Index 12 holds the year's totals, 13 the opening balance and 14 the closing balance.
  expectCents(byMonth.rows[14], {opening + sums.income[12] - sums.expense[12]});

  // Gives a percentage, because the rows keep the printed figure in their amounts, while the bar's
  // share is a fraction of 1. A kind without any sum gives 0 instead of a division by 0.
  const auto share = [&](int16_t account, int column) {
    const bool expense = ledger.accounts[account].kind != saldora::kIncomeAccount;
    const double total = expense ? sums.expense[column] : sums.income[column];
    return total == 0 ? 0.0 : sums.accounts[account][column] / total * 100;
  };
  // The bars change the layout of the lines but not their figures, so both settings are held to
  // the same sums.
  for (bool graphics : {false, true}) {
    const Report byAccount = ComputeTotalsByAccount(ledger, texts, graphics);
    for (int16_t a = 0; a < ledger.accountCount; ++a) {
      expectCents(byAccount.rows[a], {sums.accounts[a][12], share(a, 12)});
    }
    for (int m = 0; m < 12; ++m) {
      const Report month = ComputeMonthReport(ledger, texts, graphics, static_cast<int16_t>(m));
      for (int16_t a = 0; a < ledger.accountCount; ++a) expectCents(month.rows[a], {sums.accounts[a][m], share(a, m)});
      // The totals follow the accounts directly in the vector, although an empty row parts them on
      // the screen.
      const std::size_t totals = static_cast<std::size_t>(ledger.accountCount);
      expectCents(month.rows[totals], {sums.income[m]});
      expectCents(month.rows[totals + 1], {sums.expense[m]});
      expectCents(month.rows[totals + 2], {sums.income[m] - sums.expense[m]});
    }
  }
  for (int16_t a = 0; a < ledger.accountCount; ++a) {
    const Report account = ComputeAccountByMonth(ledger, texts, true, a);
    const double total = sums.accounts[a][12];
    for (int m = 0; m < 12; ++m) {
      // Here the divisor is the account's own year, not its kind's total as in the views above.
      expectCents(account.rows[m], {sums.accounts[a][m], total == 0 ? 0.0 : sums.accounts[a][m] / total * 100});
    }
    expectCents(account.rows[12], {total});
    // The months and days are those of the whole ledger, so an account used only in January is
    // still averaged over all months in use.
    expectCents(account.rows[13], {total / sums.months});
    expectCents(account.rows[14], {total / sums.days});
    EXPECT_EQ(account.rows[13].divisor, sums.months);
    EXPECT_EQ(account.rows[14].divisor, sums.days);
  }
}

}  // namespace
}  // namespace reports
