// The report painters: each draws one report view into the context that
// PaintMainWindow has prepared (fixed-pitch font, transparent text),
// computing the report afresh from the ledger's sums (report_rows.h). Every
// line starts at the report column, one text row per line; the heading's
// underscores go over the heading in row 0.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "reports/report_rows.h"

namespace reports {

// The texts of the reports from the program's string table.
ReportTexts ProgramReportTexts();

// Draws a report's heading (with the chart's legend where it has one), its
// rows and, where its graphics are on, a bar beside each row with a share.
void PaintReport(platform::HDC dc, const Report& report);

// The heading of views 223 and 225, with the legend when graphicsOn.
void PaintAccountHeading(platform::HDC dc, bool graphicsOn);

void PaintTotalsByMonth(platform::HDC dc);
void PaintTotalsByAccount(platform::HDC dc, bool graphicsOn);
void PaintAccountByMonth(platform::HDC dc, bool graphicsOn, int16_t account);
void PaintMonthReport(platform::HDC dc, bool graphicsOn, int16_t month);

}  // namespace reports
