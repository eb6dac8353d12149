// The cell grid and drawing on it.
#include "platform/surface.h"

#include <algorithm>

#include "platform/charset.h"

namespace platform {
namespace {

// Turns pixel rectangles, text and symbols into cells of a character grid. Fills take the cells
// whose centres they cover, while text and symbols start in the cell that holds their point.
// ForEachVisibleRun, or Visible for a single cell, then cuts the result to the grid and the clip
// before anything is stored. Transparent text and part blocks read the cell already there, so
// backgrounds must be drawn before what lies on them.
char32_t SymbolCharacter(Symbol symbol) {
  switch (symbol) {
    case Symbol::kHorizontal: return U'─';
    case Symbol::kVertical: return U'│';
    case Symbol::kTopLeft: return U'┌';
    case Symbol::kTopRight: return U'┐';
    case Symbol::kBottomLeft: return U'└';
    case Symbol::kBottomRight: return U'┘';
    case Symbol::kDoubleHorizontal: return U'═';
    case Symbol::kDoubleVertical: return U'║';
    case Symbol::kDoubleTopLeft: return U'╔';
    case Symbol::kDoubleTopRight: return U'╗';
    case Symbol::kDoubleBottomLeft: return U'╚';
    case Symbol::kDoubleBottomRight: return U'╝';
    case Symbol::kArrowUp: return U'▲';
    case Symbol::kArrowDown: return U'▼';
    case Symbol::kArrowLeft: return U'◄';
    case Symbol::kArrowRight: return U'►';
    case Symbol::kTrack: return U'░';
    case Symbol::kThumb: return U'▓';
    case Symbol::kFullBlock: return U'█';
  }
  return U'?';
}

// Encodes without checking that c is a valid character. U+2588 falls in the three-byte branch and
// gives E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// C++ division rounds toward zero, which would put points just left of or above the grid into
// column or row 0. With b = 8, -1 / 8 is 0, and the correction makes it -1. b must be positive.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

// Visits the runs of columns (from, to) within first .. last of row whose
// cells lie in clip, a run per rectangle of the region rather than a search
// of the region per cell: a paint of a full screen meets thousands of
// cells. The region's rectangles do not overlap; were a cell visited twice,
// every drawing below would give it the same value again.
template <class Visit>
void ForEachVisibleRun(const CellGrid& grid, int row, int first, int last, const Region& clip, Visit visit) {
  // Rows and columns are cut to the grid here, so visitors can store into the cells they are given
  // without checks of their own.
  if (row < 0 || row >= grid.Rows()) return;
  first = std::max(first, 0);
  last = std::min(last, grid.Columns() - 1);
  if (first > last) return;
  const int centre = row * kCellHeight + kCellHeight / 2;
  for (const RECT& r : clip.Rects()) {
    if (centre < r.top || centre >= r.bottom) continue;
    // The cells whose centres lie in [left, right).
    const int from = std::max(first, CeilDiv(r.left - kCellWidth / 2, kCellWidth));
    // right is exclusive, hence the - 1, while the run's end is inclusive. Were cells 8 wide,
    // right = 12 would end at column 0 and right = 13 at column 1, whose centre is 12.
    const int to = std::min(last, FloorDiv(r.right - 1 - kCellWidth / 2, kCellWidth));
    if (from <= to) visit(from, to);
  }
}

template <class Visit>
void ForEachVisible(const CellGrid& grid, int row, int first, int last, const Region& clip, Visit visit) {
  ForEachVisibleRun(grid, row, first, last, clip, [&](int from, int to) {
    for (int column = from; column <= to; ++column) visit(column);
  });
}

}  // namespace

char32_t LeftBlock(int eighths) {
  // U+258F is one eighth, U+2589 seven: the blocks run backwards.
  if (eighths >= 8) return kFullBlockCharacter;
  // Three eighths give U+2590 - 3 = U+258D. Values below 1 count as 1, so the result is never
  // blank.
  return U'\u2590' - static_cast<char32_t>(std::max(eighths, 1));
}

// The inverse of LeftBlock for 1 to 8 eighths; a character that is no left block gives 0.
int BlockEighths(char32_t ch) {
  if (ch == kFullBlockCharacter) return 8;
  if (ch >= U'\u2589' && ch <= U'\u258F') return static_cast<int>(U'\u2590' - ch);
  return 0;
}

CellGrid::CellGrid(int columns, int rows) { Resize(columns, rows); }

// The grid keeps at least one cell, whatever is asked for. The old contents are dropped rather
// than moved, so the rows all start out damaged.
void CellGrid::Resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, Cell{});
  damaged_.assign(rows_, true);
}

void CellGrid::ClearDamage() { std::fill(damaged_.begin(), damaged_.end(), false); }

// Gives one character per column, so the string can have more bytes than the grid has columns. A
// row outside the grid gives an empty string.
std::string CellGrid::RowText(int row) const {
  std::string text;
  if (row < 0 || row >= rows_) return text;
  for (int column = 0; column < columns_; ++column) AppendUtf8(text, At(column, row).ch);
  return text;
}

// Tests the cell's centre, the same rule as in ForEachVisibleRun, so single cells and runs are
// clipped alike.
bool CellSurface::Visible(int column, int row, const Region& clip) const {
  if (column < 0 || row < 0 || column >= grid_.Columns() || row >= grid_.Rows()) return false;
  return clip.Contains(POINT{column * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2});
}

void CellSurface::FillRect(const RECT& rect, COLORREF color, const Region& clip) {
  if (IsRectEmpty(rect)) return;
  // The cells whose centres lie in the rectangle.
  const int firstRow = CeilDiv(rect.top - kCellHeight / 2, kCellHeight);
  const int lastRow = FloorDiv(rect.bottom - 1 - kCellHeight / 2, kCellHeight);
  const int firstColumn = CeilDiv(rect.left - kCellWidth / 2, kCellWidth);
  const int lastColumn = FloorDiv(rect.right - 1 - kCellWidth / 2, kCellWidth);
  // A filled cell is a space, which DrawText takes as blank when it meets a transparent '_'.
  const Cell filled{U' ', color, color, false};
  // Limiting the rows here keeps a rectangle far larger than the grid from looping over rows that
  // do not exist.
  for (int row = std::max(firstRow, 0); row <= lastRow && row < grid_.Rows(); ++row) {
    ForEachVisibleRun(grid_, row, firstColumn, lastColumn, clip,
                      [&](int from, int to) { grid_.PutRun(row, from, to, filled); });
  }
}

// Unlike FillRect, this draws the right edge to an eighth of a cell, for shapes whose length
// matters.
void CellSurface::FillShape(const RECT& rect, COLORREF color, const Region& clip) {
  if (IsRectEmpty(rect)) return;
  const int firstRow = std::max(FloorDiv(rect.top, kCellHeight), 0);
  const int lastRow = std::min(FloorDiv(rect.bottom - 1, kCellHeight), grid_.Rows() - 1);
  // The left edge goes to the nearest cell boundary, since the blocks used grow from the left
  // only. Were cells 8 wide, left = 3 would start at column 0 and left = 4 at column 1.
  const int firstColumn = FloorDiv(rect.left + kCellWidth / 2, kCellWidth);
  const int wholeEnd = FloorDiv(rect.right, kCellWidth);  // the cells left of it are covered whole
  // The pixels left over serve directly as eighths. With cells 8 wide, right = 21 gives wholeEnd 2
  // and 5 eighths in column 2.
  const int partEighths = rect.right - wholeEnd * kCellWidth;
  const Cell whole{kFullBlockCharacter, color, color, false};
  for (int row = firstRow; row <= lastRow; ++row) {
    const int centre = row * kCellHeight + kCellHeight / 2;
    if (centre < rect.top || centre >= rect.bottom) continue;
    ForEachVisibleRun(grid_, row, firstColumn, wholeEnd - 1, clip,
                      [&](int from, int to) { grid_.PutRun(row, from, to, whole); });
    // A short shape's left edge may round past its last cell; then nothing is drawn. With cells 8
    // wide, left = 20 and right = 22 give firstColumn 3 but wholeEnd 2.
    if (partEighths > 0 && wholeEnd >= firstColumn && Visible(wholeEnd, row, clip)) {
      const Cell& old = grid_.At(wholeEnd, row);
      // The rest of the cell keeps its old background, so what lies behind the shape shows to the
      // right of its end.
      grid_.Put(wholeEnd, row, Cell{LeftBlock(partEighths), color, old.background, false});
    }
  }
}

void CellSurface::DrawText(int x, int y, std::string_view ansi, const TextStyle& style,
                           const Region& clip) {
  if (ansi.empty()) return;
  const int row = FloorDiv(y, kCellHeight);
  const int firstColumn = FloorDiv(x, kCellWidth);
  // The length is capped before the cast so that the column sum stays within int for ordinary
  // positions.
  const int lastColumn = firstColumn + static_cast<int>(std::min<std::size_t>(ansi.size(), 1 << 20)) - 1;
  ForEachVisible(grid_, row, firstColumn, lastColumn, clip, [&](int column) {
    // Counting from the text's own first column keeps characters in place when the left part is
    // clipped: a text starting at column -2 shows its third character in column 0.
    const std::size_t i = static_cast<std::size_t>(column - firstColumn);
    const Cell& old = grid_.At(column, row);
    // A transparent '_' over a character underlines that character instead of replacing it. On a
    // space, or when opaque, it is drawn as itself.
    if (ansi[i] == '_' && !style.opaque && old.ch != U' ') {
      Cell underlined = old;
      underlined.underline = true;
      grid_.Put(column, row, underlined);
      return;
    }
    // Transparent text takes over the cell's background, and an underlineIndex of -1 matches no
    // character.
    grid_.Put(column, row,
              Cell{AnsiToUnicode(static_cast<unsigned char>(ansi[i])), style.foreground,
                   style.opaque ? style.background : old.background,
                   static_cast<int>(i) == style.underlineIndex});
  });
}

// Replaces the cell whole, both colours included, and clears any underline.
void CellSurface::DrawSymbol(int x, int y, Symbol symbol, COLORREF foreground,
                             COLORREF background, const Region& clip) {
  const int column = FloorDiv(x, kCellWidth);
  const int row = FloorDiv(y, kCellHeight);
  if (!Visible(column, row, clip)) return;
  grid_.Put(column, row, Cell{SymbolCharacter(symbol), foreground, background, false});
}

}  // namespace platform
