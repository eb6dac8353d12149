// The reports painted in the running program: where the bars end and in
// which colour, the bars that are not drawn, the legend, the heading's
// underline, and a window too narrow for bars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "reports/bar_chart.h"
#include "reports/views.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"
#include "tests/reports/report_ledger.h"

namespace program_test {
namespace {

constexpr platform::COLORREF kGreen = platform::RGB(0, 255, 0);
constexpr platform::COLORREF kRed = platform::RGB(255, 0, 0);

platform::HWND MainWindow() { return state::mainWindow.handle; }

void SendCommand(platform::UINT command) {
  platform::SendMessage(MainWindow(), platform::WM_COMMAND, command, 0);
}

// A cell of the main window's client area, by client column and text row.
const platform::Cell& ClientCell(int column, int row) {
  platform::POINT origin{0, 0};
  platform::ClientToScreen(MainWindow(), &origin);
  return platform::ScreenCells().At(origin.x / platform::kCellWidth + column,
                                    origin.y / platform::kCellHeight + row);
}

int ClientColumns() {
  platform::RECT client;
  platform::GetClientRect(MainWindow(), &client);
  return client.right / platform::kCellWidth;
}

// A row's first bar from the column on (the report's, unless told) as the
// cells show it: where it starts, its whole cells, the eighths of its last
// one (0 when it ends on a cell's edge) and its colour.
struct Bar {
  int start = -1;  // the first column of a shape's cell, -1 for none
  int wholeCells = 0;
  int endEighths = 0;
  platform::COLORREF color = 0;
  friend bool operator==(const Bar&, const Bar&) = default;
};

void PrintTo(const Bar& bar, std::ostream* out) {
  *out << "{start " << bar.start << ", " << bar.wholeCells << " cells, " << bar.endEighths << "/8, colour "
       << std::hex << bar.color << std::dec << "}";
}

Bar BarOf(int row, int from = reports::kReportColumn) {
  Bar bar;
  for (int column = from; column < ClientColumns(); ++column) {
    const platform::Cell& cell = ClientCell(column, row);
    const int eighths = platform::BlockEighths(cell.ch);
    if (eighths == 0) {
      if (bar.start >= 0) break;
      continue;
    }
    if (bar.start < 0) {
      bar.start = column;
      bar.color = cell.foreground;
    }
    EXPECT_EQ(cell.foreground, bar.color) << "one colour along the bar, column " << column;
    if (eighths == 8) {
      EXPECT_EQ(bar.endEighths, 0) << "a whole cell after the bar's end, column " << column;
      ++bar.wholeCells;
    } else {
      bar.endEighths = eighths;
    }
  }
  return bar;
}

Bar NoBar() { return Bar{}; }
Bar BarFrom68(int wholeCells, int endEighths, platform::COLORREF color) {
  return Bar{reports::kBarColumn, wholeCells, endEighths, color};
}

class ReportPainters : public ProgramTest {
 protected:
  explicit ReportPainters(int columns = 110) : ProgramTest(columns, 42) {}
  // The report ledger, the totals by account with the graphics on.
  int RunChart(platform::UINT view, std::vector<Step> steps) {
    const std::string path = WriteLedger("RAPORTTI.SDO", reports::testing::SmallLedger());
    std::vector<Step> all = {[view](HeadlessDriver&) {
      SendCommand(state::CMD_GRAPHICS);
      SendCommand(view);
    }};
    for (Step& step : steps) all.push_back(std::move(step));
    return Run(path, std::move(all));
  }
};

TEST_F(ReportPainters, TotalsByAccountBarsEndAtTheirPixelsInTheKindsColours) {
  RunChart(state::CMD_VIEW_TOTALS_BY_ACCOUNT, {Check([] {
             // 103 columns of client area: the chart runs from pixel 544 to 816,
             // 272 pixels.
             ASSERT_EQ(state::mainWindow.chartRight, 816);
             EXPECT_EQ(BarOf(1), BarFrom68(34, 0, kGreen)) << "the largest share reaches chartRight";
             // Ruoka: 272 x 1450.75 / 2250.75 = 175.3 pixels, ending in 7/8 of
             // a cell; Vuokra: 96.7 pixels, 97 rounded.
             EXPECT_EQ(BarOf(2), BarFrom68(21, 7, kRed));
             EXPECT_EQ(BarOf(3), BarFrom68(12, 1, kRed));
             EXPECT_EQ(BarOf(4), NoBar()) << "a share of 0";
             EXPECT_EQ(BarOf(5), NoBar());
             // The legend: its texts and two rectangles of a row each.
             EXPECT_EQ(ClientCell(1, 0).ch, U'T');
             EXPECT_EQ(ClientCell(1, 1).ch, U'M');
             EXPECT_EQ(BarOf(0, 0), (Bar{9, 10, 0, kGreen}));
             EXPECT_EQ(BarOf(1, 0), (Bar{9, 10, 0, kRed}));
             // The heading stays readable under its underline.
             EXPECT_EQ(ClientCell(20, 0).ch, U'T');
             EXPECT_TRUE(ClientCell(20, 0).underline);
             EXPECT_EQ(ClientCell(24, 0).ch, U'_');
           })});
}

TEST_F(ReportPainters, AccountByMonthBarsHaveTheShownAccountsColour) {
  RunChart(state::CMD_VIEW_ACCOUNTS_BY_MONTH,
           {Check([] {
              // Palkka: 2000.00 in January and March each.
              EXPECT_EQ(BarOf(1), BarFrom68(34, 0, kGreen));
              EXPECT_EQ(BarOf(2), NoBar());
              EXPECT_EQ(BarOf(3), BarFrom68(34, 0, kGreen));
              EXPECT_EQ(ClientCell(1, 0).ch, U' ') << "no legend";
            }),
            [](HeadlessDriver& d) { d.Key(platform::VK_DOWN); },
            Check([] {
              // Ruoka: 250.50 of January against 1200.25 of February.
              EXPECT_EQ(BarOf(1), BarFrom68(7, 1, kRed));
              EXPECT_EQ(BarOf(2), BarFrom68(34, 0, kRed));
              EXPECT_EQ(BarOf(3), NoBar());
            })});
}

TEST_F(ReportPainters, MonthReportBarsByKindAndNoneForAKindWithoutSums) {
  RunChart(state::CMD_VIEW_MONTHLY,
           {// From the clock's March to February, which has no income at all.
            [](HeadlessDriver& d) { d.Key(platform::VK_UP); },
            Check([] {
              EXPECT_EQ(state::mainWindow.reportIndex, 1);
              EXPECT_EQ(BarOf(1), NoBar());
              EXPECT_EQ(BarOf(2), BarFrom68(34, 0, kRed));
              EXPECT_EQ(BarOf(3), NoBar());
              EXPECT_EQ(BarOf(4), NoBar());
            })});
}

TEST_F(ReportPainters, NegativeSharesAndGraphicsOffDrawNoBars) {
  RunChart(state::CMD_VIEW_TOTALS_BY_ACCOUNT,
           {[](HeadlessDriver&) {
              // As a file may hold them: Lahjat's income negative.
              saldora::Ledger& ledger = state::TheLedger();
              ledger.accounts[3].totalIncome = -1000.0;
              ledger.totals.totalIncome -= 1000.0;
              platform::InvalidateRect(MainWindow(), nullptr, true);
            },
            Check([] {
              EXPECT_EQ(BarOf(4), NoBar()) << "a negative share";
              EXPECT_EQ(BarOf(1), BarFrom68(34, 0, kGreen));
            }),
            [](HeadlessDriver&) { SendCommand(state::CMD_GRAPHICS); },
            Check([] {
              for (int row = 0; row < 8; ++row) EXPECT_EQ(BarOf(row, 0), NoBar()) << "row " << row;
              EXPECT_EQ(ClientCell(1, 0).ch, U' ') << "the legend is gone";
            })});
}

// The eighths at the end of a bar, drawn straight into the main window.
TEST_F(ReportPainters, BarEndsAtTheNearestPixel) {
  struct Case {
    double pixels;  // of the 272 of the chart
    Bar bar;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {0, NoBar()},
      {0.49, NoBar()},  // rounds to no pixel
      {0.5, BarFrom68(0, 1, kRed)},
      {3, BarFrom68(0, 3, kRed)},
      {7.6, BarFrom68(1, 0, kRed)},
      {13.5, BarFrom68(1, 6, kRed)},
      {100.2, BarFrom68(12, 4, kRed)},
      {271.4, BarFrom68(33, 7, kRed)},
      {272, BarFrom68(34, 0, kRed)},
      {-8, NoBar()},
      {272 * 3.0, BarFrom68(34, 0, kRed)},  // no further than the chart's end
      {nan, NoBar()},
  };
  RunChart(state::CMD_VIEW_TOTALS_BY_ACCOUNT, {[&](HeadlessDriver&) {
             const platform::HDC dc = platform::GetDC(MainWindow());
             for (std::size_t i = 0; i < cases.size(); ++i) {
               reports::DrawShareBar(dc, static_cast<int>(10 + i), cases[i].pixels / 272, true);
             }
             platform::ReleaseDC(MainWindow(), dc);
           },
           Check([&] {
             for (std::size_t i = 0; i < cases.size(); ++i) {
               SCOPED_TRACE(cases[i].pixels);
               EXPECT_EQ(BarOf(static_cast<int>(11 + i)), cases[i].bar);
             }
           })});
}

class NarrowWindow : public ReportPainters {
 protected:
  NarrowWindow() : ReportPainters(70) {}
};

TEST_F(NarrowWindow, NoBarWhereTheChartEndsLeftOfItsStart) {
  RunChart(state::CMD_VIEW_TOTALS_BY_ACCOUNT, {[](HeadlessDriver&) {
             // A negative fraction times the chart's negative width would
             // come out right of the start.
             const platform::HDC dc = platform::GetDC(MainWindow());
             reports::DrawShareBar(dc, 10, -1.0, true);
             platform::ReleaseDC(MainWindow(), dc);
           },
           Check([] {
             ASSERT_LE(state::mainWindow.chartRight, reports::kBarColumn * state::mainWindow.charWidth);
             for (int row = 1; row < 12; ++row) EXPECT_EQ(BarOf(row), NoBar()) << "row " << row;
             EXPECT_EQ(BarOf(0, 0), (Bar{9, 10, 0, kGreen})) << "the legend stays";
           })});
}

}  // namespace
}  // namespace program_test
