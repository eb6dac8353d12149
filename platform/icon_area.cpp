// Minimized windows at the bottom of the screen: each shows as its class's
// icon and its caption, in the order the windows were minimized. A click
// activates one and opens its system menu, a double click restores it (and
// so does Enter, through the window's default handling).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/menu_internal.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform::internal {
namespace {

// The most of a caption that an icon shows.
constexpr std::size_t kCaptionCells = 14;

struct Slot {
  HWND window;
  std::string caption;
  bool active = false;
  friend bool operator==(const Slot&, const Slot&) = default;
};

struct IconArea {
  std::vector<HWND> order;  // minimized windows, in the order they went
  std::vector<Slot> shown;  // what each slot showed at the last update
};

IconArea& Area() {
  static IconArea area;
  return area;
}

bool IsIcon(HWND window) {
  return IsWindow(window) && IsIconic(window) && IsWindowVisible(window) &&
         (GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0;
}

RECT SlotRect(std::size_t index) {
  return CurrentLook().IconSlotRect(static_cast<int>(index), GetSystemMetrics(SM_CXSCREEN),
                                    GetSystemMetrics(SM_CYSCREEN));
}

// Read without asking the window, since this runs while the screen is drawn.
std::string CaptionOf(HWND window) {
  FrameInfo frame;
  if (!GetFrameInfo(window, &frame)) return std::string();
  std::string caption = frame.caption;
  if (caption.size() > kCaptionCells) caption.resize(kCaptionCells);
  return caption;
}

}  // namespace

void UpdateIcons() {
  IconArea& area = Area();
  std::erase_if(area.order, [](HWND window) { return !IsIcon(window); });
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (IsIcon(h) && std::find(area.order.begin(), area.order.end(), h) == area.order.end()) {
      area.order.push_back(h);
    }
  }
  std::vector<Slot> now;
  for (HWND window : area.order) now.push_back(Slot{window, CaptionOf(window), GetActiveWindow() == window});
  // A slot whose look changed draws again, with the desktop below it.
  for (std::size_t i = 0; i < std::max(now.size(), area.shown.size()); ++i) {
    if (i >= now.size() || i >= area.shown.size() || !(now[i] == area.shown[i]))
      ExposeScreenArea(SlotRect(i));
  }
  area.shown = std::move(now);
}

void PaintIcons(Surface& surface, const Region& desktop) {
  const IconArea& area = Area();
  for (std::size_t i = 0; i < area.shown.size(); ++i) {
    const Slot& slot = area.shown[i];
    WNDCLASS windowClass;
    const PictureTemplate* picture = nullptr;
    if (GetClassInfo(nullptr, GetClassNameOf(slot.window).c_str(), &windowClass)) {
      picture = GetIconPicture(windowClass.hIcon);
    }
    CurrentLook().PaintIconSlot(surface, SlotRect(i), picture, slot.caption, slot.active, desktop);
  }
}

RECT IconRect(HWND window) {
  const IconArea& area = Area();
  for (std::size_t i = 0; i < area.shown.size(); ++i) {
    if (area.shown[i].window == window) return SlotRect(i);
  }
  return RECT{};
}

bool PressOnIcon(POINT point) {
  IconArea& area = Area();
  for (std::size_t i = 0; i < area.shown.size(); ++i) {
    if (!PtInRect(SlotRect(i), point)) continue;
    const HWND window = area.shown[i].window;
    if (!IsWindow(window)) return false;
    if (!IsWindowEnabled(window)) {
      MessageBeep(0);
      return true;
    }
    SetActiveWindow(window);
    if (PressWasDoubleClick()) {
      // The second press of a double click whose first one opened no menu.
      PostMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    } else {
      // The icon stands for the system-menu box: the press opens the menu,
      // from the window's own default handling once this input is through.
      PostMessage(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKEPOINTLPARAM(point.x, point.y));
    }
    return true;
  }
  return false;
}

}  // namespace platform::internal
