// The terminal output: colour table, character fallbacks, changed cells and
// the ncurses display.
#include "platform/terminal_output.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#define NCURSES_NOMACROS
#include <curses.h>

namespace platform::terminal {
namespace {

int Square(int v) { return v * v; }

int Distance(COLORREF a, COLORREF b) {
  return Square(GetRValue(a) - GetRValue(b)) + Square(GetGValue(a) - GetGValue(b)) +
         Square(GetBValue(a) - GetBValue(b));
}

// The classic sixteen colours in ANSI order, normal then bright: the look's
// palette, so its colours land on their own terminal colour.
constexpr std::array<COLORREF, 16> kSixteen = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int NearestCubeIndex(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[i] - value) < std::abs(kCubeLevels[best] - value)) best = i;
  }
  return best;
}

int Luma(COLORREF c) {
  return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

struct Fallback {
  char32_t from;
  char32_t to;
};

// What a terminal without box drawing shows for the look's symbols.
constexpr std::array<Fallback, 21> kFallbacks = {{
    {U'─', '-'}, {U'│', '|'}, {U'┌', '+'}, {U'┐', '+'}, {U'└', '+'}, {U'┘', '+'},
    {U'═', '='}, {U'║', '|'}, {U'╔', '+'}, {U'╗', '+'}, {U'╚', '+'}, {U'╝', '+'},
    {U'▲', '^'}, {U'▼', 'v'}, {U'◄', '<'}, {U'►', '>'},
    {U'░', '.'}, {U'▒', ':'}, {U'▓', '#'}, {U'█', '#'}, {U'•', '*'},
}};

constexpr char32_t kMediumShade = U'▒';

// At or above this luma a fill counts as light where the terminal has no
// colours: pure green (149) is light, pure red (76) dark.
constexpr int kLightFill = 128;

// The busy cursor's marker in the bottom-right cell.
constexpr wchar_t kBusyMarker = L'*';

}  // namespace

ColorDepth DepthOf(int colors) {
  if (colors >= 0x1000000) return ColorDepth::kDirect;
  if (colors >= 256) return ColorDepth::k256;
  if (colors >= 8) return ColorDepth::kEight;
  return ColorDepth::kNone;
}

int NearestOfEight(COLORREF color, bool* bright) {
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (Distance(color, kSixteen[i]) < Distance(color, kSixteen[best])) best = i;
  }
  if (bright != nullptr) *bright = best >= 8;
  return best % 8;
}

int NearestOf256(COLORREF color) {
  const int r = NearestCubeIndex(GetRValue(color));
  const int g = NearestCubeIndex(GetGValue(color));
  const int b = NearestCubeIndex(GetBValue(color));
  const int cube = 16 + 36 * r + 6 * g + b;
  const int cubeDistance =
      Distance(color, RGB(kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]));
  // The gray ramp 232..255 runs 8, 18, .. 238.
  const int average = (GetRValue(color) + GetGValue(color) + GetBValue(color)) / 3;
  int step = (average - 8 + 5) / 10;
  step = step < 0 ? 0 : (step > 23 ? 23 : step);
  const int level = 8 + 10 * step;
  const int grayDistance = Distance(color, RGB(level, level, level));
  return grayDistance < cubeDistance ? 232 + step : cube;
}

int DirectColor(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

CellColors ColorsOf(const Cell& cell, ColorDepth depth) {
  CellColors out;
  out.underline = cell.underline;
  switch (depth) {
    case ColorDepth::kDirect:
      out.foreground = DirectColor(cell.foreground);
      out.background = DirectColor(cell.background);
      break;
    case ColorDepth::k256:
      out.foreground = NearestOf256(cell.foreground);
      out.background = NearestOf256(cell.background);
      break;
    case ColorDepth::kEight: {
      // Eight colours have no bright backgrounds; a bright foreground is
      // the normal one in bold, as on the text consoles of old.
      bool bright = false;
      out.foreground = NearestOfEight(cell.foreground, &bright);
      out.bold = bright;
      out.background = NearestOfEight(cell.background);
      break;
    }
    case ColorDepth::kNone: {
      // A filled shape's density shows its colour (ShownCharacter); its
      // colours as text's would dim or reverse it.
      if (BlockEighths(cell.ch) > 0) break;
      // Light text on a dark ground is the highlight, the caption, a
      // selection: shown reversed. Gray text (disabled) is dimmed.
      const int fore = Luma(cell.foreground);
      const int back = Luma(cell.background);
      out.reverse = back < fore;
      out.dim = !out.reverse && fore >= 64 && fore < 224 && back > fore;
      break;
    }
  }
  return out;
}

CharacterSet ChooseCharacterSet(std::string_view codeset, std::string_view term) {
  const bool utf8 = codeset == "UTF-8" || codeset == "utf-8" || codeset == "utf8";
  if (!utf8) return CharacterSet::kAscii;
  if (term == "linux" || term.starts_with("linux-")) return CharacterSet::kNoBoxDrawing;
  return CharacterSet::kUnicode;
}

char32_t ShownCharacter(char32_t ch, CharacterSet set) {
  // A control character would move the terminal's cursor.
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return '?';
  if (set == CharacterSet::kUnicode) return ch;
  const int eighths = BlockEighths(ch);
  if (eighths > 0 && eighths < 8) return eighths >= 4 ? U'#' : U' ';
  for (const Fallback& f : kFallbacks) {
    if (f.from == ch) return f.to;
  }
  if (set == CharacterSet::kAscii && ch > 0x7E) return '?';
  return ch;
}

char32_t ShownCharacter(const Cell& cell, CharacterSet set, ColorDepth depth) {
  char32_t ch = cell.ch;
  const int eighths = BlockEighths(ch);
  if (depth == ColorDepth::kNone && eighths > 0 && Luma(cell.foreground) < kLightFill) {
    // A shade has no eighths.
    ch = eighths >= 4 ? kMediumShade : U' ';
  }
  return ShownCharacter(ch, set);
}

std::vector<ShownCells::Position> ShownCells::Update(const CellGrid& grid) {
  std::vector<Position> changed;
  const bool all = grid.Columns() != columns_ || grid.Rows() != rows_ ||
                   cells_.size() != static_cast<std::size_t>(columns_) * rows_ ||
                   cells_.empty();
  if (all) {
    columns_ = grid.Columns();
    rows_ = grid.Rows();
    cells_.assign(static_cast<std::size_t>(columns_) * rows_, Cell{});
  }
  for (int row = 0; row < rows_; ++row) {
    if (!all && !grid.RowDamaged(row)) continue;
    for (int column = 0; column < columns_; ++column) {
      Cell& shown = cells_[static_cast<std::size_t>(row) * columns_ + column];
      const Cell& cell = grid.At(column, row);
      if (!all && shown == cell) continue;
      shown = cell;
      changed.push_back(Position{column, row});
    }
  }
  return changed;
}

void CursesDisplay::Write(const CellGrid& grid, int column, int row) {
  if (column >= COLS || row >= LINES) return;
  const Cell& cell = grid.At(column, row);
  // The cells written together mostly share their colours: the nearest
  // terminal colours and ncurses' pair are looked for once for a run of
  // them. Without colours a shape's character decides the attributes too.
  const bool sameLook = hasLastLook_ && cell.foreground == last_.foreground &&
                        cell.background == last_.background && cell.underline == last_.underline &&
                        (depth_ != ColorDepth::kNone || (BlockEighths(cell.ch) > 0) == (BlockEighths(last_.ch) > 0));
  if (!sameLook) {
    const CellColors colors = ColorsOf(cell, depth_);
    lastAttributes_ = A_NORMAL;
    if (colors.bold) lastAttributes_ |= A_BOLD;
    if (colors.reverse) lastAttributes_ |= A_REVERSE;
    if (colors.dim) lastAttributes_ |= A_DIM;
    if (colors.underline) lastAttributes_ |= A_UNDERLINE;
    lastPair_ = 0;
    if (colors.foreground >= 0) {
      lastPair_ = alloc_pair(colors.foreground, colors.background);
      if (lastPair_ < 0) lastPair_ = 0;
    }
    last_ = cell;
    hasLastLook_ = true;
  }
  int pair = lastPair_;
  const wchar_t text[2] = {static_cast<wchar_t>(ShownCharacter(cell, set_, depth_)), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, static_cast<attr_t>(lastAttributes_), 0, &pair);
  mvwadd_wch(stdscr, row, column, &shown);
}

void CursesDisplay::Show(const CellGrid& grid, const DisplayState& state) {
  for (const ShownCells::Position& p : shown_.Update(grid)) Write(grid, p.column, p.row);
  const int lastColumn = std::min(grid.Columns(), COLS) - 1;
  const int lastRow = std::min(grid.Rows(), LINES) - 1;
  if (lastColumn >= 0 && lastRow >= 0) {
    if (state.busyCursor) {
      const wchar_t marker[2] = {kBusyMarker, L'\0'};
      cchar_t shown;
      setcchar(&shown, marker, A_REVERSE | A_BOLD, 0, nullptr);
      mvwadd_wch(stdscr, lastRow, lastColumn, &shown);
    } else if (busyShown_) {
      Write(grid, lastColumn, lastRow);
    }
  }
  busyShown_ = state.busyCursor;
  const bool caret = state.caretShown && state.caretColumn >= 0 && state.caretRow >= 0 &&
                     state.caretColumn < COLS && state.caretRow < LINES;
  if (caret) {
    wmove(stdscr, state.caretRow, state.caretColumn);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
}

void CursesDisplay::Beep() {
  const char* bellCapability = tigetstr("bel");
  if (bellCapability == nullptr || bellCapability == reinterpret_cast<char*>(-1)) {
    flash();
  } else {
    beep();
  }
}

void CursesDisplay::Redraw() {
  shown_.Forget();
  busyShown_ = false;
  // ncurses' colour pairs may have been reset with the screen.
  hasLastLook_ = false;
  clearok(curscr, TRUE);
}

}  // namespace platform::terminal
