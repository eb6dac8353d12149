// Window scroll bars: their state, and the tracking of a press on one.
#include <algorithm>

#include "platform/look.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {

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

}  // namespace window_model

using namespace window_model;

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

}  // namespace platform
