// The window model: classes, the window tree and z-order, the message queue,
// invalid regions and painting, focus and activation, scroll bar state, and
// the turning of front-end input into messages.
#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/front_end.h"
#include "platform/gdi.h"
#include "platform/look.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

struct WindowClass {
  WNDCLASS info;
  std::string name;
  std::string menuName;
};

struct Window {
  std::string className;
  UINT classStyle = 0;
  HBRUSH background;
  HCURSOR cursor;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  std::string text;
  HWND parent;  // child windows only
  HWND owner;   // top-level windows only
  int id = 0;
  HMENU menu;
  HINSTANCE instance;
  RECT rect;  // in the parent's client coordinates, or on the screen
  RECT restoreRect;
  bool maximized = false;
  bool minimized = false;
  std::vector<HWND> children;  // topmost first
  ScrollBarState vertical;
  ScrollBarState horizontal;
  Region invalid;  // client coordinates
  bool erase = false;
  bool frameDirty = true;
  bool destroying = false;
  intptr_t userData = 0;
};

struct Click {
  HWND window;
  int button = -1;
  POINT at;
  uint32_t timeMs = 0;
};

constexpr uint32_t kDoubleClickMs = 500;

struct System {
  Display* display = nullptr;
  InputSource* input = nullptr;
  CellGrid grid{80, 25};
  std::optional<CellSurface> surface;
  std::vector<WindowClass> classes;
  HandleTable<Window, WindowTag> windows;
  std::vector<HWND> topLevel;  // topmost first
  std::deque<MSG> queue;
  bool quitPosted = false;
  int quitCode = 0;
  HWND focus;
  HWND active;
  HWND capture;
  HWND buttonWindow;  // got the last button press; has the mouse until release
  Region desktopDirty;
  HCURSOR cursor;
  int cursorCount = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
  Click lastClick;
  int nextDefaultPosition = 0;
  HWND caretOwner;
  POINT caretPosition;
  int caretShown = 0;  // shown while above 0
};

System& Sys() {
  static System system;
  return system;
}

Window* Find(HWND window) { return Sys().windows.Find(window); }

bool IsChildWindow(const Window& w) { return (w.style & WS_CHILD) != 0; }

int ScreenWidth() { return Sys().grid.Columns() * kCellWidth; }
int ScreenHeight() { return Sys().grid.Rows() * kCellHeight; }
RECT ScreenRectangle() { return RECT{0, 0, ScreenWidth(), ScreenHeight()}; }

bool EqualNoCase(const std::string& a, const char* b) {
  if (b == nullptr || a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

WindowClass* FindClass(const char* name) {
  for (WindowClass& c : Sys().classes) {
    if (EqualNoCase(c.name, name)) return &c;
  }
  return nullptr;
}

RECT ClientScreenRect(HWND window);

RECT ScreenRect(const Window& w) {
  if (!IsChildWindow(w)) return w.rect;
  const RECT parentClient = ClientScreenRect(w.parent);
  return OffsetRectBy(w.rect, parentClient.left, parentClient.top);
}

FrameInfo FrameOf(HWND handle, const Window& w) {
  FrameInfo frame;
  frame.style = w.style;
  frame.window = ScreenRect(w);
  frame.active = handle == Sys().active;
  frame.enabled = (w.style & WS_DISABLED) == 0;
  frame.maximized = w.maximized;
  frame.hasMenu = !IsChildWindow(w) && static_cast<bool>(w.menu);
  frame.caption = w.text;
  frame.vertical = w.vertical;
  frame.horizontal = w.horizontal;
  return frame;
}

RECT ClientScreenRect(HWND handle) {
  const Window* w = Find(handle);
  if (w == nullptr) return RECT{};
  return internal::CurrentLook().ClientRect(FrameOf(handle, *w));
}

// Shown, and every ancestor shown; a minimized window shows nothing.
bool IsShown(HWND handle) {
  for (const Window* w = Find(handle); w != nullptr; w = IsChildWindow(*w) ? Find(w->parent) : nullptr) {
    if ((w->style & WS_VISIBLE) == 0 || w->minimized) return false;
    if (!IsChildWindow(*w)) return true;
  }
  return false;
}

HWND TopLevelOf(HWND handle) {
  const Window* w = Find(handle);
  while (w != nullptr && IsChildWindow(*w)) {
    handle = w->parent;
    w = Find(handle);
  }
  return w != nullptr ? handle : nullptr;
}

std::vector<HWND>& SiblingsOf(const Window& w) {
  if (IsChildWindow(w)) {
    if (Window* parent = Find(w.parent)) return parent->children;
  }
  return Sys().topLevel;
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

template <class Visit>
void ForEachWindow(const std::vector<HWND>& list, Visit visit) {
  for (HWND handle : std::vector<HWND>(list)) {
    Window* w = Find(handle);
    if (w == nullptr) continue;
    visit(handle, *w);
    ForEachWindow(w->children, visit);
  }
}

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

void RemoveFromList(std::vector<HWND>& list, HWND handle) {
  list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

void BringToTop(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr) return;
  std::vector<HWND>& siblings = SiblingsOf(*w);
  if (!siblings.empty() && siblings.front() == handle) return;
  RemoveFromList(siblings, handle);
  siblings.insert(siblings.begin(), handle);
  if (IsShown(handle)) ExposeWindow(handle);
}

bool IsInside(HWND window, HWND ancestor) {
  for (HWND h = window; h; ) {
    if (h == ancestor) return true;
    const Window* w = Find(h);
    if (w == nullptr || !IsChildWindow(*w)) return false;
    h = w->parent;
  }
  return false;
}

void SendSize(HWND handle) {
  const RECT client = ClientScreenRect(handle);
  SendMessage(handle, WM_SIZE, 0,
              MAKELPARAM(static_cast<uint32_t>(client.right - client.left),
                         static_cast<uint32_t>(client.bottom - client.top)));
}

// The topmost shown and enabled top-level window other than the one going.
HWND NextActivationCandidate(HWND leaving) {
  const Window* w = Find(leaving);
  if (w != nullptr && w->owner && IsShown(w->owner)) return w->owner;
  for (HWND handle : Sys().topLevel) {
    if (handle == leaving) continue;
    const Window* candidate = Find(handle);
    if (candidate != nullptr && IsShown(handle) && (candidate->style & WS_DISABLED) == 0) return handle;
  }
  return nullptr;
}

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
      internal::PressOnIcon(point, mouse.timeMs)) {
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
                               std::abs(point.x - last.at.x) < kCellWidth &&
                               std::abs(point.y - last.at.y) < kCellHeight;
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

void ResizeScreen(int columns, int rows) {
  System& s = Sys();
  s.grid.Resize(columns, rows);
  for (HWND handle : std::vector<HWND>(s.topLevel)) {
    Window* w = Find(handle);
    if (w == nullptr) continue;
    if (w->maximized) {
      w->rect = ScreenRectangle();
      SendSize(handle);
      continue;
    }
    // Keep the window on the screen, moving it up and left as needed.
    RECT r = w->rect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    r.left = std::max(0, std::min(r.left, ScreenWidth() - width));
    r.top = std::max(0, std::min(r.top, ScreenHeight() - height));
    w->rect = RECT{r.left, r.top, r.left + width, r.top + height};
  }
  Expose(ScreenRectangle());
}

void EndSession() {
  System& s = Sys();
  // One window that answers 0 (a person chose Cancel in its question about
  // unsaved work) keeps the session, and so every program, running; the
  // windows asked before it hear that the session goes on.
  std::vector<HWND> asked;
  for (HWND handle : std::vector<HWND>(s.topLevel)) {
    if (!IsWindow(handle)) continue;
    asked.push_back(handle);
    if (SendMessage(handle, WM_QUERYENDSESSION, 0, 0) == 0) {
      for (HWND window : asked) {
        if (IsWindow(window)) SendMessage(window, WM_ENDSESSION, 0, 0);
      }
      return;
    }
  }
  for (HWND handle : std::vector<HWND>(s.topLevel)) {
    if (IsWindow(handle)) SendMessage(handle, WM_ENDSESSION, 1, 0);
  }
  for (HWND handle : std::vector<HWND>(s.topLevel)) DestroyWindow(handle);
  PostQuitMessage(0);
}

void Deliver(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kKey: DeliverKey(event.key); break;
    case InputEvent::Kind::kMouse: DeliverMouse(event.mouse); break;
    case InputEvent::Kind::kResize: ResizeScreen(event.columns, event.rows); break;
    case InputEvent::Kind::kEndSession: EndSession(); break;
    case InputEvent::Kind::kNothing: break;
  }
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

std::string WaitingIn() {
  const Window* active = Find(Sys().active);
  if (active == nullptr) return "no window";
  return active->text.empty() ? "a window without a caption" : "\"" + active->text + "\"";
}

DisplayState CurrentDisplayState() {
  const System& s = Sys();
  DisplayState state;
  state.busyCursor = s.cursor && s.cursor != LoadCursor(nullptr, IDC_ARROW);
  if (s.caretShown > 0 && IsShown(s.caretOwner)) {
    const RECT client = ClientScreenRect(s.caretOwner);
    const POINT at{client.left + s.caretPosition.x, client.top + s.caretPosition.y};
    if (PtInRect(client, at) && VisibleWindowRegion(s.caretOwner).Contains(at)) {
      state.caretShown = true;
      state.caretColumn = at.x / kCellWidth;
      state.caretRow = at.y / kCellHeight;
    }
  }
  return state;
}

bool Matches(const MSG& msg, HWND window, UINT first, UINT last) {
  if (window && msg.hwnd != window && !IsInside(msg.hwnd, window)) return false;
  if (first == 0 && last == 0) return true;
  return msg.message >= first && msg.message <= last;
}

bool TakeQueued(MSG* out, HWND window, UINT first, UINT last, bool remove) {
  std::deque<MSG>& queue = Sys().queue;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!Matches(*it, window, first, last)) continue;
    *out = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

bool TakeQuit(MSG* out, bool remove) {
  System& s = Sys();
  if (!s.quitPosted) return false;
  *out = MSG{};
  out->message = WM_QUIT;
  out->wParam = static_cast<WPARAM>(s.quitCode);
  if (remove) s.quitPosted = false;
  return true;
}

bool TakePaint(MSG* out, HWND window) {
  PaintLayerParts();
  HWND paint = NextWindowToPaint();
  if (!paint || (window && !IsInside(paint, window))) return false;
  *out = MSG{};
  out->hwnd = paint;
  out->message = WM_PAINT;
  return true;
}

void DestroyTree(HWND handle);

// A press on a window scroll bar: an arrow scrolls a line, the track a page,
// and the thumb is dragged until the button is released, with a
// thumb-tracking request at every move and the position at the release.
void TrackScrollBar(HWND window, int which, POINT point) {
  const Window* w = Find(window);
  if (w == nullptr || !(which == SB_VERT ? w->vertical : w->horizontal).shown) return;
  const Look& look = internal::CurrentLook();
  const FrameInfo frame = FrameOf(window, *w);
  const UINT message = which == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  auto send = [&](WPARAM request, int position) {
    SendMessage(window, message, request, MAKELPARAM(static_cast<uint32_t>(position), 0));
  };
  switch (look.HitScrollBar(frame, which, point)) {
    case ScrollBarPart::kLineUp: send(SB_LINEUP, 0); break;
    case ScrollBarPart::kLineDown: send(SB_LINEDOWN, 0); break;
    case ScrollBarPart::kPageUp: send(SB_PAGEUP, 0); break;
    case ScrollBarPart::kPageDown: send(SB_PAGEDOWN, 0); break;
    case ScrollBarPart::kNone: return;
    case ScrollBarPart::kThumb: {
      int position = (which == SB_VERT ? w->vertical : w->horizontal).position;
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.hwnd == window && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) {
          POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
          ClientToScreen(window, &at);
          position = look.ScrollPositionAt(frame, which, at);
          if (msg.message == WM_LBUTTONUP) break;
          send(SB_THUMBTRACK, position);
          continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop around this one
        return;
      }
      send(SB_THUMBPOSITION, position);
      break;
    }
  }
  send(SB_ENDSCROLL, 0);
}

}  // namespace

namespace internal {

Surface* ScreenSurface() { return Sys().surface ? &*Sys().surface : nullptr; }

const Look& CurrentLook() { return CellLook(); }

void BroadcastSysColorChange() {
  for (HWND handle : std::vector<HWND>(Sys().topLevel)) {
    SendMessage(handle, WM_SYSCOLORCHANGE, 0, 0);
  }
  Expose(ScreenRectangle());
}

// ---- Menus: what the menu parts need of the window model ----

void ExposeScreenArea(const RECT& area) { Expose(area); }

bool GetFrameInfo(HWND window, FrameInfo* frame) {
  const Window* w = Find(window);
  if (w == nullptr || frame == nullptr) return false;
  *frame = FrameOf(window, *w);
  return true;
}

Region VisibleWindowArea(HWND window) { return VisibleWindowRegion(window); }

HMENU WindowMenu(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && !IsChildWindow(*w) ? w->menu : HMENU{};
}

bool SetWindowMenu(HWND window, HMENU menu) {
  Window* w = Find(window);
  if (w == nullptr || IsChildWindow(*w)) return false;
  const RECT before = ClientScreenRect(window);
  w->menu = menu;
  const RECT after = ClientScreenRect(window);
  if (IsShown(window)) ExposeWindow(window);
  if (before.right - before.left != after.right - after.left ||
      before.bottom - before.top != after.bottom - after.top) {
    SendSize(window);
  }
  return true;
}

}  // namespace internal

// ---- Starting and stopping -------------------------------------------------

void StartWindowSystem(Display& display, InputSource& input, int columns, int rows) {
  StopWindowSystem();
  System& s = Sys();
  s.display = &display;
  s.input = &input;
  s.grid.Resize(columns, rows);
  s.surface.emplace(s.grid);
  s.desktopDirty = Region(ScreenRectangle());
  RegisterControlClasses();
}

void StopWindowSystem() {
  System& s = Sys();
  for (HWND handle : std::vector<HWND>(s.topLevel)) DestroyWindow(handle);
  s.classes.clear();
  s.queue.clear();
  s.quitPosted = false;
  s.quitCode = 0;
  s.focus = nullptr;
  s.active = nullptr;
  s.capture = nullptr;
  s.buttonWindow = nullptr;
  s.cursor = nullptr;
  s.cursorCount = 0;
  s.lastClick = Click{};
  s.nextDefaultPosition = 0;
  s.caretOwner = nullptr;
  s.caretShown = 0;
  s.display = nullptr;
  s.input = nullptr;
  s.surface.reset();
  internal::ResetGdi();
}

const CellGrid& ScreenCells() { return Sys().grid; }

// ---- Classes ---------------------------------------------------------------

BOOL RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr || FindClass(windowClass->lpszClassName) != nullptr) {
    return 0;
  }
  WindowClass c;
  c.info = *windowClass;
  c.name = windowClass->lpszClassName;
  if (windowClass->lpszMenuName != nullptr) {
    if (IS_INTRESOURCE(windowClass->lpszMenuName)) {
      // A number keeps its classic text form, "#101". Built by appending:
      // this compiler warns wrongly about a literal joined to a string here.
      c.menuName.assign(1, '#').append(std::to_string(reinterpret_cast<uintptr_t>(windowClass->lpszMenuName)));
    } else {
      c.menuName = windowClass->lpszMenuName;
    }
  }
  c.info.lpszClassName = nullptr;  // the copies above own the texts
  c.info.lpszMenuName = nullptr;
  Sys().classes.push_back(std::move(c));
  return 1;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  std::vector<WindowClass>& classes = Sys().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (EqualNoCase(it->name, className)) {
      classes.erase(it);
      return 1;
    }
  }
  return 0;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* windowClass) {
  const WindowClass* c = FindClass(className);
  if (c == nullptr || windowClass == nullptr) return 0;
  *windowClass = c->info;
  windowClass->lpszClassName = c->name.c_str();
  windowClass->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  return 1;
}

// ---- Creating and destroying -------------------------------------------------

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* createParam) {
  System& s = Sys();
  const WindowClass* c = FindClass(className);
  if (c == nullptr) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && Find(parent) == nullptr) return nullptr;
  if (!child && parent && Find(parent) == nullptr) return nullptr;

  Window w;
  w.className = c->name;
  w.classStyle = c->info.style;
  w.background = c->info.hbrBackground;
  w.cursor = c->info.hCursor;
  w.procedure = c->info.lpfnWndProc;
  w.style = style & ~WS_VISIBLE;
  w.text = windowName != nullptr ? windowName : "";
  w.instance = instance;
  if (child) {
    w.parent = parent;
    w.id = static_cast<int>(menu.value);
  } else {
    w.owner = TopLevelOf(parent);
    w.menu = menu;
    // Menus: a window created without a menu of its own gets its class's.
    if (!w.menu && !c->menuName.empty()) {
      w.menu = LoadMenu(c->info.hInstance ? c->info.hInstance : instance, c->menuName.c_str());
    }
  }
  if (style & WS_VSCROLL) w.vertical = ScrollBarState{true, 0, 100, 0};
  if (style & WS_HSCROLL) w.horizontal = ScrollBarState{true, 0, 100, 0};
  if (!child) {
    if (x == CW_USEDEFAULT) {
      x = y = s.nextDefaultPosition;
      s.nextDefaultPosition = (s.nextDefaultPosition + 2 * kCellHeight) % (4 * 2 * kCellHeight);
    }
    if (width == CW_USEDEFAULT) {
      width = ScreenWidth() * 3 / 4;
      height = ScreenHeight() * 3 / 4;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w.restoreRect = w.rect;

  HWND handle = s.windows.Create(std::move(w));
  if (!handle) return nullptr;
  Window* created = Find(handle);
  SiblingsOf(*created).insert(SiblingsOf(*created).begin(), handle);

  CREATESTRUCT create;
  create.lpCreateParams = createParam;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = style;
  create.lpszName = windowName;
  create.lpszClass = className;
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!IsWindow(handle)) return nullptr;
  SendSize(handle);
  if (style & WS_VISIBLE) ShowWindow(handle, child ? SW_SHOWNA : SW_SHOW);
  // A window that destroyed itself while it was being made was not made.
  return IsWindow(handle) ? handle : HWND{};
}

namespace {

void DestroyTree(HWND handle) {
  System& s = Sys();
  Window* w = Find(handle);
  if (w == nullptr || w->destroying) return;
  // Marked, it cannot be destroyed again from inside the messages below, so
  // w stays good until its slot is freed at the end.
  w->destroying = true;
  SendMessage(handle, WM_DESTROY, 0, 0);
  for (HWND child : std::vector<HWND>(w->children)) DestroyTree(child);
  RemoveFromList(SiblingsOf(*w), handle);
  if (s.focus == handle) s.focus = nullptr;
  if (s.capture == handle) s.capture = nullptr;
  if (s.buttonWindow == handle) s.buttonWindow = nullptr;
  if (s.active == handle) s.active = nullptr;
  if (s.lastClick.window == handle) s.lastClick = Click{};
  if (s.caretOwner == handle) {
    s.caretOwner = nullptr;
    s.caretShown = 0;
  }
  std::erase_if(s.queue, [handle](const MSG& msg) { return msg.hwnd == handle; });
  if (!IsChildWindow(*w)) internal::DestroyWindowMenus(handle, w->menu);  // menus
  s.windows.Destroy(handle);
}

}  // namespace

BOOL DestroyWindow(HWND handle) {
  System& s = Sys();
  Window* w = Find(handle);
  if (w == nullptr || w->destroying) return 0;
  // Owned windows go first, as they cannot outlive their owner.
  if (!IsChildWindow(*w)) {
    for (HWND other : std::vector<HWND>(s.topLevel)) {
      const Window* o = Find(other);
      if (o != nullptr && o->owner == handle) DestroyWindow(other);
    }
  }
  // An owned window's procedure may have destroyed its owner as it went.
  w = Find(handle);
  if (w == nullptr) return 0;
  const bool wasShown = IsShown(handle);
  const RECT area = ScreenRect(*w);
  w->style &= ~WS_VISIBLE;
  if (wasShown) Expose(area);
  if (s.focus && IsInside(s.focus, handle)) {
    HWND lost = s.focus;
    s.focus = nullptr;
    SendMessage(lost, WM_KILLFOCUS, 0, 0);
  }
  if (s.capture && IsInside(s.capture, handle)) s.capture = nullptr;
  const bool wasActive = s.active == handle;
  const HWND next = wasActive ? NextActivationCandidate(handle) : HWND{};
  DestroyTree(handle);
  if (wasActive) {
    s.active = nullptr;
    if (IsWindow(next)) SetActiveWindow(next);
  }
  return 1;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr; }

// ---- Messages -------------------------------------------------------------

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(window);
  if (w == nullptr || w->procedure == nullptr) return 0;
  return w->procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && Find(window) == nullptr) return 0;
  Post(window, message, wParam, lParam);
  return 1;
}

void PostQuitMessage(int exitCode) {
  Sys().quitPosted = true;
  Sys().quitCode = exitCode;
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  System& s = Sys();
  if (message == nullptr) return 0;
  while (true) {
    if (TakeQueued(message, window, first, last, true)) return 1;
    if (TakeQuit(message, true)) return 0;
    if (TakePaint(message, window)) return 1;
    if (s.display != nullptr && s.surface) {
      s.display->Show(s.grid, CurrentDisplayState());
      s.grid.ClearDamage();
    }
    InputEvent event;
    if (s.input == nullptr || !s.input->NextEvent(event, WaitingIn())) {
      // No more input: the waiting loop ends. A modal loop passes WM_QUIT on
      // to the loop around it, and any loop that waits later ends the same.
      PostQuitMessage(s.quitCode);
      continue;
    }
    Deliver(event);
  }
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  if (message == nullptr) return 0;
  if (TakeQueued(message, window, first, last, remove == PM_REMOVE)) return 1;
  if (TakeQuit(message, remove == PM_REMOVE)) return 1;
  return TakePaint(message, window) ? 1 : 0;
}

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || message->character == 0) return 0;
  if (message->message == WM_KEYDOWN) {
    Post(message->hwnd, WM_CHAR, message->character, message->lParam);
    return 1;
  }
  if (message->message == WM_SYSKEYDOWN) {
    Post(message->hwnd, WM_SYSCHAR, message->character, message->lParam);
    return 1;
  }
  return 0;
}

LRESULT DispatchMessage(const MSG* message) {
  if (message == nullptr || !message->hwnd) return 0;
  const LRESULT result = SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
  // A paint handler that leaves its area invalid would otherwise be asked
  // again for ever.
  if (message->message == WM_PAINT) ValidateRect(message->hwnd, nullptr);
  return result;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  if (procedure == nullptr || !IsWindow(window)) return 0;
  return procedure(window, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return 0;
  // Menus: the bar's and the system menu's keys and clicks, WM_SYSCOMMAND.
  if (LRESULT result = 0; internal::MenuDefWindowProc(window, message, wParam, lParam, &result)) {
    return result;
  }
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      if (!w->background) return 0;
      RECT client;
      GetClientRect(window, &client);
      FillRect(HDC(static_cast<uint32_t>(LOWHALF(lParam))), &client, w->background);
      return 1;
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text != nullptr ? text : "";
      w->frameDirty = true;
      return 1;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      const std::size_t count = std::min<std::size_t>(w->text.size(), wParam - 1u);
      std::memcpy(buffer, w->text.data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_QUERYENDSESSION:
      return 1;
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE && !IsInside(Sys().focus, window)) SetFocus(window);
      return 0;
    case WM_NCLBUTTONDOWN: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (wParam == HTVSCROLL) TrackScrollBar(window, SB_VERT, at);
      if (wParam == HTHSCROLL) TrackScrollBar(window, SB_HORZ, at);
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & MK_ALT) != 0) {
        PostMessage(TopLevelOf(window), WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_CTLCOLOR: {
      const HDC dc(static_cast<uint32_t>(LOWHALF(lParam)));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return static_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW).value);
    }
    default:
      return 0;
  }
}

intptr_t GetWindowLong(HWND window, int index) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<intptr_t>(w->procedure);
    case GWL_ID: return w->id;
    case GWL_STYLE: return static_cast<intptr_t>(w->style);
    case GWL_USERDATA: return w->userData;
    default: return 0;
  }
}

intptr_t SetWindowLong(HWND window, int index, intptr_t value) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_WNDPROC: {
      const intptr_t previous = reinterpret_cast<intptr_t>(w->procedure);
      if (value != 0) w->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    }
    case GWL_ID: return std::exchange(w->id, static_cast<int>(value));
    case GWL_STYLE: {
      const DWORD previous = w->style;
      w->style = static_cast<DWORD>(value);
      w->frameDirty = true;
      return static_cast<intptr_t>(previous);
    }
    case GWL_USERDATA: return std::exchange(w->userData, value);
    default: return 0;
  }
}

// ---- Showing, placing and naming ------------------------------------------

BOOL ShowWindow(HWND window, int command) {
  System& s = Sys();
  Window* w = Find(window);
  if (w == nullptr) return 0;
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool child = IsChildWindow(*w);
  const RECT before = ScreenRect(*w);
  const bool wasShown = IsShown(window);

  bool activate = false;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return 0;
      SendMessage(window, WM_SHOWWINDOW, 0, 0);
      w = Find(window);
      if (w == nullptr) return 0;
      w->style &= ~WS_VISIBLE;
      if (wasShown) Expose(before);
      if (s.focus && IsInside(s.focus, window)) SetFocus(child ? w->parent : HWND{});
      if (s.active == window) {
        HWND next = NextActivationCandidate(window);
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
  w->style |= WS_VISIBLE;
  const RECT after = ScreenRect(*w);
  if (before.left != after.left || before.top != after.top || before.right != after.right ||
      before.bottom != after.bottom) {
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
    BringToTop(window);
    if (!w->minimized) SetActiveWindow(window);
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  for (const Window* w = Find(window); w != nullptr; w = IsChildWindow(*w) ? Find(w->parent) : nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return 0;
    if (!IsChildWindow(*w)) return 1;
  }
  return 0;
}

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
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w->maximized = false;
  const RECT newClient = ClientScreenRect(window);
  if (shown) {
    Expose(before);
    if (repaint) {
      ExposeWindow(window);
    } else {
      w->frameDirty = true;
    }
  }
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
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? 1 : 0;
}

int GetWindowText(HWND window, char* buffer, int bufferSize) {
  if (Find(window) == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(std::min(bufferSize, 0xFFFF)),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
  if (Find(window) == nullptr) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND window) {
  const Window* w = Find(window);
  if (w == nullptr) return nullptr;
  return IsChildWindow(*w) ? w->parent : w->owner;
}

HWND GetDlgItem(HWND parent, int id) {
  const Window* w = Find(parent);
  if (w == nullptr) return nullptr;
  for (HWND child : w->children) {
    if (Find(child)->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const Window* w = Find(window);
  return w != nullptr ? w->id : 0;
}

HWND GetWindow(HWND window, UINT relation) {
  const Window* w = Find(window);
  if (w == nullptr) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? HWND{} : w->children.front();
  const std::vector<HWND>& siblings = SiblingsOf(*w);
  if (relation == GW_HWNDFIRST) return siblings.empty() ? HWND{} : siblings.front();
  if (relation == GW_HWNDNEXT) {
    auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it != siblings.end() && ++it != siblings.end()) return *it;
  }
  return nullptr;
}

HWND GetTopWindow(HWND parent) {
  if (!parent) return Sys().topLevel.empty() ? HWND{} : Sys().topLevel.front();
  return GetWindow(parent, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND window) {
  return window != parent && IsInside(window, parent) ? 1 : 0;
}

std::string GetClassNameOf(HWND window) {
  const Window* w = Find(window);
  return w != nullptr ? w->className : std::string();
}

BOOL EnableWindow(HWND window, BOOL enable) {
  System& s = Sys();
  Window* w = Find(window);
  if (w == nullptr) return 0;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
  }
  if (wasDisabled != !enable) {
    w->frameDirty = true;
    if (!enable && s.focus && IsInside(s.focus, window)) SetFocus(nullptr);
    SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? 1 : 0;
}

// ---- Focus and activation -------------------------------------------------

HWND SetFocus(HWND window) {
  System& s = Sys();
  if (window && Find(window) == nullptr) return nullptr;
  const HWND previous = s.focus;
  if (previous == window) return previous;
  if (window) {
    const HWND top = TopLevelOf(window);
    if (top != s.active) {
      // Activating gives the focus as it goes, or may destroy the window.
      SetActiveWindow(top);
      if (s.focus == window || !IsWindow(window)) return previous;
    }
  }
  s.focus = window;
  if (previous && IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, 0, static_cast<LPARAM>(window.value));
  if (window && s.focus == window) SendMessage(window, WM_SETFOCUS, 0, static_cast<LPARAM>(previous.value));
  return previous;
}

HWND GetFocus() { return Sys().focus; }

HWND SetActiveWindow(HWND window) {
  System& s = Sys();
  Window* w = Find(window);
  if (w == nullptr || IsChildWindow(*w)) return nullptr;
  const HWND previous = s.active;
  if (previous == window) return previous;
  s.active = window;
  BringToTop(window);
  if (Window* old = Find(previous)) {
    old->frameDirty = true;
    SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(window.value));
  }
  // The window that lost the activation may have destroyed this one.
  if (Window* now = Find(window)) {
    now->frameDirty = true;
    if (s.focus && !IsInside(s.focus, window)) {
      HWND lost = s.focus;
      s.focus = nullptr;
      SendMessage(lost, WM_KILLFOCUS, 0, 0);
    }
    SendMessage(window, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(previous.value));
  }
  return previous;
}

HWND GetActiveWindow() { return Sys().active; }

HWND SetCapture(HWND window) {
  if (window && Find(window) == nullptr) return nullptr;
  return std::exchange(Sys().capture, window);
}

void ReleaseCapture() { Sys().capture = nullptr; }

HWND GetCapture() { return Sys().capture; }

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

// ---- Scroll bars -------------------------------------------------------------

namespace {

ScrollBarState* BarOf(HWND window, int bar) {
  Window* w = Find(window);
  if (w == nullptr || (bar != SB_VERT && bar != SB_HORZ)) return nullptr;
  return bar == SB_VERT ? &w->vertical : &w->horizontal;
}

}  // namespace

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  ScrollBarState* state = BarOf(window, bar);
  if (state == nullptr) return 0;
  const int previous = state->position;
  state->position = std::clamp(position, std::min(state->minimum, state->maximum),
                               std::max(state->minimum, state->maximum));
  if (redraw) Find(window)->frameDirty = true;
  return previous;
}

int GetScrollPos(HWND window, int bar) {
  const ScrollBarState* state = BarOf(window, bar);
  return state != nullptr ? state->position : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  ScrollBarState* state = BarOf(window, bar);
  if (state == nullptr) return 0;
  const bool wasShown = state->shown;
  state->minimum = minimum;
  state->maximum = maximum;
  // A range of nothing hides the bar and gives its room to the client area.
  state->shown = !(minimum == 0 && maximum == 0);
  state->position = std::clamp(state->position, std::min(minimum, maximum), std::max(minimum, maximum));
  if (state->shown != wasShown) {
    ExposeWindow(window);
    SendSize(window);
  } else if (redraw) {
    Find(window)->frameDirty = true;
  }
  return 1;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  const ScrollBarState* state = BarOf(window, bar);
  if (state == nullptr) return 0;
  if (minimum != nullptr) *minimum = state->minimum;
  if (maximum != nullptr) *maximum = state->maximum;
  return 1;
}

// ---- The caret ---------------------------------------------------------------

BOOL CreateCaret(HWND window, HGDIOBJ, int, int) {
  System& s = Sys();
  if (Find(window) == nullptr) return 0;
  s.caretOwner = window;
  s.caretPosition = POINT{};
  s.caretShown = 0;  // a new caret starts hidden
  return 1;
}

BOOL DestroyCaret() {
  System& s = Sys();
  if (!s.caretOwner) return 0;
  s.caretOwner = nullptr;
  s.caretShown = 0;
  return 1;
}

BOOL SetCaretPos(int x, int y) {
  System& s = Sys();
  if (!s.caretOwner) return 0;
  s.caretPosition = POINT{x, y};
  return 1;
}

BOOL GetCaretPos(POINT* point) {
  const System& s = Sys();
  if (!s.caretOwner || point == nullptr) return 0;
  *point = s.caretPosition;
  return 1;
}

BOOL ShowCaret(HWND window) {
  System& s = Sys();
  if (!s.caretOwner || (window && window != s.caretOwner)) return 0;
  ++s.caretShown;
  return 1;
}

BOOL HideCaret(HWND window) {
  System& s = Sys();
  if (!s.caretOwner || (window && window != s.caretOwner)) return 0;
  --s.caretShown;
  return 1;
}

// ---- Metrics, keys, cursors and the beep ------------------------------------

int GetSystemMetrics(int index) {
  return internal::CurrentLook().SystemMetric(index, ScreenWidth(), ScreenHeight());
}

int GetKeyState(int virtualKey) {
  const System& s = Sys();
  bool down = false;
  if (virtualKey == VK_SHIFT) down = s.shift;
  if (virtualKey == VK_CONTROL) down = s.control;
  if (virtualKey == VK_MENU) down = s.alt;
  return down ? -128 : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = std::exchange(Sys().cursor, cursor);
  if (previous != cursor && Sys().display != nullptr) {
    Sys().display->CursorChanged(CurrentDisplayState().busyCursor);
  }
  return previous;
}

HCURSOR GetCursor() { return Sys().cursor; }

int ShowCursor(BOOL show) { return show ? ++Sys().cursorCount : --Sys().cursorCount; }

void MessageBeep(UINT) {
  if (Sys().display != nullptr) Sys().display->Beep();
}

}  // namespace platform
