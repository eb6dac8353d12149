// How menus look on the cell grid: the bar's items in the menu row with a
// space on either side, the system-menu box "[-]" at the caption's left,
// and popups as framed boxes of one row per item with the key texts at the
// right.
#include <algorithm>
#include <string>

#include "platform/cell_controls_look.h"
#include "platform/gdi.h"

namespace platform {
namespace {

// Measures and paints menus in whole cells, with no state kept between calls: which item is
// highlighted comes in as an argument. Sizing and painting must agree cell for cell, so a popup's
// frame should have the size CellPopupSize gives, and PaintCellPopup then finds its rows through
// CellPopupItemRect. ItemInk picks an item's pair of colours, and Text hands them to the surface
// as opaque text. A change to the spacing in a measuring function needs the same change in its
// painter.
constexpr std::string_view kSystemBoxText = "[-]";
constexpr int kSystemBoxCells = 3;
// A checked item's mark: the bullet of Windows-1252.
constexpr char kCheckMark = '\x95';

struct Ink {
  COLORREF text;
  COLORREF paper;
};

// A grayed item keeps its gray text under the highlight, so there the paper alone shows where the
// highlight is.
Ink ItemInk(bool highlighted, bool grayed) {
  if (highlighted) {
    return Ink{GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
  }
  return Ink{GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT), GetSysColor(COLOR_MENU)};
}

// The text is opaque and brings its own paper, which is why the bar items and the system box need
// no fill first. underline is an index into text, and -1 underlines nothing.
void Text(Surface& surface, int x, int y, std::string_view text, const Ink& ink, int underline,
          const Region& clip) {
  surface.DrawText(x, y, text, TextStyle{ink.text, true, ink.paper, underline}, clip);
}

int Cells(std::size_t characters) { return static_cast<int>(characters) * kCellWidth; }

}  // namespace

// The 2 stands for the spaces that PaintCellMenuBarItem puts around the label: "File" takes 6
// cells.
int CellMenuBarItemWidth(const MenuItemFace& item) { return Cells(item.label.size() + 2); }

// A caption narrower than three cells gets an empty rectangle instead of a box cut short.
RECT CellSystemBoxRect(const RECT& caption) {
  if (caption.right - caption.left < Cells(kSystemBoxCells)) return RECT{};
  return RECT{caption.left, caption.top, caption.left + Cells(kSystemBoxCells), caption.bottom};
}

void PaintCellSystemBox(Surface& surface, const RECT& box, bool highlighted, bool active, const Region& clip) {
  const Ink ink = highlighted ? Ink{GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)}
                  : active    ? Ink{GetSysColor(COLOR_CAPTIONTEXT), GetSysColor(COLOR_ACTIVECAPTION)}
                              : Ink{GetSysColor(COLOR_INACTIVECAPTIONTEXT), GetSysColor(COLOR_INACTIVECAPTION)};
  Text(surface, box.left, box.top, kSystemBoxText, ink, -1, clip);
}

void PaintCellMenuBarItem(Surface& surface, const RECT& rect, const MenuItemFace& item, bool highlighted,
                          const Region& clip) {
  const Ink ink = ItemInk(highlighted, item.grayed);
  // The leading space moves the label by one, so mnemonic 0 of "File" underlines index 1 of " File
  // ". A negative mnemonic becomes -1.
  Text(surface, rect.left, rect.top, " " + item.label + " ", ink, item.mnemonic >= 0 ? item.mnemonic + 1 : -1,
       clip);
}

// Separators add nothing to the width but still take a row in the height.
POINT CellPopupSize(const std::vector<MenuItemFace>& items) {
  std::size_t label = 0;
  std::size_t key = 0;
  for (const MenuItemFace& item : items) {
    if (item.separator) continue;
    label = std::max(label, item.label.size());
    // A popup item shows an arrow where the key text would be.
    key = std::max(key, item.popup ? std::size_t{1} : item.key.size());
  }
  // Inside the frame: the check mark's cell, the label, two cells before
  // the key text, and a cell after it.
  const std::size_t inner = std::max<std::size_t>(1 + label + (key > 0 ? 2 + key : 0) + 1, 4);
  // The added 2 is the frame on both sides. A longest label of 4 and a longest key of 6 give 1 + 4
  // + 2 + 6 + 1 = 14 inside, so 16 cells across. An empty list still gives 6 cells by 2 rows.
  return POINT{Cells(inner + 2), static_cast<int>(items.size() + 2) * kCellHeight};
}

// The frame's top line takes the first row, so item 0 lies one cell below frame.top. The index is
// not checked against the number of items.
RECT CellPopupItemRect(const RECT& frame, int index) {
  const int top = frame.top + (index + 1) * kCellHeight;
  return RECT{frame.left + kCellWidth, top, frame.right - kCellWidth, top + kCellHeight};
}

void PaintCellPopup(Surface& surface, const std::vector<MenuItemFace>& items, const RECT& frame,
                    int highlight, const Region& clip) {
  const COLORREF line = GetSysColor(COLOR_MENUTEXT);
  const COLORREF paper = GetSysColor(COLOR_MENU);
  // These are the left edge of the frame's last column and the top edge of its last row, where the
  // far lines are drawn.
  const int right = frame.right - kCellWidth;
  const int bottom = frame.bottom - kCellHeight;
  for (int x = frame.left + kCellWidth; x < right; x += kCellWidth) {
    surface.DrawSymbol(x, frame.top, Symbol::kHorizontal, line, paper, clip);
    surface.DrawSymbol(x, bottom, Symbol::kHorizontal, line, paper, clip);
  }
  for (int y = frame.top + kCellHeight; y < bottom; y += kCellHeight) {
    surface.DrawSymbol(frame.left, y, Symbol::kVertical, line, paper, clip);
    surface.DrawSymbol(right, y, Symbol::kVertical, line, paper, clip);
  }
  surface.DrawSymbol(frame.left, frame.top, Symbol::kTopLeft, line, paper, clip);
  surface.DrawSymbol(right, frame.top, Symbol::kTopRight, line, paper, clip);
  surface.DrawSymbol(frame.left, bottom, Symbol::kBottomLeft, line, paper, clip);
  surface.DrawSymbol(right, bottom, Symbol::kBottomRight, line, paper, clip);

  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItemFace& item = items[i];
    const RECT row = CellPopupItemRect(frame, static_cast<int>(i));
    // A separator leaves the loop before ItemInk, so it never shows the highlight.
    if (item.separator) {
      for (int x = row.left; x < row.right; x += kCellWidth) {
        surface.DrawSymbol(x, row.top, Symbol::kHorizontal, line, paper, clip);
      }
      continue;
    }
    // A highlight that equals no index, such as -1, leaves the whole popup plain.
    const Ink ink = ItemInk(static_cast<int>(i) == highlight, item.grayed);
    // The texts cover just their own cells; without this fill the gaps between them would keep
    // what was there before.
    surface.FillRect(row, ink.paper, clip);
    if (item.checked) Text(surface, row.left, row.top, std::string(1, kCheckMark), ink, -1, clip);
    Text(surface, row.left + kCellWidth, row.top, item.label, ink, item.mnemonic, clip);
    if (item.popup) {
      // The arrow stands where a one-character key text would, with a blank cell after it. It
      // takes precedence over a key text, as in CellPopupSize.
      surface.DrawSymbol(row.right - 2 * kCellWidth, row.top, Symbol::kArrowRight, ink.text, ink.paper, clip);
    } else if (!item.key.empty()) {
      // Key texts end in the same column, one cell before the frame: a key of 6 starts 7 cells
      // left of row.right.
      Text(surface, row.right - Cells(item.key.size() + 1), row.top, item.key, ink, -1, clip);
    }
  }
}

}  // namespace platform
