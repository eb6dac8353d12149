// Where windows stand: their rectangles on the screen, what of them can be
// seen, showing and hiding, maximizing and minimizing, moving, coordinates
// and window texts.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {

// A child's rect is relative to its parent's client area, so this and ClientScreenRect call each
// other up the parent chain until a top-level window, whose rect is already in screen coordinates.
// A child at left 2 in a parent whose client area starts at 10 comes out at 12.
RECT ScreenRect(const Window& w) {
  if (!IsChildWindow(w)) return w.rect;
  const RECT parentClient = ClientScreenRect(w.parent);
  return OffsetRectBy(w.rect, parentClient.left, parentClient.top);
}

namespace {

// The frame without its caption's text, which no measure of it needs.
FrameInfo FrameShape(HWND handle, const Window& w) {
  FrameInfo frame;
  frame.style = w.style;
  frame.window = ScreenRect(w);
  frame.active = handle == Sys().active;
  frame.enabled = (w.style & WS_DISABLED) == 0;
  frame.maximized = w.maximized;
  frame.hasMenu = !IsChildWindow(w) && static_cast<bool>(w.menu);
  frame.vertical = w.vertical;
  frame.horizontal = w.horizontal;
  return frame;
}

}  // namespace

FrameInfo FrameOf(HWND handle, const Window& w) {
  FrameInfo frame = FrameShape(handle, w);
  frame.caption = w.text;
  return frame;
}

// Asked several times for each row a list box takes and for each paint, so
// it copies no caption.
RECT ClientScreenRect(HWND handle) {
  const Window* w = Find(handle);
  if (w == nullptr) return RECT{};
  return internal::CurrentLook().ClientRect(FrameShape(handle, *w));
}

// Shown, and every ancestor shown; a minimized window shows nothing.
bool IsShown(HWND handle) {
  // A window with WS_VISIBLE set still fails here when a window further up is hidden or minimized.
  // A stale handle, or a child whose parent can't be found, ends the loop and gives false.
  for (const Window* w = Find(handle); w != nullptr; w = IsChildWindow(*w) ? Find(w->parent) : nullptr) {
    if ((w->style & WS_VISIBLE) == 0 || w->minimized) return false;
    if (!IsChildWindow(*w)) return true;
  }
  return false;
}

// The part of the screen where a window can be seen: its rectangle cut to
// every ancestor's client area, less whatever lies above it.
Region VisibleWindowRegion(HWND handle) {
  if (!IsShown(handle)) return Region{};
  const Window* w = Find(handle);
  Region region(IntersectRects(ScreenRect(*w), ScreenRectangle()));
  HWND current = handle;
  while (true) {
    const Window* c = Find(current);
    const std::vector<HWND>& siblings = SiblingsOf(*c);
    // Siblings are listed topmost first, so those before current lie above it and the loop stops
    // at current itself. Each round then climbs one level, so that whatever covers the parent, or
    // the parent's parent, is taken away as well.
    for (HWND sibling : siblings) {
      if (sibling == current) break;
      if (IsShown(sibling)) region.Subtract(ScreenRect(*Find(sibling)));
    }
    if (!IsChildWindow(*c)) break;
    current = c->parent;
    region.Intersect(ClientScreenRect(current));
  }
  return region;
}

// Client drawing is cut to the client area and leaves the children alone.
Region VisibleClientRegion(HWND handle) {
  Region region = VisibleWindowRegion(handle);
  region.Intersect(ClientScreenRect(handle));
  const Window* w = Find(handle);
  if (w == nullptr) return region;
  for (HWND child : w->children) {
    if (IsShown(child)) region.Subtract(ScreenRect(*Find(child)));
  }
  return region;
}

// The size is cut first, so the upper limit given to std::clamp can't fall below 0. On a screen 80
// wide, a rect from 70 to 100 keeps its width of 30, its left is clamped to 50, and it ends at 80.
RECT FittedOnScreen(const RECT& rect) {
  const int width = std::min(rect.right - rect.left, ScreenWidth());
  const int height = std::min(rect.bottom - rect.top, ScreenHeight());
  const int left = std::clamp(rect.left, 0, ScreenWidth() - width);
  const int top = std::clamp(rect.top, 0, ScreenHeight() - height);
  return RECT{left, top, left + width, top + height};
}

// The message carries the client size, width in the low word and height in the high word. It runs
// the window's procedure before returning, so a caller must look up its Window pointer again
// before using it afterwards.
void SendSize(HWND handle) {
  const RECT client = ClientScreenRect(handle);
  SendMessage(handle, WM_SIZE, 0,
              MAKELPARAM(static_cast<uint32_t>(client.right - client.left),
                         static_cast<uint32_t>(client.bottom - client.top)));
}

}  // namespace window_model

using namespace window_model;

// ---- Showing, placing and naming ------------------------------------------

BOOL ShowWindow(HWND window, int command) {
  System& s = Sys();
  Window* w = Find(window);
  if (w == nullptr) return 0;
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool child = IsChildWindow(*w);
  // Taken before anything changes, since w->rect may be replaced below while the old area still
  // has to be exposed.
  const RECT before = ScreenRect(*w);
  const bool wasShown = IsShown(window);

  bool activate = false;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return 0;
      SendMessage(window, WM_SHOWWINDOW, 0, 0);
      // The procedure may have destroyed the window while handling WM_SHOWWINDOW, so the old
      // pointer can't be trusted.
      w = Find(window);
      if (w == nullptr) return 0;
      w->style &= ~WS_VISIBLE;
      // Expose passes over windows that are not shown, so with the style bit already cleared it
      // marks what lay behind this window and not the window itself.
      if (wasShown) Expose(before);
      if (s.focus && IsInside(s.focus, window)) SetFocus(child ? w->parent : HWND{});
      if (s.active == window) {
        HWND next = NextActivationCandidate(window);
        // Cleared first, so that SetActiveWindow finds no previous window to deactivate. With no
        // candidate, nothing stays active.
        s.active = nullptr;
        if (next) SetActiveWindow(next);
      }
      return wasVisible;
    case SW_SHOWMAXIMIZED:
      if (!child && !w->maximized) {
        if (!w->minimized) w->restoreRect = w->rect;
        w->maximized = true;
        w->rect = ScreenRectangle();
      }
      w->minimized = false;
      activate = true;
      break;
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: case SW_SHOWMINNOACTIVE:
      if (!child) {
        // The rect stays as it was: IsShown treats the minimized window as not shown, and its old
        // area is exposed further down.
        w->minimized = true;
        activate = command == SW_SHOWMINIMIZED;
      }
      break;
    case SW_SHOWNORMAL: case SW_RESTORE:
      if (w->maximized) w->rect = w->restoreRect;
      w->maximized = false;
      w->minimized = false;
      activate = true;
      break;
    case SW_SHOW:
      activate = true;
      break;
    case SW_SHOWNA: case SW_SHOWNOACTIVATE:
      // SW_SHOWNA leaves an icon an icon, while SW_SHOWNOACTIVATE opens it; neither asks for
      // activation.
      if (command == SW_SHOWNOACTIVATE && w->minimized) w->minimized = false;
      break;
    default:
      return wasVisible;
  }
  if (!wasVisible) {
    SendMessage(window, WM_SHOWWINDOW, 1, 0);
    w = Find(window);
    if (w == nullptr) return 0;
  }
  // A window placed for a larger screen, or restored to such a place, comes
  // where it can be seen whole and reached.
  if (!child && !w->maximized && !w->minimized) w->rect = FittedOnScreen(w->rect);
  w->style |= WS_VISIBLE;
  const RECT after = ScreenRect(*w);
  if (before.left != after.left || before.top != after.top || before.right != after.right ||
      before.bottom != after.bottom) {
    // The new rect is already in place, so this marks the windows uncovered by the change.
    if (wasShown) Expose(before);
    SendSize(window);
    // Its own procedure may have destroyed it on hearing of its new size.
    w = Find(window);
    if (w == nullptr) return 0;
  }
  if (IsShown(window)) {
    ExposeWindow(window);
  } else if (wasShown) {
    Expose(before);
  }
  if (activate && !child && (w->style & WS_DISABLED) == 0) {
    // SetActiveWindow returns early for the window that is already active, without raising it, so
    // the raising is done here too. An icon is raised but not activated.
    BringToTop(window);
    if (!w->minimized) SetActiveWindow(window);
  }
  return wasVisible;
}

// Unlike IsShown, this ignores minimizing, which lets the Alt+F6 switching find icons.
BOOL IsWindowVisible(HWND window) {
  for (const Window* w = Find(window); w != nullptr; w = IsChildWindow(*w) ? Find(w->parent) : nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return 0;
    if (!IsChildWindow(*w)) return 1;
  }
  return 0;
}

// Minimizing leaves the maximized flag set, so this and IsIconic can both return 1 for one window.
BOOL IsZoomed(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && w->maximized ? 1 : 0;
}

BOOL IsIconic(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && w->minimized ? 1 : 0;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  const bool shown = IsShown(window);
  const RECT before = ScreenRect(*w);
  const RECT oldClient = ClientScreenRect(window);
  // Stored unfitted, in parent client coordinates for a child and screen coordinates otherwise.
  // Negative sizes become 0.
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w->maximized = false;
  const RECT newClient = ClientScreenRect(window);
  if (shown) {
    Expose(before);
    if (repaint) {
      ExposeWindow(window);
    } else {
      // The frame is still redrawn, but the client area is invalidated just where the new place
      // overlaps the old one, through Expose above.
      w->frameDirty = true;
    }
  }
  // Sizes are compared, not positions, so a plain move sends no WM_SIZE. A hidden window still
  // hears of a new size.
  if (newClient.right - newClient.left != oldClient.right - oldClient.left ||
      newClient.bottom - newClient.top != oldClient.bottom - oldClient.top) {
    SendSize(window);
  }
  return 1;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  const Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return 0;
  *rect = ScreenRect(*w);
  return 1;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (Find(window) == nullptr || rect == nullptr) return 0;
  const RECT client = ClientScreenRect(window);
  *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  return 1;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  if (Find(window) == nullptr || point == nullptr) return 0;
  const RECT client = ClientScreenRect(window);
  point->x += client.left;
  point->y += client.top;
  return 1;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (Find(window) == nullptr || point == nullptr) return 0;
  const RECT client = ClientScreenRect(window);
  point->x -= client.left;
  point->y -= client.top;
  return 1;
}

BOOL SetWindowText(HWND window, const char* text) {
  if (Find(window) == nullptr) return 0;
  // The text goes through the window's own procedure, which decides what to do with it; any
  // nonzero answer becomes 1.
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? 1 : 0;
}

int GetWindowText(HWND window, char* buffer, int bufferSize) {
  if (Find(window) == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
  // A buffer larger than 65535 is announced as 65535. The return value is whatever the procedure
  // answers.
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(std::min(bufferSize, 0xFFFF)),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
  if (Find(window) == nullptr) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace platform
