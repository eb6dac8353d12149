// The bar charts beside the reports: the two-line colour legend in the
// control panel and one horizontal bar in a report's row, green for income
// and red for expense, in the main window's geometry of characters and
// lines.
#pragma once

#include "platform/types.h"

namespace reports {

// Every bar starts this many characters from the left and ends at most at
// chartRight.
inline constexpr int kBarColumn = 68;

// "Tulot:" and "Menot:" with a rectangle of their colour, in text rows 0
// and 1.
void DrawChartLegend(platform::HDC dc);

// The bar of data row row (text row row + 1), fraction of the way from its
// start to chartRight, rounded to the nearest pixel; no bar where it comes
// out no longer than 0 (a share of 0, a negative one, a window too narrow).
void DrawShareBar(platform::HDC dc, int row, double fraction, bool expense);

}  // namespace reports
