// What the terminal shows of the layer's screen: the one table from the
// look's RGB colours to the terminal's colours or attributes, the characters
// a terminal without box drawing shows instead, the cells a refresh must
// write, and the ncurses display that puts it all on the terminal. All but
// the display are pure, so tests need no terminal.
#pragma once

#include <string_view>
#include <vector>

#include "platform/front_end.h"
#include "platform/surface.h"
#include "platform/types.h"

namespace platform::terminal {

enum class ColorDepth { kNone, kEight, k256, kDirect };

// ncurses' COLORS (0 when the terminal has no colours) as a depth.
ColorDepth DepthOf(int colors);

// How one cell is shown: terminal colour numbers (-1 for none) and
// attributes.
struct CellColors {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool dim = false;
  bool underline = false;
  friend bool operator==(const CellColors&, const CellColors&) = default;
};

// The nearest of the eight ANSI colours (0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white) as a foreground; bright tells whether
// the nearest is the bright variant, which a foreground shows with bold.
int NearestOfEight(COLORREF color, bool* bright = nullptr);
// The nearest of xterm's colour cube and gray ramp (16..255), which, unlike
// 0..15, no terminal theme changes.
int NearestOf256(COLORREF color);
// ncurses' colour number of a direct-colour terminal: 0xRRGGBB.
int DirectColor(COLORREF color);

CellColors ColorsOf(const Cell& cell, ColorDepth depth);

enum class CharacterSet {
  kUnicode,        // a UTF-8 terminal that draws boxes and blocks
  kNoBoxDrawing,   // UTF-8, but the font may lack them (the Linux console)
  kAscii,          // no UTF-8 locale
};

// codeset: nl_langinfo(CODESET); term: $TERM.
CharacterSet ChooseCharacterSet(std::string_view codeset, std::string_view term);

// The character the terminal shows for a cell's character. Without box
// drawing a left block rounds to a whole cell (#) or to none.
char32_t ShownCharacter(char32_t ch, CharacterSet set);

// The character the terminal shows for a cell. Where the terminal has no
// colours, the cells of a filled shape show its colour by their density:
// a light colour as the full block, a dark one as the medium shade, whose
// cell at a right edge rounds to a whole cell or to none. Then
// ShownCharacter.
char32_t ShownCharacter(const Cell& cell, CharacterSet set, ColorDepth depth);

// What the terminal shows, to write only the cells that changed.
class ShownCells {
 public:
  struct Position {
    int column;
    int row;
    friend bool operator==(const Position&, const Position&) = default;
  };
  // The cells of grid's damaged rows that differ from what was shown (every
  // cell after a change of size or Forget), recording them as shown.
  std::vector<Position> Update(const CellGrid& grid);
  // The terminal's screen was lost (a resume): everything is written again.
  void Forget() { cells_.clear(); }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
};

// The display on the ncurses screen set up by the caller.
class CursesDisplay final : public Display {
 public:
  CursesDisplay(ColorDepth depth, CharacterSet set) : depth_(depth), set_(set) {}
  void Show(const CellGrid& grid, const DisplayState& state) override;
  void Beep() override;
  // After a suspension: draws everything again at the next Show.
  void Redraw();

 private:
  void Write(const CellGrid& grid, int column, int row);
  ColorDepth depth_;
  CharacterSet set_;
  ShownCells shown_;
  bool busyShown_ = false;
  // The look of the cell written last: its colours and underline, and what
  // ncurses was given for them.
  bool hasLastLook_ = false;
  Cell last_;
  unsigned long lastAttributes_ = 0;
  int lastPair_ = 0;
};

}  // namespace platform::terminal
