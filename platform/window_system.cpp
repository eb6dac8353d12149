// The window model as a whole: starting and stopping it, the state it keeps,
// what the other parts of the library ask of it, DefWindowProc, the caret,
// the system metrics, the keys' state, cursors and the beep.
#include <algorithm>
#include <cstring>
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
#include "platform/window_state.h"

namespace platform {
namespace window_model {

// Holds the single System, built at the first call, and answers for the window model as a whole.
// Starting clears out any earlier run, attaches a display and an input source, and chooses between
// drawing on cells and drawing on pixels; stopping destroys the windows before it clears what they
// rely on. In between, DefWindowProc gives messages their default handling, while the caret,
// cursor and key calls read or change the shared state. CurrentDisplayState turns that state into
// what the display is told.
System& Sys() {
  static System system;
  return system;
}

std::string WaitingIn() {
  const Window* active = Find(Sys().active);
  if (active == nullptr) return "no window";
  return active->text.empty() ? "a window without a caption" : "\"" + active->text + "\"";
}

DisplayState CurrentDisplayState() {
  const System& s = Sys();
  DisplayState state;
  // No cursor at all does not count as busy; only one that is set and differs from the arrow does.
  state.busyCursor = s.cursor && s.cursor != LoadCursor(nullptr, IDC_ARROW);
  if (s.caretShown > 0 && IsShown(s.caretOwner)) {
    const RECT client = ClientScreenRect(s.caretOwner);
    const POINT at{client.left + s.caretPosition.x, client.top + s.caretPosition.y};
    // The caret's upper left point decides alone: it must lie in the client area and not be
    // covered by another window.
    if (PtInRect(client, at) && VisibleWindowRegion(s.caretOwner).Contains(at)) {
      state.caretShown = true;
      // Division drops the remainder: were a cell 8 pixels wide, x = 20 would give column 2.
      state.caretColumn = at.x / kCellWidth;
      state.caretRow = at.y / kCellHeight;
      // A width or height of 0 or less stands for the thickness of a window border.
      const int width = s.caretSize.x > 0 ? s.caretSize.x : GetSystemMetrics(SM_CXBORDER);
      const int height = s.caretSize.y > 0 ? s.caretSize.y : GetSystemMetrics(SM_CYBORDER);
      state.caret = RECT{at.x, at.y, at.x + width, at.y + height};
    }
  }
  return state;
}

}  // namespace window_model

using namespace window_model;

namespace internal {

Surface* ScreenSurface() { return Sys().surface; }

const Look& CurrentLook() { return Sys().look != nullptr ? *Sys().look : CellLook(); }

void BroadcastSysColorChange() {
  // The loop runs over a copy, since a handler may create, destroy or reorder top-level windows.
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
  // A child window gets a null menu here, and SetWindowMenu refuses one too.
  return w != nullptr && !IsChildWindow(*w) ? w->menu : HMENU{};
}

bool SetWindowMenu(HWND window, HMENU menu) {
  Window* w = Find(window);
  if (w == nullptr || IsChildWindow(*w)) return false;
  // Measured before and after the change, because a menu row takes its room from the client area.
  // If the client height goes from 200 to 180, the window is sent its new size; swapping one menu
  // for another of equal height sends nothing.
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
  // This must come first: stopping clears the very pointers and surfaces set below, and makes a
  // second start without a stop work.
  StopWindowSystem();
  System& s = Sys();
  s.display = &display;
  s.input = &input;
  s.grid.Resize(columns, rows);
  // The surface lives inside the optional, so this pointer holds only until cellSurface is reset.
  s.surface = &s.cellSurface.emplace(s.grid);
  // ScreenRectangle measures the grid or the pixel surface, so it is right only once that is in
  // place.
  s.desktopDirty = Region(ScreenRectangle());
  RegisterControlClasses();
}

void StartWindowSystem(Display& display, InputSource& input, Surface& surface, const Look& look) {
  StopWindowSystem();
  System& s = Sys();
  s.display = &display;
  s.input = &input;
  s.look = &look;
  s.grid.Resize(1, 1);  // blank: nothing of an earlier screen of cells stays to be read
  s.surface = &s.pixelSurface.emplace(surface);
  // The whole screen counts as changed, so the first ShowPixels covers all of it.
  s.pixelSurface->Damage(ScreenRectangle());
  s.desktopDirty = Region(ScreenRectangle());
  RegisterControlClasses();
}

void StopWindowSystem() {
  System& s = Sys();
  // Windows go first, while the display, classes and surface still exist, because their procedures
  // run during destruction and may draw or post. Whatever they leave in the queue or the focus is
  // cleared afterwards. The copy is needed because destroying a window changes topLevel.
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
  s.lastPress = Click{};
  s.pressWasDouble = false;
  s.mouse = POINT{};
  s.nextDefaultPosition = 0;
  s.caretOwner = nullptr;
  s.caretShown = 0;
  s.display = nullptr;
  s.input = nullptr;
  // The plain pointer is cleared before the optionals that own what it points to.
  s.surface = nullptr;
  s.cellSurface.reset();
  s.pixelSurface.reset();
  s.look = nullptr;
  internal::ResetGdi();
}

const CellGrid& ScreenCells() { return Sys().grid; }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return 0;
  // Menus: the bar's and the system menu's keys and clicks, WM_SYSCOMMAND.
  if (LRESULT result = 0; internal::MenuDefWindowProc(window, message, wParam, lParam, &result)) {
    return result;
  }
  // Looked up only after the menu code has run, since that may have sent messages that destroyed
  // the window.
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Beginning and ending the paint with no drawing between them still validates the area, so
      // the window is not asked to paint again.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      // Without a background brush the answer is 0, which says that nothing was erased.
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
      // wParam counts the closing zero too: "Hello" into a buffer of 5 copies "Hell" and returns
      // 4. The test for 0 above keeps the subtraction from wrapping round.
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
      // A focus already on the window or inside it is left alone, so activation does not take it
      // from a child.
      if (wParam != WA_INACTIVE && !IsInside(Sys().focus, window)) SetFocus(window);
      return 0;
    case WM_NCLBUTTONDOWN: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Tracking runs a message loop of its own and returns when the press is over. The window may
      // be gone by then, so w must not be used after it.
      if (wParam == HTVSCROLL) TrackScrollBar(window, SB_VERT, at);
      if (wParam == HTHSCROLL) TrackScrollBar(window, SB_HORZ, at);
      if (wParam == HTCAPTION || wParam == HTBORDER) TrackFramePress(window, wParam, at);
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & MK_ALT) != 0) {
        // Posted rather than sent, so the close is handled after this key message has returned.
        // From a child window it goes to the top-level window around it.
        PostMessage(TopLevelOf(window), WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_CTLCOLOR: {
      const HDC dc(static_cast<uint32_t>(LOWHALF(lParam)));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      // The result is the handle of the brush for the background, matching the text background
      // colour set just above.
      return static_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW).value);
    }
    default:
      return 0;
  }
}

// ---- The caret ---------------------------------------------------------------

BOOL CreateCaret(HWND window, HGDIOBJ, int width, int height) {
  System& s = Sys();
  if (Find(window) == nullptr) return 0;
  // There is one caret for the whole system, so a new one simply replaces another window's.
  s.caretOwner = window;
  s.caretPosition = POINT{};
  s.caretSize = POINT{width, height};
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
  // A null window means whichever window owns the caret; any other must be the owner.
  if (!s.caretOwner || (window && window != s.caretOwner)) return 0;
  ++s.caretShown;
  return 1;
}

BOOL HideCaret(HWND window) {
  System& s = Sys();
  if (!s.caretOwner || (window && window != s.caretOwner)) return 0;
  // Calls are counted and may go below zero: a caret shown once and hidden twice stands at -1 and
  // needs two ShowCaret calls to be seen.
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
  // A negative result means the key is down. Only Shift, Control and Alt are tracked; other keys
  // read as up.
  return down ? -128 : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = std::exchange(Sys().cursor, cursor);
  // The display hears only of a real change, and after the new cursor is stored, since
  // CurrentDisplayState reads it from there.
  if (previous != cursor && Sys().display != nullptr) {
    Sys().display->CursorChanged(CurrentDisplayState().busyCursor);
  }
  return previous;
}

HCURSOR GetCursor() { return Sys().cursor; }

// The new count is returned, not the one before the call.
int ShowCursor(BOOL show) { return show ? ++Sys().cursorCount : --Sys().cursorCount; }

void MessageBeep(UINT) {
  if (Sys().display != nullptr) Sys().display->Beep();
}

}  // namespace platform
