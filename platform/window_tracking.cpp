// Moving and sizing a top-level window, by the keys of the system menu's
// "Siirrä" and "Muuta kokoa" or by dragging its caption or frame with the
// mouse. The window itself follows, a cell at a time, in a loop of its own
// that ends with Enter or the button's release (the new place stays) or
// with Esc (the window goes back where it was).
#include <algorithm>

#include "platform/look.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {
namespace {

// The edges a drag or the keys move; moving the window moves them all.
struct Edges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};
constexpr Edges kWholeWindow{true, true, true, true};
// The keys size a window by its lower right corner.
constexpr Edges kLowerRightCorner{false, false, true, true};

bool Any(const Edges& edges) { return edges.left || edges.top || edges.right || edges.bottom; }
bool IsMove(const Edges& edges) { return edges.left && edges.top && edges.right && edges.bottom; }

// The smallest a window is sized to: its frame, caption and menu row with
// one row of client area, and room in the caption for the system-menu box
// and a few letters.
POINT MinimumSize(HWND window, const Window& w) {
  const RECT client = ClientScreenRect(window);
  const RECT outer = ScreenRect(w);
  const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
  const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  return POINT{std::max(frameWidth + kCellWidth, 12 * kCellWidth), frameHeight + kCellHeight};
}

// Whole cells: a pointer that moved less than half a cell moves nothing.
int Cells(int pixels, int cell) {
  return (pixels >= 0 ? pixels + cell / 2 : pixels - cell / 2) / cell * cell;
}

// The rectangle of start with its chosen edges moved by (dx, dy), kept on
// the screen and no smaller than minimum.
RECT Moved(const RECT& start, const Edges& edges, int dx, int dy, POINT minimum) {
  const int screenWidth = ScreenWidth();
  const int screenHeight = ScreenHeight();
  if (IsMove(edges)) {
    const int width = start.right - start.left;
    const int height = start.bottom - start.top;
    const int left = std::clamp(start.left + dx, 0, std::max(0, screenWidth - width));
    const int top = std::clamp(start.top + dy, 0, std::max(0, screenHeight - height));
    return RECT{left, top, left + width, top + height};
  }
  RECT r = start;
  if (edges.left) r.left = std::clamp(start.left + dx, 0, std::max(0, start.right - minimum.x));
  if (edges.right) {
    r.right = std::clamp(start.right + dx, std::min(screenWidth, start.left + minimum.x), screenWidth);
  }
  if (edges.top) r.top = std::clamp(start.top + dy, 0, std::max(0, start.bottom - minimum.y));
  if (edges.bottom) {
    r.bottom = std::clamp(start.bottom + dy, std::min(screenHeight, start.top + minimum.y), screenHeight);
  }
  return r;
}

void Place(HWND window, const RECT& r) {
  RECT now;
  GetWindowRect(window, &now);
  if (now.left == r.left && now.top == r.top && now.right == r.right && now.bottom == r.bottom) return;
  MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
}

// The arrow keys' step: a cell across or a row down.
POINT KeyStep(WPARAM key) {
  switch (key) {
    case VK_LEFT: return POINT{-kCellWidth, 0};
    case VK_RIGHT: return POINT{kCellWidth, 0};
    case VK_UP: return POINT{0, -kCellHeight};
    case VK_DOWN: return POINT{0, kCellHeight};
    default: return POINT{};
  }
}

// The loop. byMouse: the left button is held from a press at start (screen
// pixels) and the pointer moves the edges; otherwise the arrow keys do.
void Track(HWND window, const Edges& edges, bool byMouse, POINT start) {
  const Window* w = Find(window);
  if (w == nullptr) return;
  const RECT original = w->rect;
  const POINT minimum = MinimumSize(window, *w);
  RECT keyed = original;  // where the keys have taken it
  const HWND previousCapture = SetCapture(window);
  const bool caretHidden = HideCaret(nullptr) != 0;
  bool done = false;
  bool putBack = false;
  while (!done && IsWindow(window)) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop around this one
      break;
    }
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) {
          putBack = msg.wParam == VK_ESCAPE;
          done = true;
          break;
        }
        const POINT step = KeyStep(msg.wParam);
        if (byMouse || (step.x == 0 && step.y == 0)) break;  // no other key does anything meanwhile
        keyed = Moved(keyed, edges, step.x, step.y, minimum);
        Place(window, keyed);
        break;
      }
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP:
        if (!byMouse) break;
        Place(window, Moved(original, edges, Cells(Sys().mouse.x - start.x, internal::CurrentLook().Grid().x),
                            Cells(Sys().mouse.y - start.y, internal::CurrentLook().Grid().y), minimum));
        done = msg.message == WM_LBUTTONUP;
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
        done = !byMouse;  // a click ends the keys' move where it stands
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_CHAR:
      case WM_SYSCHAR:
      case WM_RBUTTONUP:
        break;
      default:
        DispatchMessage(&msg);
        break;
    }
  }
  // Its procedure may have destroyed the window on the way.
  if (putBack && IsWindow(window)) Place(window, original);
  if (GetCapture() == window) {
    if (IsWindow(previousCapture)) {
      SetCapture(previousCapture);
    } else {
      ReleaseCapture();
    }
  }
  if (caretHidden) ShowCaret(nullptr);
}

}  // namespace

void TrackFramePress(HWND window, WPARAM part, POINT at) {
  const Window* w = Find(window);
  if (w == nullptr) return;
  if (part == HTCAPTION) {
    if (internal::CanMoveWindow(window)) Track(window, kWholeWindow, true, at);
    return;
  }
  if (part != HTBORDER || !internal::CanSizeWindow(window)) return;
  // A press on a line of the frame takes that edge; in a corner, both.
  const RECT r = ScreenRect(*w);
  Edges edges;
  const int across = GetSystemMetrics(SM_CXFRAME);
  const int down = GetSystemMetrics(SM_CYFRAME);
  edges.left = at.x < r.left + across;
  edges.right = at.x >= r.right - across;
  edges.top = at.y < r.top + down;
  edges.bottom = at.y >= r.bottom - down;
  if (Any(edges) && !IsMove(edges)) Track(window, edges, true, at);
}

}  // namespace window_model

namespace internal {

bool CanMoveWindow(HWND window) {
  const window_model::Window* w = window_model::Find(window);
  return w != nullptr && !window_model::IsChildWindow(*w) && (w->style & WS_CAPTION) == WS_CAPTION &&
         (w->style & WS_VISIBLE) != 0 && !w->maximized && !w->minimized;
}

bool CanSizeWindow(HWND window) {
  const window_model::Window* w = window_model::Find(window);
  return CanMoveWindow(window) && (w->style & WS_THICKFRAME) != 0;
}

void MoveOrSizeByKeys(HWND window, bool size) {
  if (!(size ? CanSizeWindow(window) : CanMoveWindow(window))) return;
  const window_model::Edges edges = size ? window_model::kLowerRightCorner : window_model::kWholeWindow;
  window_model::Track(window, edges, false, POINT{});
}

}  // namespace internal
}  // namespace platform
