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
#include <cstdlib>
#include <istream>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/terminal_output.h"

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
  static constexpr platform::COLORREF kSixteen[16] = {
      platform::RGB(0, 0, 0),       platform::RGB(128, 0, 0),   platform::RGB(0, 128, 0),
      platform::RGB(128, 128, 0),   platform::RGB(0, 0, 128),   platform::RGB(128, 0, 128),
      platform::RGB(0, 128, 128),   platform::RGB(192, 192, 192), platform::RGB(128, 128, 128),
      platform::RGB(255, 0, 0),     platform::RGB(0, 255, 0),   platform::RGB(255, 255, 0),
      platform::RGB(0, 0, 255),     platform::RGB(255, 0, 255), platform::RGB(0, 255, 255),
      platform::RGB(255, 255, 255),
  };
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (color < 16) return kSixteen[color < 0 ? 0 : color];
  if (color >= 232) {
    const int level = 8 + 10 * (color - 232);
    return platform::RGB(level, level, level);
  }
  const int cube = color - 16;
  return platform::RGB(kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]);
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

// The cells of what "tmux capture-pane -p -e" writes: UTF-8 text with the
// SGR sequences of the attributes that change, which hold from one line to
// the next.
class CaptureReader {
 public:
  std::vector<MarkedRow> Read(std::istream& in) {
    std::vector<MarkedRow> rows(1);
    int c;
    while ((c = in.get()) != EOF) {
      if (c == '\n') {
        rows.emplace_back();
      } else if (c == 0x1B) {
        Escape(in);
      } else {
        rows.back().push_back(MarkedCell{Decode(static_cast<unsigned char>(c), in), foreground_, underline_});
      }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
  }

 private:
  static char32_t Decode(unsigned char first, std::istream& in) {
    int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    char32_t ch = more == 3 ? first & 0x07 : more == 2 ? first & 0x0F : more == 1 ? first & 0x1F : first;
    for (; more > 0; --more) ch = (ch << 6) | (static_cast<unsigned char>(in.get()) & 0x3F);
    return ch;
  }

  void Escape(std::istream& in) {
    if (in.peek() != '[') {
      in.get();  // a two-character sequence
      return;
    }
    in.get();
    std::string parameters;
    int c;
    while ((c = in.get()) != EOF && !(c >= 0x40 && c <= 0x7E)) parameters += static_cast<char>(c);
    if (c == 'm') Select(parameters);
  }

  void Select(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text + ";") {
      if (c == ';') {
        parts.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      const int n = p.empty() ? 0 : std::atoi(p.c_str());
      if (n == 0 && p.find(':') == std::string::npos) {
        foreground_ = -1;
        underline_ = false;
      } else if (n == 4) {
        underline_ = p != "4:0";
      } else if (n == 24) {
        underline_ = false;
      } else if (n >= 30 && n <= 37) {
        foreground_ = n - 30;
      } else if (n >= 90 && n <= 97) {
        foreground_ = n - 90 + 8;
      } else if (n == 39) {
        foreground_ = -1;
      } else if ((n == 38 || n == 48) && i + 1 < parts.size()) {
        const int form = std::atoi(parts[i + 1].c_str());
        int color = -1;
        if (form == 5 && i + 2 < parts.size()) {
          color = std::atoi(parts[i + 2].c_str());
          i += 2;
        } else if (form == 2 && i + 4 < parts.size()) {
          color = platform::terminal::NearestOf256(platform::RGB(
              std::atoi(parts[i + 2].c_str()), std::atoi(parts[i + 3].c_str()), std::atoi(parts[i + 4].c_str())));
          i += 4;
        }
        if (n == 38) foreground_ = color;
      }
    }
  }

  int foreground_ = -1;
  bool underline_ = false;
};

}  // namespace test_support
