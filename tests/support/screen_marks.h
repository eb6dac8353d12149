// The marks of a golden screen: what a screen's text cannot show of the
// cells where it matters, the underlines and the colours of filled shapes
// (a chart's bars and its legend). They follow the screen's text in a
// section of their own, one line per row and one character per cell, so
// that each mark stands in the column of its cell:
//
//   _                   an underlined cell
//   k r g y b m c w     a filled shape's cell (the full block or a left
//                       block) of that colour, the nearest of the eight;
//                       a capital letter for the bright one
//
// Trailing blanks and blank rows at the bottom are left out. The headless
// screen holds its colours as RGB, tmux the 256-colour numbers the terminal
// front end wrote; both go through the front end's number (NearestOf256),
// so a screen gives the same marks in both.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/terminal_output.h"
#include "tools/screen_png/capture.h"

namespace test_support {

inline constexpr const char* kMarksHeading =
    "-- marks: _ underlined; a fill's colour k r g y b m c w, capital when bright";

struct MarkedCell {
  char32_t ch = U' ';
  int color256 = -1;  // the foreground; -1 the terminal's own
  bool underline = false;
};
using MarkedRow = std::vector<MarkedCell>;

// The RGB of a colour number of xterm's 256.
inline platform::COLORREF RgbOf256(int color) {
  const screen_capture::Rgb rgb = screen_capture::RgbOf256(color);
  return platform::RGB(rgb.red, rgb.green, rgb.blue);
}

inline char Mark(const MarkedCell& cell) {
  if (cell.underline) return '_';
  if (platform::BlockEighths(cell.ch) == 0) return ' ';
  if (cell.color256 < 0) return '?';
  bool bright = false;
  const char letter = "krgybmcw"[platform::terminal::NearestOfEight(RgbOf256(cell.color256), &bright)];
  return bright ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// The heading and the marks' lines, each ending in a newline.
inline std::string MarksSection(const std::vector<MarkedRow>& rows) {
  std::vector<std::string> lines;
  for (const MarkedRow& row : rows) {
    std::string line;
    for (const MarkedCell& cell : row) line += Mark(cell);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string section = std::string(kMarksHeading) + "\n";
  for (const std::string& line : lines) section += line + "\n";
  return section;
}

// The cells of the headless screen.
inline std::vector<MarkedRow> MarkedCells(const platform::CellGrid& grid) {
  std::vector<MarkedRow> rows(static_cast<std::size_t>(grid.Rows()));
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      const platform::Cell& cell = grid.At(column, row);
      rows[row].push_back(MarkedCell{cell.ch, platform::terminal::NearestOf256(cell.foreground), cell.underline});
    }
  }
  return rows;
}

// The cells of what "tmux capture-pane -p -e" writes, a direct colour as
// the front end's nearest of the 256.
class CaptureReader {
 public:
  std::vector<MarkedRow> Read(std::istream& in) {
    std::vector<MarkedRow> rows;
    for (const screen_capture::Row& row : screen_capture::Reader().Read(in)) {
      MarkedRow& marked = rows.emplace_back();
      for (const screen_capture::Cell& cell : row) {
        int color = cell.foreground;
        if (color >= screen_capture::kDirect) {
          const screen_capture::Rgb rgb = screen_capture::RgbOf(color, {});
          color = platform::terminal::NearestOf256(platform::RGB(rgb.red, rgb.green, rgb.blue));
        }
        marked.push_back(MarkedCell{cell.ch, color, cell.underline});
      }
    }
    return rows;
  }
};

}  // namespace test_support
