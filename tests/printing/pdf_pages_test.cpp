// The printed pages: where a long view breaks, every line and the repeated
// top part read back from the PDF, and the bars measured on the page's
// picture at their true lengths and colours.
#include "printing/pdf_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/printing/pdf_reading.h"

namespace print_test {
namespace {

using printing::PageGeometry;
using reports::Share;
using reports::ViewText;

// Holds runs of blanks that pdftotext does not keep, so it is compared with the read text only
// after Squeezed has reduced both to single blanks.
constexpr const char* kHeading = "Tili                   Summa  mk       %";

// A view of count rows under a heading with its underline.
ViewText Lines(int count, bool legend) {
  ViewText view;
  view.title = "Vuosiraportti vuodelta 1992: Kuukausiraportit: Heinäkuu";
  view.legend = legend;
  view.lines = {{kHeading, std::nullopt}, {std::string(40, '_'), std::nullopt}};
  view.headingLines = 2;
  for (int i = 1; i <= count; ++i) {
    // Each row carries its own number and sum, so a lost, doubled or misplaced row shows in the
    // comparison.
    view.lines.push_back({"Sähkö " + std::to_string(i) + "        " + std::to_string(i * 100) + ".00",
                          std::nullopt});
  }
  return view;
}

// The share stays 0 and only the fraction varies, so the lengths measured below must follow from
// the fraction.
Share Bar(bool expense, double fraction) { return Share{.share = 0, .fraction = fraction, .expense = expense}; }

TEST(PrintPages, ALongViewBreaksWhereAPageIsFull) {
  for (bool legend : {false, true}) {
    // Measured on a view without rows; the cases then rely on the same number holding for the
    // longer views.
    const int perPage = printing::LinesPerPage(Lines(0, legend));
    ASSERT_GT(perPage, 40) << "an A4 page holds a year's report";
    const std::size_t per = static_cast<std::size_t>(perPage);
    // The rows start after the heading and its underline, lines 0 and 1.
    struct Case {
      int lines;
      std::vector<std::size_t> starts;
    };
    // The starts are indexes into view.lines. If a page held 50 rows, 50 rows would give {2}, 51
    // would give {2, 52}, and 150 would give {2, 52, 102} with no empty fourth page. A view
    // without rows still has one page.
    const std::vector<Case> cases = {
        {0, {2}}, {1, {2}}, {perPage, {2}}, {perPage + 1, {2, 2 + per}}, {3 * perPage, {2, 2 + per, 2 + 2 * per}},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(printing::PageStarts(Lines(c.lines, legend)), c.starts)
          << c.lines << " lines, legend " << legend;
    }
  }
  EXPECT_EQ(printing::LinesPerPage(Lines(0, false)), printing::LinesPerPage(Lines(0, true)) + 3)
      << "the legend takes its two lines and a blank one";
}

TEST(PrintPages, EveryLineIsOnItsPageUnderTheTitleAndHeadingRepeated) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // 130 rows make three pages only while a page with the legend holds 44 to 64 of them; a change
  // of page geometry beyond that needs another count here and in the page number's "/3".
  const ViewText view = Lines(130, true);
  const printing::PdfResult pdf = printing::DrawPdf(view);
  ASSERT_TRUE(pdf.ok) << pdf.error;
  const std::vector<std::vector<std::string>> pages = PdfPages(pdf.bytes);
  const std::vector<std::size_t> starts = printing::PageStarts(view);
  // Must hold before the loop, which indexes starts by page. PdfPages gives no pages when
  // pdftotext fails, so that ends here too.
  ASSERT_EQ(pages.size(), starts.size());
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const std::vector<std::string>& text = pages[page];
    const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : view.lines.size();
    // Title, the legend's two labels, heading (its underline is a rule),
    // the rows, the page number.
    ASSERT_EQ(text.size(), 4 + (end - starts[page]) + 1) << "page " << page + 1;
    EXPECT_EQ(text[0], view.title);
    EXPECT_EQ(text[1], "Tulot:");
    EXPECT_EQ(text[2], "Menot:");
    EXPECT_EQ(text[3], Squeezed(kHeading));
    for (std::size_t i = starts[page]; i < end; ++i) {
      // The four lines above the rows put the page's first row at text[4], whichever line of the
      // view it is.
      EXPECT_EQ(text[4 + i - starts[page]], Squeezed(view.lines[i].text)) << "line " << i;
    }
    EXPECT_EQ(text.back(), "Sivu " + std::to_string(page + 1) + "/3");
  }
}

TEST(PrintPages, BarsHaveTheirTrueLengthsAndColours) {
  if (!HasTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  struct Case {
    Share bar;
    double expectedFraction;  // of the full length; 0 for no bar
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The whole bar must stay first, as the others are measured against it. Negative and NaN
  // fractions draw nothing, 1.7 stops at the full length, and 0.01 must still show.
  const std::vector<Case> cases = {
      {Bar(false, 1.0), 1.0}, {Bar(true, 0.5), 0.5}, {Bar(false, 0.25), 0.25}, {Bar(true, 0.0), 0},
      {Bar(false, -0.4), 0},  {Bar(true, nan), 0},   {Bar(true, 1.7), 1.0},     {Bar(false, 0.01), 0.01},
  };
  ViewText view = Lines(0, true);
  view.graphics = true;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    view.lines.push_back({"Tili " + std::to_string(i), cases[i].bar});
  }
  const printing::PdfResult pdf = printing::DrawPdf(view);
  ASSERT_TRUE(pdf.ok) << pdf.error;
  const Picture page = PagePicture(pdf.bytes, 1);
  // A failed pdftoppm leaves the width 0, and an empty picture has no runs, which would look like
  // bars rightly left out.
  ASSERT_GT(page.width, 0) << "no picture of the page";
  // The picture has one pixel to a point, so page geometry serves as pixel positions; the half row
  // lands in the middle of the line.
  const auto middleOf = [&](int row) {
    return static_cast<int>(PageGeometry::kMargin + (row + 0.5) * PageGeometry::kLineHeight);
  };

  // The legend: a green box on its first line, a red one on its second.
  const std::vector<ColourRun> income = ColouredRuns(page, middleOf(2));
  const std::vector<ColourRun> expense = ColouredRuns(page, middleOf(3));
  ASSERT_EQ(income.size(), 1u);
  ASSERT_EQ(expense.size(), 1u);
  EXPECT_EQ(income[0].hue, Hue::kGreen);
  EXPECT_EQ(expense[0].hue, Hue::kRed);
  EXPECT_NEAR(income[0].end - income[0].first, expense[0].end - expense[0].first, 1);

  const int right = static_cast<int>(PageGeometry::kWidth - PageGeometry::kMargin);
  std::vector<ColourRun> bars;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::vector<ColourRun> runs = ColouredRuns(page, middleOf(printing::FirstLineRow(view) + static_cast<int>(i)));
    if (cases[i].expectedFraction == 0) {
      EXPECT_TRUE(runs.empty()) << "case " << i << " draws a bar";
      // An empty entry keeps bars[i] in step with cases[i].
      bars.push_back({Hue::kOther, 0, 0});
      continue;
    }
    ASSERT_EQ(runs.size(), 1u) << "case " << i;
    EXPECT_EQ(runs[0].hue, cases[i].bar.expense ? Hue::kRed : Hue::kGreen) << "case " << i;
    bars.push_back(runs[0]);
  }
  const ColourRun& full = bars[0];
  EXPECT_NEAR(full.end, right, 1.5) << "the whole bar reaches the right margin";
  // The end lies one past the last pixel, so the difference is the length in pixels.
  const double fullLength = full.end - full.first;
  EXPECT_GT(fullLength, 200) << "the bars have room beside the figures";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].expectedFraction == 0) continue;
    EXPECT_NEAR(bars[i].first, full.first, 1) << "case " << i << " starts elsewhere";
    // The outline's half width on either end, and a pixel of rounding.
    EXPECT_NEAR(bars[i].end - bars[i].first, fullLength * cases[i].expectedFraction, 2) << "case " << i;
  }
}

TEST(PrintPages, BarsMoveRightOfALineTooLongForTheirColumn) {
  if (!HasTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  ViewText view;
  view.title = "Vuosiraportti vuodelta 1992: Tilien kokonaissaldot:";
  view.graphics = true;
  const std::string wide(60, 'X');
  view.lines = {{"Lyhyt", Bar(false, 1.0)}, {wide, Bar(false, 1.0)}};
  const printing::PdfResult pdf = printing::DrawPdf(view);
  ASSERT_TRUE(pdf.ok) << pdf.error;
  const Picture page = PagePicture(pdf.bytes, 1);
  // One row down to the wide line, and half a row more to its middle.
  const int y = static_cast<int>(PageGeometry::kMargin +
                                 (printing::FirstLineRow(view) + 1.5) * PageGeometry::kLineHeight);
  const std::vector<ColourRun> runs = ColouredRuns(page, y);
  ASSERT_EQ(runs.size(), 1u);
  // Sixty characters of about 5.4 points from the margin.
  EXPECT_GT(runs[0].first, PageGeometry::kMargin + 60 * 5.3) << "the bar lies over the text";
}

}  // namespace
}  // namespace print_test
