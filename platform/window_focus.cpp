// Focus, activation and the mouse capture.
#include <utility>

#include "platform/window.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {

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

}  // namespace window_model

using namespace window_model;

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

}  // namespace platform
