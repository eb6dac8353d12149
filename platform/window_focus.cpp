// Focus, activation and the mouse capture, and stepping through the
// top-level windows with Alt+F6 and Alt+Shift+F6.
#include <utility>

#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {

HWND NextActivationCandidate(HWND leaving) {
  // The owner, even as an icon: a dialog over a minimized window gives the
  // keys back to that icon, and not to nothing, where no key could reach
  // anything any more. It may still be disabled by the dialog that ends.
  const Window* w = Find(leaving);
  if (w != nullptr && w->owner) {
    const Window* owner = Find(w->owner);
    if (owner != nullptr && (owner->style & WS_VISIBLE) != 0) return w->owner;
  }
  HWND icon;
  for (HWND handle : Sys().topLevel) {
    if (handle == leaving) continue;
    const Window* candidate = Find(handle);
    if (candidate == nullptr || (candidate->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) continue;
    if (!candidate->minimized) return handle;
    if (!icon) icon = handle;
  }
  return icon;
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

namespace internal {
namespace {

bool IsSwitchTarget(HWND h, HWND from, bool icons) {
  return h != from && IsWindowVisible(h) && IsWindowEnabled(h) && (icons || !IsIconic(h));
}

}  // namespace

// The bottom one is taken, which brings it to the top, so that repeated
// presses visit every window.
bool SwitchToNextWindow(HWND from, bool icons) {
  HWND bottom;
  for (HWND h : Sys().topLevel) {
    if (IsSwitchTarget(h, from, icons)) bottom = h;
  }
  if (bottom) SetActiveWindow(bottom);
  return static_cast<bool>(bottom);
}

// The window goes to the bottom and the topmost other one takes the keys.
void SwitchToPreviousWindow(HWND from) {
  for (HWND h : Sys().topLevel) {
    if (!IsSwitchTarget(h, from, true)) continue;
    window_model::SendToBottom(from);
    SetActiveWindow(h);
    return;
  }
}

}  // namespace internal

}  // namespace platform
