// What the menu parts of the library share: the menu objects behind the
// handles, item texts taken apart, and the layout and drawing of menu bars,
// popups and the system-menu box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/look.h"
#include "platform/menu.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace platform::internal {

struct MenuItem {
  std::string text;  // Windows-1252, "&" mnemonic, tab before the key text
  UINT id = 0;
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  HMENU popup;
};

struct MenuObject {
  bool isPopup = false;
  std::vector<MenuItem> items;
};

MenuObject* FindMenu(HMENU menu);

inline bool IsSeparator(const MenuItem& item) { return (item.flags & MF_SEPARATOR) != 0; }
inline bool IsGrayed(const MenuItem& item) { return (item.flags & MF_GRAYED) != 0; }
// The highlight may rest on it: no separator and no inactive label.
inline bool IsSelectable(const MenuItem& item) {
  return !IsSeparator(item) && ((item.flags & MF_DISABLED) == 0 || IsGrayed(item));
}
// Choosing it does something.
inline bool IsChoosable(const MenuItem& item) {
  return !IsSeparator(item) && (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
}

// An item's text as it shows: the label without its "&" marks, the index of
// the mnemonic in it (-1 for none), and the key text after the tab.
struct ItemText {
  std::string label;
  int mnemonic = -1;
  std::string key;
};
ItemText SplitItemText(std::string_view text);
// The mnemonic character of an item in lower case (AnsiLowerChar), or 0.
unsigned char MnemonicOf(const MenuItem& item);

// Where a window's own menu parts lie on the screen.
inline constexpr int kSystemPosition = -1;  // the system-menu box among the bar's positions
inline constexpr int kNoPosition = -2;
struct BarLayout {
  RECT bar;                 // the menu row; empty without a menu bar
  std::vector<RECT> items;  // one per bar item; empty for an item past the row's end
  RECT systemBox;           // the system-menu box in the caption; empty when none
};
BarLayout LayOutBar(HWND window);
BarLayout LayOutBar(HWND window, const FrameInfo& frame);
bool HasSystemBox(const FrameInfo& frame);

// An item as the look shows it.
MenuItemFace FaceOf(const MenuItem& item);
std::vector<MenuItemFace> FacesOf(const MenuObject& menu);

// Popups, as the look lays them out: the size in pixels, the item row under
// a screen point of a popup drawn in frame (or -1), an item's row.
POINT PopupSize(const MenuObject& menu);
int PopupItemAt(const MenuObject& menu, const RECT& frame, POINT point);
RECT PopupItemRect(const MenuObject& menu, const RECT& frame, int index);
// A rectangle of the given size moved as far up and left as it must go to
// lie on the screen, and never off its top or left edge.
RECT KeepOnScreen(RECT rect);

// Drawing. highlight: an item index (a bar position for the bar), or -1.
void PaintBar(Surface& surface, HWND window, const FrameInfo& frame, const Region& clip, int highlight);
void PaintPopup(Surface& surface, const MenuObject& menu, const RECT& frame, int highlight,
                const Region& clip);

// Where a minimized window's icon shows; empty for any other window.
RECT IconRect(HWND window);

// The system menu of a window, made when first asked for; null for a window
// without a system-menu box. Its item states follow the window's state.
HMENU SystemMenuOf(HWND window);
void UpdateSystemMenu(HWND window, HMENU menu);

}  // namespace platform::internal
