// The print of a view as a PDF of A4 pages, drawn with cairo in DejaVu Sans
// Mono: the title line, the legend and the heading at the top of every
// page, the view's lines below, each bar as a filled rectangle at its true
// length, the page's number at its foot. A view longer than a page goes on
// to further pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/print_document.h"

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
// view's lines begin.
int FirstLineRow(const PrintDocument& document);

// How many of the view's lines a page holds below its top part, which is
// the title, a blank line, the legend's two lines and a blank line where
// the document has a legend, and the heading.
int LinesPerPage(const PrintDocument& document);

// The pages' first lines (indexes into document.lines); one page, starting
// at 0, even for a document without lines.
std::vector<std::size_t> PageStarts(const PrintDocument& document);

struct PdfResult {
  bool ok = false;
  std::string error;           // cairo's own words when not ok
  std::vector<uint8_t> bytes;  // the PDF file
};

// Draws the document; title also names the PDF in its metadata.
PdfResult DrawPdf(const PrintDocument& document);

}  // namespace printing
