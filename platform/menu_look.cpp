// How menus look on the cell grid: the bar's items in the menu row, the
// system-menu box at the caption's left, and popups as framed boxes of one
// row per item with the key texts at the right.
#include <algorithm>
#include <string>

#include "platform/gdi.h"
#include "platform/menu_internal.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform::internal {
namespace {

constexpr std::string_view kSystemBoxText = "[-]";
constexpr int kSystemBoxCells = 3;
// A checked item's mark: the bullet of Windows-1252.
constexpr char kCheckMark = '\x95';

struct Ink {
  COLORREF text;
  COLORREF paper;
};

Ink ItemInk(bool highlighted, bool grayed) {
  if (highlighted) {
    return Ink{GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
  }
  return Ink{GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT), GetSysColor(COLOR_MENU)};
}

void Text(Surface& surface, int x, int y, std::string_view text, const Ink& ink, int underline,
          const Region& clip) {
  surface.DrawText(x, y, text, TextStyle{ink.text, true, ink.paper, underline}, clip);
}

int Cells(std::size_t characters) { return static_cast<int>(characters) * kCellWidth; }

}  // namespace

bool HasSystemBox(const FrameInfo& frame) {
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
    if (HasSystemBox(frame)) layout.systemBox = IconRect(window);
    return layout;
  }
  const Look& look = CurrentLook();
  if (HasSystemBox(frame)) {
    const RECT caption = look.CaptionRect(frame);
    if (caption.right - caption.left >= Cells(kSystemBoxCells)) {
      layout.systemBox =
          RECT{caption.left, caption.top, caption.left + Cells(kSystemBoxCells), caption.bottom};
    }
  }
  if (!frame.hasMenu) return layout;
  layout.bar = look.MenuBarRect(frame);
  const MenuObject* menu = FindMenu(WindowMenu(window));
  if (menu == nullptr) return layout;
  // Each item is its label with a space on either side; an item that does
  // not fit the row whole is left out, and so is everything after it.
  int x = layout.bar.left;
  bool full = false;
  for (const MenuItem& item : menu->items) {
    if (IsSeparator(item) || full) {
      layout.items.push_back(RECT{});
      continue;
    }
    const int width = Cells(SplitItemText(item.text).label.size() + 2);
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
  const BarLayout layout = LayOutBar(window, frame);
  if (!IsRectEmpty(layout.systemBox)) {
    const Ink ink =
        highlight == kSystemPosition ? Ink{GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)}
        : frame.active               ? Ink{GetSysColor(COLOR_CAPTIONTEXT), GetSysColor(COLOR_ACTIVECAPTION)}
                       : Ink{GetSysColor(COLOR_INACTIVECAPTIONTEXT), GetSysColor(COLOR_INACTIVECAPTION)};
    Text(surface, layout.systemBox.left, layout.systemBox.top, kSystemBoxText, ink, -1, clip);
  }
  if (IsRectEmpty(layout.bar)) return;
  surface.FillRect(layout.bar, GetSysColor(COLOR_MENU), clip);
  const MenuObject* menu = FindMenu(WindowMenu(window));
  if (menu == nullptr) return;
  for (std::size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
    const RECT& r = layout.items[i];
    if (IsRectEmpty(r)) continue;
    const MenuItem& item = menu->items[i];
    const ItemText text = SplitItemText(item.text);
    const Ink ink = ItemInk(static_cast<int>(i) == highlight, IsGrayed(item));
    Text(surface, r.left, r.top, " " + text.label + " ", ink, text.mnemonic >= 0 ? text.mnemonic + 1 : -1,
         clip);
  }
}

POINT PopupSize(const MenuObject& menu) {
  std::size_t label = 0;
  std::size_t key = 0;
  for (const MenuItem& item : menu.items) {
    if (IsSeparator(item)) continue;
    const ItemText text = SplitItemText(item.text);
    label = std::max(label, text.label.size());
    // A popup item shows an arrow where the key text would be.
    key = std::max(key, (item.flags & MF_POPUP) != 0 ? std::size_t{1} : text.key.size());
  }
  // Inside the frame: the check mark's cell, the label, two cells before
  // the key text, and a cell after it.
  const std::size_t inner = std::max<std::size_t>(1 + label + (key > 0 ? 2 + key : 0) + 1, 4);
  return POINT{Cells(inner + 2), static_cast<int>(menu.items.size() + 2) * kCellHeight};
}

RECT PopupItemRect(const RECT& frame, int index) {
  const int top = frame.top + (index + 1) * kCellHeight;
  return RECT{frame.left + kCellWidth, top, frame.right - kCellWidth, top + kCellHeight};
}

int PopupItemAt(const MenuObject& menu, const RECT& frame, POINT point) {
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    if (PtInRect(PopupItemRect(frame, static_cast<int>(i)), point)) return static_cast<int>(i);
  }
  return -1;
}

RECT KeepOnScreen(RECT rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int left = std::max(0, std::min(rect.left, GetSystemMetrics(SM_CXSCREEN) - width));
  const int top = std::max(0, std::min(rect.top, GetSystemMetrics(SM_CYSCREEN) - height));
  return RECT{left, top, left + width, top + height};
}

void PaintPopup(Surface& surface, const MenuObject& menu, const RECT& frame, int highlight,
                const Region& clip) {
  const COLORREF line = GetSysColor(COLOR_MENUTEXT);
  const COLORREF paper = GetSysColor(COLOR_MENU);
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

  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    const RECT row = PopupItemRect(frame, static_cast<int>(i));
    if (IsSeparator(item)) {
      for (int x = row.left; x < row.right; x += kCellWidth) {
        surface.DrawSymbol(x, row.top, Symbol::kHorizontal, line, paper, clip);
      }
      continue;
    }
    const Ink ink = ItemInk(static_cast<int>(i) == highlight, IsGrayed(item));
    surface.FillRect(row, ink.paper, clip);
    const ItemText text = SplitItemText(item.text);
    if ((item.flags & MF_CHECKED) != 0)
      Text(surface, row.left, row.top, std::string(1, kCheckMark), ink, -1, clip);
    Text(surface, row.left + kCellWidth, row.top, text.label, ink, text.mnemonic, clip);
    if ((item.flags & MF_POPUP) != 0) {
      surface.DrawSymbol(row.right - 2 * kCellWidth, row.top, Symbol::kArrowRight, ink.text, ink.paper, clip);
    } else if (!text.key.empty()) {
      Text(surface, row.right - Cells(text.key.size() + 1), row.top, text.key, ink, -1, clip);
    }
  }
}

}  // namespace platform::internal
