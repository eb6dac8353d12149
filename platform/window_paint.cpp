// Painting: invalid regions, the exposing of screen areas, the desktop and
// the frames that the layer draws itself, WM_PAINT and device contexts.
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {

// An area of the screen whose contents changed under it: everything shown
// there draws again.
void Expose(const RECT& area) {
  const RECT onScreen = IntersectRects(area, ScreenRectangle());
  if (IsRectEmpty(onScreen)) return;
  Sys().desktopDirty.Add(onScreen);
  ForEachWindow(Sys().topLevel, [&](HWND handle, Window& w) {
    if (!IsShown(handle)) return;
    const RECT overlap = IntersectRects(onScreen, ScreenRect(w));
    if (IsRectEmpty(overlap)) return;
    w.frameDirty = true;
    const RECT client = ClientScreenRect(handle);
    const RECT clientOverlap = IntersectRects(overlap, client);
    if (IsRectEmpty(clientOverlap)) return;
    w.invalid.Add(OffsetRectBy(clientOverlap, -client.left, -client.top));
    w.erase = true;
  });
}

void ExposeWindow(HWND handle) {
  if (const Window* w = Find(handle)) Expose(ScreenRect(*w));
}

// Draws what the layer draws itself: the desktop and the frames.
void PaintLayerParts() {
  System& s = Sys();
  if (!s.surface) return;
  internal::UpdateIcons();  // icons: the minimized windows' slots
  const Look& look = internal::CurrentLook();
  if (!s.desktopDirty.Empty()) {
    Region desktop = s.desktopDirty;
    for (HWND handle : s.topLevel) {
      if (IsShown(handle)) desktop.Subtract(ScreenRect(*Find(handle)));
    }
    if (!desktop.Empty()) {
      look.PaintDesktop(*s.surface, desktop);
      internal::PaintIcons(*s.surface, desktop);  // icons lie on the desktop
    }
    s.desktopDirty.Clear();
  }
  ForEachWindow(s.topLevel, [&](HWND handle, Window& w) {
    if (!w.frameDirty || !IsShown(handle)) return;
    w.frameDirty = false;
    Region frame = VisibleWindowRegion(handle);
    frame.Subtract(ClientScreenRect(handle));
    if (!frame.Empty()) {
      const FrameInfo info = FrameOf(handle, w);
      look.PaintFrame(*s.surface, info, frame);
      internal::PaintMenuParts(*s.surface, handle, info, frame);  // menus: the bar's items
    }
  });
}

// The next window whose client area waits to be painted.
HWND NextWindowToPaint() {
  HWND found;
  ForEachWindow(Sys().topLevel, [&](HWND handle, Window& w) {
    if (!found && !w.invalid.Empty() && IsShown(handle)) found = handle;
  });
  return found;
}

}  // namespace window_model

using namespace window_model;

// ---- Painting --------------------------------------------------------------

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  RECT client;
  GetClientRect(window, &client);
  const RECT area = rect != nullptr ? IntersectRects(*rect, client) : client;
  if (!IsRectEmpty(area)) {
    w->invalid.Add(area);
    if (erase) w->erase = true;
  }
  return 1;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  if (rect == nullptr) {
    w->invalid.Clear();
    w->erase = false;
  } else {
    w->invalid.Subtract(*rect);
    if (w->invalid.Empty()) w->erase = false;
  }
  return 1;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  if (rect != nullptr) *rect = w->invalid.Bounds();
  return w->invalid.Empty() ? 0 : 1;
}

BOOL UpdateWindow(HWND window) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  PaintLayerParts();
  if (!w->invalid.Empty() && IsShown(window)) SendMessage(window, WM_PAINT, 0, 0);
  if (Window* after = Find(window); after != nullptr && !after->invalid.Empty()) {
    ValidateRect(window, nullptr);
  }
  return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = Find(window);
  if (w == nullptr || paint == nullptr) return nullptr;
  const RECT client = ClientScreenRect(window);
  Region clip = VisibleClientRegion(window);
  Region invalidOnScreen = w->invalid;
  invalidOnScreen.Offset(client.left, client.top);
  // Only the invalid part of the visible client area may change.
  Region allowed;
  for (const RECT& r : invalidOnScreen.Rects()) {
    Region piece = clip;
    piece.Intersect(r);
    for (const RECT& p : piece.Rects()) allowed.Add(p);
  }
  paint->rcPaint = w->invalid.Bounds();
  const bool erase = w->erase;
  w->invalid.Clear();
  w->erase = false;
  paint->hdc = internal::CreateWindowDC(window, POINT{client.left, client.top}, allowed);
  paint->fErase = 0;
  if (erase) {
    const LRESULT erased = SendMessage(window, WM_ERASEBKGND, 0, static_cast<LPARAM>(paint->hdc.value));
    paint->fErase = erased == 0 ? 1 : 0;
  }
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return 0;
  return internal::FreeWindowDC(paint->hdc);
}

HDC GetDC(HWND window) {
  if (Find(window) == nullptr) return nullptr;
  const RECT client = ClientScreenRect(window);
  return internal::CreateWindowDC(window, POINT{client.left, client.top}, VisibleClientRegion(window));
}

int ReleaseDC(HWND window, HDC dc) {
  if (internal::WindowOfDC(dc) != window) return 0;
  return internal::FreeWindowDC(dc);
}

BOOL ScrollWindow(HWND window, int, int, const RECT* scroll, const RECT* clip) {
  // The cells are drawn again rather than moved: the paint that follows
  // draws the whole area in its new place.
  RECT area;
  if (!GetClientRect(window, &area)) return 0;
  if (scroll != nullptr) area = IntersectRects(area, *scroll);
  if (clip != nullptr) area = IntersectRects(area, *clip);
  return InvalidateRect(window, &area, 1);
}

}  // namespace platform
