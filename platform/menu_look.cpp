// Where a window's menu parts lie and how they are drawn, through the look:
// the bar's items in the menu row from the left, an item that does not fit
// left out with everything after it, the system-menu box at the caption's
// left, and popups of one row per item.
#include <algorithm>
#include <string>

#include "platform/gdi.h"
#include "platform/menu_internal.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform::internal {

// MF_DISABLED alone is not passed on: a label that is disabled but not grayed gets the same face
// as an ordinary item.
MenuItemFace FaceOf(const MenuItem& item) {
  MenuItemFace face;
  const ItemText text = SplitItemText(item.text);
  face.label = text.label;
  face.mnemonic = text.mnemonic;
  face.key = text.key;
  face.separator = IsSeparator(item);
  face.grayed = IsGrayed(item);
  face.checked = (item.flags & MF_CHECKED) != 0;
  face.popup = (item.flags & MF_POPUP) != 0;
  return face;
}

// Faces keep the order and count of the items, separators included, so an index into one is an
// index into the other.
std::vector<MenuItemFace> FacesOf(const MenuObject& menu) {
  std::vector<MenuItemFace> faces;
  faces.reserve(menu.items.size());
  for (const MenuItem& item : menu.items) faces.push_back(FaceOf(item));
  return faces;
}

bool HasSystemBox(const FrameInfo& frame) {
  // WS_CAPTION is made of two style bits, so it is compared whole; a window with only a border has
  // one of them and gets no box.
  return (frame.style & (WS_CHILD | WS_POPUP)) == 0 && (frame.style & WS_SYSMENU) != 0 &&
         (frame.style & WS_CAPTION) == WS_CAPTION;
}

BarLayout LayOutBar(HWND window) {
  FrameInfo frame;
  if (!GetFrameInfo(window, &frame)) return BarLayout{};
  return LayOutBar(window, frame);
}

BarLayout LayOutBar(HWND window, const FrameInfo& frame) {
  BarLayout layout;
  // A minimized window has only its icon, which stands for the box.
  if (IsIconic(window)) {
    // The bar and its items stay empty here, which leaves the system position as the only place
    // for the highlight on an icon.
    if (HasSystemBox(frame)) layout.systemBox = IconRect(window);
    return layout;
  }
  const Look& look = CurrentLook();
  if (HasSystemBox(frame)) layout.systemBox = look.SystemBoxRect(look.CaptionRect(frame));
  if (!frame.hasMenu) return layout;
  layout.bar = look.MenuBarRect(frame);
  const MenuObject* menu = FindMenu(WindowMenu(window));
  if (menu == nullptr) return layout;
  int x = layout.bar.left;
  bool full = false;
  for (const MenuItem& item : menu->items) {
    if (IsSeparator(item) || full) {
      // The empty rectangle holds the item's place, so that positions in the layout stay positions
      // in the menu.
      layout.items.push_back(RECT{});
      continue;
    }
    const int width = look.MenuBarItemWidth(FaceOf(item));
    // An item may end exactly at the right edge. In a row from 0 to 100, widths 40, 50, 30 and 5
    // give 0-40 and 40-90; the third would end at 120, so it and the fourth stay empty, though the
    // fourth alone would fit.
    if (x + width > layout.bar.right) {
      full = true;
      layout.items.push_back(RECT{});
      continue;
    }
    layout.items.push_back(RECT{x, layout.bar.top, x + width, layout.bar.bottom});
    x += width;
  }
  return layout;
}

void PaintBar(Surface& surface, HWND window, const FrameInfo& frame, const Region& clip, int highlight) {
  const Look& look = CurrentLook();
  const BarLayout layout = LayOutBar(window, frame);
  if (!IsRectEmpty(layout.systemBox)) {
    // For the bar, -1 is kSystemPosition and lights the box; kNoPosition (-2) matches neither the
    // box nor an item.
    look.PaintSystemBox(surface, layout.systemBox, highlight == kSystemPosition, frame.active, clip);
  }
  if (IsRectEmpty(layout.bar)) return;
  look.PaintMenuBar(surface, layout.bar, clip);
  const MenuObject* menu = FindMenu(WindowMenu(window));
  if (menu == nullptr) return;
  for (std::size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
    const RECT& r = layout.items[i];
    if (IsRectEmpty(r)) continue;
    look.PaintMenuBarItem(surface, r, FaceOf(menu->items[i]), static_cast<int>(i) == highlight, clip);
  }
}

POINT PopupSize(const MenuObject& menu) { return CurrentLook().PopupSize(FacesOf(menu)); }

RECT PopupItemRect(const MenuObject& menu, const RECT& frame, int index) {
  return CurrentLook().PopupItemRect(FacesOf(menu), frame, index);
}

int PopupItemAt(const MenuObject& menu, const RECT& frame, POINT point) {
  const std::vector<MenuItemFace> faces = FacesOf(menu);
  const Look& look = CurrentLook();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // Separator rows are found too, so callers must check the item before choosing it.
    if (PtInRect(look.PopupItemRect(faces, frame, static_cast<int>(i)), point)) return static_cast<int>(i);
  }
  return -1;
}

RECT KeepOnScreen(RECT rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // The outer max wins for a popup wider than the screen. On a 640 pixel screen, 600-700 moves to
  // 540-640, while a width of 700 starts at 0 and runs off the right.
  const int left = std::max(0, std::min(rect.left, GetSystemMetrics(SM_CXSCREEN) - width));
  const int top = std::max(0, std::min(rect.top, GetSystemMetrics(SM_CYSCREEN) - height));
  return RECT{left, top, left + width, top + height};
}

void PaintPopup(Surface& surface, const MenuObject& menu, const RECT& frame, int highlight,
                const Region& clip) {
  CurrentLook().PaintPopup(surface, FacesOf(menu), frame, highlight, clip);
}

}  // namespace platform::internal
