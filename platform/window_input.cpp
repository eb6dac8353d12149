// Input routing: the front end's keys, mouse actions, screen resizes and the
// end of the session turned into messages for the windows they belong to.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/front_end.h"
#include "platform/look.h"
#include "platform/pointer_cursor.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {
namespace {

constexpr uint32_t kDoubleClickMs = 500;

// The deepest shown, enabled window at a screen point, and whether the point
// lies in its client area.
struct Hit {
  HWND window;
  bool client = false;
};

Hit HitTest(POINT point) {
  for (HWND top : Sys().topLevel) {
    if (!IsShown(top) || !PtInRect(ScreenRect(*Find(top)), point)) continue;
    HWND current = top;
    while (true) {
      if (!PtInRect(ClientScreenRect(current), point)) return Hit{current, false};
      HWND inner;
      for (HWND child : Find(current)->children) {
        if (IsShown(child) && PtInRect(ScreenRect(*Find(child)), point)) {
          inner = child;
          break;
        }
      }
      if (!inner) return Hit{current, true};
      current = inner;
    }
  }
  return Hit{};
}

// Which part outside the client area a screen point lies on.
WPARAM NonClientPart(HWND window, POINT point) {
  const Window* w = Find(window);
  if (w == nullptr) return HTBORDER;
  const FrameInfo frame = FrameOf(window, *w);
  const Look& look = internal::CurrentLook();
  if (PtInRect(look.ScrollBarRect(frame, SB_VERT), point)) return HTVSCROLL;
  if (PtInRect(look.ScrollBarRect(frame, SB_HORZ), point)) return HTHSCROLL;
  if (PtInRect(look.MenuBarRect(frame), point)) return HTMENU;
  if (PtInRect(look.CaptionRect(frame), point)) return HTCAPTION;
  return HTBORDER;
}

LPARAM Modifiers(bool shift, bool control, bool alt) {
  return (shift ? MK_SHIFT : 0) | (control ? MK_CONTROL : 0) | (alt ? MK_ALT : 0);
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned char character = 0) {
  MSG msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.character = character;
  Sys().queue.push_back(msg);
}

void DeliverKey(const KeyEvent& key) {
  System& s = Sys();
  s.shift = key.shift;
  s.control = key.control;
  s.alt = key.alt;
  HWND target = s.focus ? s.focus : s.active;
  if (!target) return;
  const bool system = key.alt || key.virtualKey == VK_F10;
  Post(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key.virtualKey,
       Modifiers(key.shift, key.control, key.alt), key.character);
}

void DeliverMouse(const MouseEvent& mouse) {
  System& s = Sys();
  s.shift = mouse.shift;
  s.control = mouse.control;
  const POINT point{mouse.x, mouse.y};
  const Hit hit = HitTest(point);
  s.mouse = point;
  if (mouse.action == MouseEvent::Action::kDown) {
    const Click& last = s.lastPress;
    s.pressWasDouble = last.button == mouse.button && mouse.timeMs - last.timeMs <= kDoubleClickMs &&
                       std::abs(point.x - last.at.x) < GetSystemMetrics(SM_CXDOUBLECLK) &&
                       std::abs(point.y - last.at.y) < GetSystemMetrics(SM_CYDOUBLECLK);
    // A third press starts a new pair.
    s.lastPress = s.pressWasDouble ? Click{} : Click{HWND{}, mouse.button, point, mouse.timeMs};
  }

  if (mouse.action == MouseEvent::Action::kWheelUp || mouse.action == MouseEvent::Action::kWheelDown) {
    // The wheel scrolls the nearest window under the pointer that has a
    // vertical scroll bar.
    for (HWND h = hit.window; h;) {
      const Window* w = Find(h);
      if (w == nullptr) break;
      if (w->vertical.shown) {
        const WPARAM request = mouse.action == MouseEvent::Action::kWheelUp ? SB_LINEUP : SB_LINEDOWN;
        for (int i = 0; i < 3; ++i) Post(h, WM_VSCROLL, request, 0);
        Post(h, WM_VSCROLL, SB_ENDSCROLL, 0);
        break;
      }
      h = IsChildWindow(*w) ? w->parent : HWND{};
    }
    return;
  }

  // Icons: a press on the desktop may be on a minimized window's icon.
  if (mouse.action == MouseEvent::Action::kDown && mouse.button == 0 && !hit.window && !s.capture &&
      internal::PressOnIcon(point)) {
    return;
  }

  // While a button is held, the window that got the press has the mouse.
  HWND target = s.capture        ? s.capture
                : s.buttonWindow ? s.buttonWindow
                : hit.client     ? hit.window
                                 : HWND{};
  // Menus: while a window has the capture (a menu is being tracked), a press
  // belongs to it and activates no other window.
  if (mouse.action == MouseEvent::Action::kDown && hit.window && !s.capture) {
    const HWND top = TopLevelOf(hit.window);
    const Window* topWindow = Find(top);
    if (topWindow != nullptr && (topWindow->style & WS_DISABLED) != 0) {
      MessageBeep(0);
      return;
    }
    if (top != s.active) SetActiveWindow(top);
  }
  if (mouse.action == MouseEvent::Action::kDown && mouse.button == 0 && !target && hit.window &&
      IsWindowEnabled(hit.window)) {
    // A press on a frame's own parts; the window tracks the mouse from here.
    s.buttonWindow = hit.window;
    Post(hit.window, WM_NCLBUTTONDOWN, NonClientPart(hit.window, point), MAKEPOINTLPARAM(point.x, point.y));
    return;
  }
  if (!target || !IsWindowEnabled(target)) return;
  const Window* w = Find(target);
  const RECT client = ClientScreenRect(target);
  const LPARAM where = MAKEPOINTLPARAM(point.x - client.left, point.y - client.top);
  const WPARAM buttons = static_cast<WPARAM>((mouse.shift ? MK_SHIFT : 0) | (mouse.control ? MK_CONTROL : 0));
  switch (mouse.action) {
    case MouseEvent::Action::kMove:
      Post(target, WM_MOUSEMOVE, buttons, where);
      break;
    case MouseEvent::Action::kDown: {
      s.buttonWindow = target;
      const Click& last = s.lastClick;
      const bool doubleClick = (w->classStyle & CS_DBLCLKS) != 0 && last.window == target &&
                               last.button == mouse.button &&
                               mouse.timeMs - last.timeMs <= kDoubleClickMs &&
                               std::abs(point.x - last.at.x) < GetSystemMetrics(SM_CXDOUBLECLK) &&
                               std::abs(point.y - last.at.y) < GetSystemMetrics(SM_CYDOUBLECLK);
      if (mouse.button == 0) {
        Post(target, doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, buttons | MK_LBUTTON, where);
      } else {
        Post(target, WM_RBUTTONDOWN, buttons | MK_RBUTTON, where);
      }
      s.lastClick = doubleClick ? Click{} : Click{target, mouse.button, point, mouse.timeMs};
      break;
    }
    case MouseEvent::Action::kUp:
      s.buttonWindow = nullptr;
      Post(target, mouse.button == 0 ? WM_LBUTTONUP : WM_RBUTTONUP, buttons, where);
      break;
    default:
      break;
  }
}

// A front end of pixels has resized its surface already.
void ResizeScreen(const InputEvent& event) {
  System& s = Sys();
  if (s.pixelSurface) {
    s.pixelSurface->Damage(ScreenRectangle());
  } else {
    s.grid.Resize(event.columns, event.rows);
  }
  for (HWND handle : std::vector<HWND>(s.topLevel)) {
    Window* w = Find(handle);
    if (w == nullptr) continue;
    if (w->maximized) {
      w->rect = ScreenRectangle();
      SendSize(handle);
      continue;
    }
    // Keep the window on the screen, moving it up and left as needed and
    // making it smaller where the screen is.
    const RECT before = w->rect;
    w->rect = FittedOnScreen(before);
    if (w->rect.right - w->rect.left != before.right - before.left ||
        w->rect.bottom - w->rect.top != before.bottom - before.top) {
      SendSize(handle);
    }
  }
  Expose(ScreenRectangle());
}

// The end without a question: every window hears that the session ends
// and is destroyed.
void HangUp() {
  System& s = Sys();
  for (HWND handle : std::vector<HWND>(s.topLevel)) {
    if (IsWindow(handle)) SendMessage(handle, WM_ENDSESSION, 1, 0);
  }
  for (HWND handle : std::vector<HWND>(s.topLevel)) {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  PostQuitMessage(0);
}

void EndSession() {
  System& s = Sys();
  // A second request while a window still asks its question (a second
  // SIGTERM) will not wait for the answer.
  if (s.askingToEnd) {
    HangUp();
    return;
  }
  // One window that answers 0 (a person chose Cancel in its question about
  // unsaved work) keeps the session, and so every program, running; the
  // windows asked before it hear that the session goes on.
  std::vector<HWND> asked;
  s.askingToEnd = true;
  for (HWND handle : std::vector<HWND>(s.topLevel)) {
    if (!IsWindow(handle)) continue;
    asked.push_back(handle);
    if (SendMessage(handle, WM_QUERYENDSESSION, 0, 0) == 0) {
      s.askingToEnd = false;
      for (HWND window : asked) {
        if (IsWindow(window)) SendMessage(window, WM_ENDSESSION, 0, 0);
      }
      return;
    }
  }
  s.askingToEnd = false;
  HangUp();
}

}  // namespace

void Deliver(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kKey: DeliverKey(event.key); break;
    case InputEvent::Kind::kMouse: DeliverMouse(event.mouse); break;
    case InputEvent::Kind::kResize: ResizeScreen(event); break;
    case InputEvent::Kind::kEndSession: EndSession(); break;
    case InputEvent::Kind::kHangUp: HangUp(); break;
    case InputEvent::Kind::kNothing: break;
  }
}

}  // namespace window_model

HCURSOR CursorAt(POINT screen) {
  using namespace window_model;
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR set = Sys().cursor;
  if (set && set != arrow) return set;
  // While a window has the mouse (a menu, a drag), the pointer keeps its
  // arrow; otherwise the window under it, or the nearest of its parents
  // with a cursor, chooses.
  if (Sys().capture) return arrow;
  for (HWND h = HitTest(screen).window; h;) {
    const Window* w = Find(h);
    if (w == nullptr) break;
    if (w->cursor) return w->cursor;
    h = IsChildWindow(*w) ? w->parent : HWND{};
  }
  return arrow;
}

HICON ClassIconOf(HWND window) {
  using namespace window_model;
  const Window* w = Find(window);
  const WindowClass* c = w != nullptr ? FindClass(w->className.c_str()) : nullptr;
  return c != nullptr ? c->info.hIcon : HICON{};
}

namespace internal {

bool PressWasDoubleClick() { return window_model::Sys().pressWasDouble; }

}  // namespace internal
}  // namespace platform
