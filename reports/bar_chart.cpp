// The legend and the bars, drawn as rectangles of the chart brushes inside
// the text rows: shortened at the top by the font's leading and at the
// bottom by its descent.
#include "reports/bar_chart.h"

#include "platform/gdi.h"
#include "state/main_window_state.h"

namespace reports {

namespace {

using state::mainWindow;

constexpr int kLegendLeft = 9;    // characters
constexpr int kLegendRight = 19;

// Draws with the brush of the colour and puts the context's brush back.
void DrawWith(platform::HDC dc, bool expense, const platform::RECT& r) {
  const platform::HGDIOBJ previous =
      platform::SelectObject(dc, expense ? mainWindow.redBrush : mainWindow.greenBrush);
  platform::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  if (previous) platform::SelectObject(dc, previous);
}

}  // namespace

void DrawChartLegend(platform::HDC dc) {
  platform::TEXTMETRIC metrics;
  if (!platform::GetTextMetrics(dc, &metrics)) return;
  const int charWidth = mainWindow.charWidth;
  const int lineHeight = mainWindow.lineHeight;
  platform::TextOut(dc, charWidth, 0, "Tulot:", 6);
  platform::TextOut(dc, charWidth, lineHeight, "Menot:", 6);
  DrawWith(dc, false,
           platform::RECT{kLegendLeft * charWidth, metrics.tmInternalLeading, kLegendRight * charWidth,
                          lineHeight - metrics.tmDescent});
  DrawWith(dc, true,
           platform::RECT{kLegendLeft * charWidth, lineHeight + metrics.tmInternalLeading,
                          kLegendRight * charWidth, 2 * lineHeight - metrics.tmDescent});
}

void DrawShareBar(platform::HDC dc, int row, double fraction, bool expense) {
  platform::TEXTMETRIC metrics;
  if (!platform::GetTextMetrics(dc, &metrics)) return;
  const int left = kBarColumn * mainWindow.charWidth;
  const double end = left + (mainWindow.chartRight - left) * fraction + 0.5;
  // Also false for a fraction that is not a number; and no bar is longer
  // than the chart, which keeps the conversion below in range.
  if (!(end >= left + 1.0)) return;
  const int right = end > mainWindow.chartRight ? mainWindow.chartRight : static_cast<int>(end);
  if (right <= left) return;
  const int lineHeight = mainWindow.lineHeight;
  DrawWith(dc, expense,
           platform::RECT{left, (row + 1) * lineHeight + metrics.tmInternalLeading + metrics.tmExternalLeading,
                          right, (row + 2) * lineHeight - metrics.tmDescent});
}

}  // namespace reports
