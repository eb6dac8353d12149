// The reports drawn from their rows.
#include "reports/report_painters.h"

#include <string>

#include "platform/gdi.h"
#include "reports/bar_chart.h"
#include "reports/views.h"
#include "state/main_window_state.h"

namespace reports {

namespace {

using state::mainWindow;

// The row counts from 0 at the heading, and an empty text draws nothing.
void DrawLine(platform::HDC dc, int row, const std::string& text) {
  if (text.empty()) return;
  platform::TextOut(dc, kReportColumn * mainWindow.charWidth, row * mainWindow.lineHeight, text.data(),
                    static_cast<int>(text.size()));
}

// Both texts go to the same place in row 0, which works only while the context draws text
// transparently; an opaque background would wipe out the heading under its underline.
void DrawHeading(platform::HDC dc, const ReportHeading& heading) {
  DrawLine(dc, 0, heading.text);
  DrawLine(dc, 0, heading.underline);
  if (heading.legend) DrawChartLegend(dc);
}

}  // namespace

// Reads the string table anew at each call, so every paint loads the texts again.
ReportTexts ProgramReportTexts() { return ReportTexts::Load(mainWindow.instance); }

void PaintReport(platform::HDC dc, const Report& report) {
  DrawHeading(dc, report.heading);
  for (const ReportRow& line : report.rows) DrawLine(dc, line.row, line.text);
  if (!report.graphics) return;
  // The bars after all the texts, as the texts tell how long each is.
  for (const ReportRow& line : report.rows) {
    // Report rows count the heading as row 0, while DrawShareBar counts from the first data row
    // and adds the 1 back: the line in row 5 is passed as 4.
    if (line.share) DrawShareBar(dc, line.row - 1, line.share->fraction, line.share->expense);
  }
}

void PaintAccountHeading(platform::HDC dc, bool graphicsOn) {
  DrawHeading(dc, AccountHeading(ProgramReportTexts(), graphicsOn));
}

// Takes no graphics switch, as this report's rows carry no shares and so have no bars.
void PaintTotalsByMonth(platform::HDC dc) {
  PaintReport(dc, ComputeTotalsByMonth(state::TheLedger(), ProgramReportTexts()));
}

void PaintTotalsByAccount(platform::HDC dc, bool graphicsOn) {
  PaintReport(dc, ComputeTotalsByAccount(state::TheLedger(), ProgramReportTexts(), graphicsOn));
}

void PaintAccountByMonth(platform::HDC dc, bool graphicsOn, int16_t account) {
  PaintReport(dc, ComputeAccountByMonth(state::TheLedger(), ProgramReportTexts(), graphicsOn, account));
}

void PaintMonthReport(platform::HDC dc, bool graphicsOn, int16_t month) {
  PaintReport(dc, ComputeMonthReport(state::TheLedger(), ProgramReportTexts(), graphicsOn, month));
}

}  // namespace reports
