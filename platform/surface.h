// What the window model draws on. Drawing is in pixels; the cell look and
// the text front ends put it on a grid of character cells of 8 x 16 pixels,
// a front end of pixels brings a surface of its own (see front_end.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/region.h"
#include "platform/types.h"

namespace platform {

inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// Pieces of frames, scroll bars and controls that a look draws as one symbol.
enum class Symbol : uint8_t {
  kHorizontal, kVertical,
  kTopLeft, kTopRight, kBottomLeft, kBottomRight,
  kDoubleHorizontal, kDoubleVertical,
  kDoubleTopLeft, kDoubleTopRight, kDoubleBottomLeft, kDoubleBottomRight,
  kArrowUp, kArrowDown, kArrowLeft, kArrowRight,
  kTrack, kThumb, kFullBlock,
};

// The fonts text is drawn in: the system font of captions, menus and the
// device contexts' default, the system's fixed-pitch font, and the font of
// the dialogs and their controls. A surface of cells shows them all alike.
enum class TextFont : uint8_t { kSystem, kFixed, kDialog };

struct TextStyle {
  COLORREF foreground = 0;
  bool opaque = false;       // fill behind the text with background
  COLORREF background = 0;
  int underlineIndex = -1;   // the character shown as a mnemonic, or -1
  TextFont font = TextFont::kSystem;
};

class Surface {
 public:
  virtual ~Surface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Everything is clipped to the region, in surface pixels.
  virtual void FillRect(const RECT& rect, COLORREF color, const Region& clip) = 0;
  // A filled shape's inside (GDI's Rectangle): unlike FillRect, its right
  // edge shows to an eighth of a cell, so that a length drawn in pixels
  // keeps its precision on a grid of cells.
  virtual void FillShape(const RECT& rect, COLORREF color, const Region& clip) = 0;
  // A filled shape's outline of one pixel along its edges (GDI's Rectangle
  // with a pen). A surface of cells has no room for it and draws none.
  virtual void FrameShape(const RECT& rect, COLORREF color, const Region& clip) {
    (void)rect, (void)color, (void)clip;
  }
  // Windows-1252 text whose first character's cell starts at (x, y) (on a
  // surface of pixels: the top left of the text's line).
  // Without an opaque background an underscore over another character
  // underlines that character instead of replacing it: a cell holds one
  // character, and so text with a line of underscores drawn over it stays
  // readable, as it does on a screen of pixels.
  virtual void DrawText(int x, int y, std::string_view ansi, const TextStyle& style,
                        const Region& clip) = 0;
  // A symbol in the box of one cell (kCellWidth x kCellHeight) at (x, y).
  virtual void DrawSymbol(int x, int y, Symbol symbol, COLORREF foreground,
                          COLORREF background, const Region& clip) = 0;
};

// A surface that passes everything on to another and notes the bounds of
// what was drawn since it was last asked: the window model draws on a front
// end's pixels through it and tells the front end what to show again.
class DamageTrackingSurface final : public Surface {
 public:
  explicit DamageTrackingSurface(Surface& target) : target_(target) {}
  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  void FillRect(const RECT& rect, COLORREF color, const Region& clip) override;
  void FillShape(const RECT& rect, COLORREF color, const Region& clip) override;
  void FrameShape(const RECT& rect, COLORREF color, const Region& clip) override;
  void DrawText(int x, int y, std::string_view ansi, const TextStyle& style,
                const Region& clip) override;
  void DrawSymbol(int x, int y, Symbol symbol, COLORREF foreground, COLORREF background,
                  const Region& clip) override;
  // Marks an area as changed without drawing (the whole screen after a resize).
  void Damage(const RECT& area);
  // The bounds of everything drawn since the last call, clipped to the
  // surface; empty when nothing was.
  RECT TakeDamage();

 private:
  // Draws can spill past the rectangle they name (text runs on to its
  // end), so the damage of a draw is its clip's bounds, cut to the area.
  void Note(const RECT& area, const Region& clip);
  Surface& target_;
  RECT damage_{};
};

struct Cell {
  char32_t ch = U' ';
  COLORREF foreground = 0;
  COLORREF background = 0;
  bool underline = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The screen as cells, with the rows changed since the front end last
// showed them.
class CellGrid {
 public:
  CellGrid(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  void Resize(int columns, int rows);

  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  // Inline: every drawing call of a paint ends here, once per cell.
  void Put(int column, int row, const Cell& cell) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    Cell& target = cells_[Index(column, row)];
    if (target == cell) return;
    target = cell;
    damaged_[static_cast<std::size_t>(row)] = true;
  }

  // The cells first .. last of row, all set to cell.
  void PutRun(int row, int first, int last, const Cell& cell) {
    if (row < 0 || row >= rows_) return;
    first = first < 0 ? 0 : first;
    last = last >= columns_ ? columns_ - 1 : last;
    if (first > last) return;
    // The cell's fields, held apart, stay in registers through the loop; a
    // copy of the whole cell per column was a stall per cell.
    const char32_t ch = cell.ch;
    const COLORREF foreground = cell.foreground;
    const COLORREF background = cell.background;
    const bool underline = cell.underline;
    bool changed = false;
    for (Cell* target = &cells_[Index(0, row)] + first, *end = target + (last - first + 1); target < end; ++target) {
      if (target->ch == ch && target->foreground == foreground && target->background == background &&
          target->underline == underline) {
        continue;
      }
      target->ch = ch;
      target->foreground = foreground;
      target->background = background;
      target->underline = underline;
      changed = true;
    }
    if (changed) damaged_[static_cast<std::size_t>(row)] = true;
  }

  bool RowDamaged(int row) const { return damaged_[row]; }
  void ClearDamage();

  // A row's characters as UTF-8, trailing spaces kept.
  std::string RowText(int row) const;

 private:
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * columns_ + column;
  }
  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  std::vector<bool> damaged_;
};

// The characters of a filled shape's cells: the full block, and the left
// blocks of one to seven eighths of a cell (▏ ▎ ▍ ▌ ▋ ▊ ▉).
inline constexpr char32_t kFullBlockCharacter = U'\u2588';
// eighths 1 .. 8; 8 is the full block.
char32_t LeftBlock(int eighths);
// The eighths of its cell that a shape's character covers from the left:
// 8 for the full block, 1 .. 7 for a left block, 0 for any other character.
int BlockEighths(char32_t ch);

// A surface on a cell grid. A cell belongs to a rectangle or a clip region
// when its centre does; a character drawn at a pixel position lands in the
// cell that contains that position. A filled shape covers the cells of its
// rows by the same rule; its left edge goes to the nearest cell boundary,
// and a right edge inside a cell gives that cell the left block of the
// shape's colour over the cell's own background.
class CellSurface : public Surface {
 public:
  explicit CellSurface(CellGrid& grid) : grid_(grid) {}
  int Width() const override { return grid_.Columns() * kCellWidth; }
  int Height() const override { return grid_.Rows() * kCellHeight; }
  void FillRect(const RECT& rect, COLORREF color, const Region& clip) override;
  void FillShape(const RECT& rect, COLORREF color, const Region& clip) override;
  void DrawText(int x, int y, std::string_view ansi, const TextStyle& style,
                const Region& clip) override;
  void DrawSymbol(int x, int y, Symbol symbol, COLORREF foreground, COLORREF background,
                  const Region& clip) override;

 private:
  bool Visible(int column, int row, const Region& clip) const;
  CellGrid& grid_;
};

}  // namespace platform
