// How the cell look draws the standard controls. A control's rectangle
// covers the cells whose centres lie inside it; a control one row high draws
// in that one row.
#pragma once

#include <string>
#include <vector>

#include "platform/look.h"

namespace platform {

void PaintCellButton(Surface& surface, const RECT& rect, const ButtonFace& face,
                     const ControlColors& colors, const Region& clip);
void PaintCellStatic(Surface& surface, const RECT& rect, const StaticFace& face,
                     const ControlColors& colors, const Region& clip);
void PaintCellEdit(Surface& surface, const RECT& rect, const EditFace& face,
                   const ControlColors& colors, const Region& clip);
void PaintCellListRow(Surface& surface, const RECT& rect, const ListRowFace& face,
                      const ControlColors& colors, const Region& clip);

// The cells of a rectangle (screen pixels) along one axis: those whose
// centres lie inside it.
struct CellSpan {
  int first = 0;
  int count = 0;
  int Last() const { return first + count - 1; }
};
CellSpan CoveredColumns(const RECT& rect);
CellSpan CoveredRows(const RECT& rect);
// The row a control draws its text in: the middle one of the rows it
// covers, the upper one of two.
int TextRowOf(const RECT& rect);

// An edit field's room in cells; the caret's screen point before a visible
// index; the visible index of the cell at a screen point.
int CellEditColumns(const RECT& rect);
POINT CellEditCaretPoint(const RECT& rect, int visibleIndex);
int CellEditIndexAt(const RECT& rect, POINT point);

// The cell look's Look::FitDialogTexts: the fewest cells in which each
// control's text shows whole (a label on one row, with a blank after it
// when it must grow; a push button in its narrowest brackets; a check box
// or radio button after its mark; a group box's text between its corners),
// and the columns moved to give them.
int CellFitDialogTexts(std::vector<DialogItemRoom>& items, int clientWidth);

// The cell look's icons of minimized windows (cell_look_icons.cpp).
RECT CellIconSlotRect(int index, int screenWidth, int screenHeight);
void PaintCellIconSlot(Surface& surface, const RECT& slot, const PictureTemplate* picture,
                       const std::string& caption, bool active, const Region& clip);

// The cell look's menus (cell_look_menu.cpp).
int CellMenuBarItemWidth(const MenuItemFace& item);
RECT CellSystemBoxRect(const RECT& caption);
void PaintCellSystemBox(Surface& surface, const RECT& box, bool highlighted, bool active, const Region& clip);
void PaintCellMenuBarItem(Surface& surface, const RECT& rect, const MenuItemFace& item, bool highlighted,
                          const Region& clip);
POINT CellPopupSize(const std::vector<MenuItemFace>& items);
RECT CellPopupItemRect(const RECT& frame, int index);
void PaintCellPopup(Surface& surface, const std::vector<MenuItemFace>& items, const RECT& frame,
                    int highlight, const Region& clip);

// A text with its "&" marks taken out, and the index of the mnemonic
// character in the result (-1 when none).
struct MnemonicText {
  std::string text;
  int mnemonic = -1;
};
MnemonicText StripMnemonic(const std::string& text);

}  // namespace platform
