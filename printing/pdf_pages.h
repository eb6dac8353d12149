// The print of a view as a PDF of A4 pages, drawn with cairo in DejaVu Sans
// Mono: the title line, the legend and the heading at the top of every
// page, the view's rows below, each bar as a filled rectangle at its true
// length, the page's number at its foot. A view longer than a page goes on
// to further pages. The view's text (reports/view_text.h) holds every
// text and fraction; this only lays them out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/view_text.h"

namespace printing {

// The page, in PDF points (1/72 inch), and where things lie on it; the
// tests measure the pictures of the pages against these.
struct PageGeometry {
  static constexpr double kWidth = 595.276;  // A4, 210 mm
  static constexpr double kHeight = 841.89;  // 297 mm
  static constexpr double kMargin = 42.52;   // 15 mm on every side
  static constexpr double kFontSize = 9;
  static constexpr double kLineHeight = 12;
  // Bars start at this column of the text grid, or two columns past the
  // longest line that carries a bar where that is further right, and end
  // at the right margin.
  static constexpr int kBarColumn = 44;
  // The legend's rectangles span these columns of its two lines, as the
  // screen's legend does.
  static constexpr int kLegendFirstColumn = 9;
  static constexpr int kLegendEndColumn = 19;
};

// The text row of a page (0 at the top margin, kLineHeight each) where the
// view's rows begin.
int FirstLineRow(const reports::ViewText& view);

// How many of the view's rows (its lines after the heading) a page holds
// below its top part: the title, a blank line, the legend's two lines and
// a blank line where the view has a legend, and the heading, whose
// underline is drawn as a rule under it.
int LinesPerPage(const reports::ViewText& view);

// The pages' first rows (indexes into view.lines, from headingLines); one
// page even for a view without rows.
std::vector<std::size_t> PageStarts(const reports::ViewText& view);

struct PdfResult {
  bool ok = false;
  std::string error;           // cairo's own words when not ok
  std::vector<uint8_t> bytes;  // the PDF file
};

// Draws the view; its title also names the PDF in its metadata.
PdfResult DrawPdf(const reports::ViewText& view);

}  // namespace printing
