// The views as text, with the program's own string table: each view's
// whole text for a small ledger, the bars to an eighth of a character, and
// the titles of ledgers without a year or without accounts.
#include "reports/view_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/resource.h"
#include "reports/transaction_lines.h"
#include "supportlib/long_date.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/reports/report_ledger.h"

namespace reports {
namespace {

using reports::testing::SmallLedger;

class ViewTextTest : public ::testing::Test {
 protected:

  std::string Render(const saldora::Ledger& ledger, state::ViewKind view, bool graphicsOn, int16_t index = 0) {
    return RenderViewText(ComputeViewText(ledger, texts, ViewChoice{view, graphicsOn, index}, dates), true);
  }

 private:
  testing::ProgramResources resources_;

 protected:
  ViewTexts texts = ViewTexts::Load(resources_.instance());
  state::DateSettings dates{1, {'.'}};
};

TEST_F(ViewTextTest, EachViewWritesItsTitleAnEmptyLineAndItsLines) {
  const saldora::Ledger ledger = SmallLedger();
  const struct {
    state::ViewKind view;
    bool graphicsOn;
    int16_t index;
    const char* text;
  } cases[] = {
      // The list's own heading below a title of the year alone; no blanks
      // after the account's name.
      {221, true, 0,
       "Vuosiraportti vuodelta 1992:\n"
       "\n"
       "no   pvm       Tapahtuma                                 Summa  Tili\n"
       "  1  15.01.92  Palkka                                  2000.00  Palkka\n"
       "  2  05.01.92  Vuokra                                   800.00- Vuokra\n"
       "  3  20.01.92  Prisma                                   250.50- Ruoka\n"
       "  4  03.02.92  Juhlat                                  1200.25- Ruoka\n"
       "  5  28.03.92  Palkka                                  2000.00  Palkka\n"},
      // Bars in eighths from the screen's bar column; none for a share of 0.
      {223, true, 0,
       "Vuosiraportti vuodelta 1992: Tilien kokonaissaldot:\n"
       "\n"
       "Tili                   Summa  mk       %\n"
       "_______________________________________________________________\n"
       "Palkka                   4000.00  100.00        ██████████████████████████████\n"
       "Ruoka                    1450.75   64.46        ███████████████████▍\n"
       "Vuokra                    800.00   35.54        ██████████▋\n"
       "Lahjat                      0.00    0.00\n"},
      // Without bars the two columns; the month's name in the title and the
      // empty row before the month's totals.
      {225, false, 1,
       "Vuosiraportti vuodelta 1992: Kuukausiraportit: Helmikuu\n"
       "\n"
       "Tili                   Tulot  mk       %  Menot  mk       %\n"
       "_______________________________________________________________\n"
       "Palkka                      0.00    0.00\n"
       "Ruoka                                       1200.25  100.00\n"
       "Vuokra                                         0.00    0.00\n"
       "Lahjat                      0.00    0.00\n"
       "\n"
       "Tulot yhteens\xC3\xA4 :            0.00\n"
       "Menot yhteens\xC3\xA4 :         1200.25\n"
       "Kuukauden saldo:        -1200.25\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.view) + (c.graphicsOn ? " with bars" : ""));
    EXPECT_EQ(Render(ledger, c.view, c.graphicsOn, c.index), c.text);
  }
}

TEST_F(ViewTextTest, AccountByMonthNamesTheAccountAndCarriesOneColourOfBars) {
  const ViewText text = ComputeViewText(SmallLedger(), texts, ViewChoice{224, true, 1}, dates);
  EXPECT_EQ(text.title, "Vuosiraportti vuodelta 1992: Tilit kuukausittain: Ruoka");
  EXPECT_TRUE(text.graphics);
  EXPECT_FALSE(text.legend);
  ASSERT_EQ(text.headingLines, 2);
  EXPECT_EQ(text.lines[0].text, "Kuukausi                      mk       %");
  EXPECT_EQ(text.lines[1].text, std::string(40, '_'));
  // Twelve months, an empty row, the total and the averages.
  ASSERT_EQ(text.lines.size(), 2u + 12 + 1 + 3);
  for (int month = 0; month < 12; ++month) {
    SCOPED_TRACE(month);
    const ViewLine& line = text.lines[2 + static_cast<std::size_t>(month)];
    ASSERT_TRUE(line.bar);
    EXPECT_TRUE(line.bar->expense);
  }
  EXPECT_DOUBLE_EQ(text.lines[3].bar->fraction, 1.0);
  EXPECT_DOUBLE_EQ(text.lines[2].bar->fraction, 250.5 / 1200.25);
  EXPECT_EQ(text.lines[14].text, "");
  EXPECT_FALSE(text.lines[15].bar);
  EXPECT_EQ(text.lines[17].text, "Keskim/pv:          16.49 ( 88 pv)");
}

TEST_F(ViewTextTest, TitlesOfLedgersWithoutAYearOrWithoutAccounts) {
  saldora::Ledger noYear = SmallLedger();
  noYear.totals.year = 0;
  EXPECT_EQ(ComputeViewText(noYear, texts, ViewChoice{223, false, 0}, dates).title, "Tilien kokonaissaldot:");
  EXPECT_EQ(ComputeViewText(noYear, texts, ViewChoice{222, false, 0}, dates).title, "");

  saldora::Ledger empty = saldora::testing::MakeLedger();
  empty.totals.year = 92;
  const ViewText account = ComputeViewText(empty, texts, ViewChoice{224, false, 0}, dates);
  EXPECT_EQ(account.title, "Vuosiraportti vuodelta 1992: Tilit kuukausittain:");
  EXPECT_EQ(account.lines[2].text, "Tammikuu                    0.00    0.00");
  const ViewText month = ComputeViewText(empty, texts, ViewChoice{225, true, 11}, dates);
  EXPECT_EQ(month.title, "Vuosiraportti vuodelta 1992: Kuukausiraportit: Joulukuu");
  // The heading, an empty row and the three month totals.
  ASSERT_EQ(month.lines.size(), 2u + 1 + 3);
  EXPECT_EQ(month.lines[2].text, "");
  // No view shows the list; the list of no transactions is its heading.
  const ViewText none = ComputeViewText(empty, texts, ViewChoice{state::kNoView, false, 0}, dates);
  EXPECT_EQ(none.view, state::CMD_VIEW_TRANSACTIONS);
  EXPECT_EQ(none.lines.size(), 1u);
}

TEST_F(ViewTextTest, ABarFollowsARowTooWideForItsColumnAfterOneBlank) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  saldora::testing::AddAccount(ledger, saldora::kIncomeAccount, "Perint\xF6");
  saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("1.6.92", "Arpa", 1e20, 0));
  saldora::RecomputeTotals(ledger);
  const ViewText text = ComputeViewText(ledger, texts, ViewChoice{223, true, 0}, dates);
  ASSERT_EQ(text.lines.size(), 3u);
  const std::string row = "Perint\xC3\xB6             100000000000000000000.00  100.00";
  EXPECT_EQ(text.lines[2].text, row);
  std::string bar;
  for (int i = 0; i < 30; ++i) bar += "\xE2\x96\x88";
  EXPECT_NE(RenderViewText(text, true).find(row + " " + bar + "\n"), std::string::npos);
  // Without bars the same lines stand alone.
  EXPECT_NE(RenderViewText(text, false).find(row + "\n"), std::string::npos);
}

TEST(IsoDateTest, FourDigitYearsOfEveryCentury) {
  const struct {
    int year, month, day;
    const char* iso;
  } dates[] = {
      {1970, 1, 1, "1970-01-01"}, {1992, 2, 29, "1992-02-29"}, {1999, 12, 31, "1999-12-31"},
      {2000, 1, 1, "2000-01-01"}, {2026, 12, 24, "2026-12-24"}, {2037, 12, 31, "2037-12-31"},
  };
  for (const auto& d : dates) {
    const int32_t date = sdrlib::MidnightOf(sdrlib::ZoneRule{}, sdrlib::DaysFromCivil(d.year, d.month, d.day));
    EXPECT_EQ(IsoDate(date), d.iso);
  }
}

TEST(BarTextTest, RoundsToTheNearestEighthOfACharacter) {
  const std::string full = "\xE2\x96\x88";  // █
  const struct {
    double fraction;
    int cells;
    std::string bar;
  } cases[] = {
      {0.0, 30, ""},
      {-0.5, 30, ""},
      {std::nan(""), 30, ""},
      {1.0 / 161, 2, ""},             // under half an eighth
      {1.0 / 16, 1, "\xE2\x96\x8F"},  // half an eighth rounds up: ▏
      {0.5, 1, "\xE2\x96\x8C"},       // ▌
      {7.0 / 8, 1, "\xE2\x96\x89"},   // ▉
      {1.0, 2, full + full},
      {3.0, 2, full + full},          // never longer than the chart
      {0.5, 3, full + "\xE2\x96\x8C"},
      {0.5, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fraction) + " of " + std::to_string(c.cells));
    EXPECT_EQ(BarText(c.fraction, c.cells), c.bar);
  }
}

}  // namespace
}  // namespace reports
