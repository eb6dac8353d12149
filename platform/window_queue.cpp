// The message queue: sending and posting, the quit message, the loop's
// GetMessage and PeekMessage with the paints and input they wait for, and
// the translation of keys into characters.
#include <deque>

#include "platform/front_end.h"
#include "platform/window.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {
namespace {

// Feeds the message loops from several sources in a fixed order: queued messages first, then a
// posted quit, then a window waiting to be painted, and only GetMessage goes on to wait for input.
// Quit and paint are made on demand from state in the shared System, so they come after what is
// already queued. Sending skips the queue and calls the window's procedure at once. In a loop,
// TranslateMessage puts the character behind the key in the queue, and DispatchMessage hands each
// message to its window.
bool Matches(const MSG& msg, HWND window, UINT first, UINT last) {
  if (window && msg.hwnd != window && !IsInside(msg.hwnd, window)) return false;
  // Two zeros mean no filter on the message number; otherwise both ends count, so first and last
  // both WM_CHAR let only WM_CHAR through.
  if (first == 0 && last == 0) return true;
  return msg.message >= first && msg.message <= last;
}

bool TakeQueued(MSG* out, HWND window, UINT first, UINT last, bool remove) {
  std::deque<MSG>& queue = Sys().queue;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    // Messages passed over stay in the queue in their order, for a later call with a wider filter.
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
  // Only the flag goes; quitCode stays, so GetMessage can post the same code again when input has
  // run out.
  if (remove) s.quitPosted = false;
  return true;
}

// Nothing is taken off any list here: the same window can be reported again until its invalid area
// is validated.
bool TakePaint(MSG* out, HWND window) {
  PaintLayerParts();
  HWND paint = NextWindowToPaint();
  if (!paint || (window && !IsInside(paint, window))) return false;
  *out = MSG{};
  out->hwnd = paint;
  out->message = WM_PAINT;
  return true;
}

}  // namespace

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned char character) {
  MSG msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.character = character;
  Sys().queue.push_back(msg);
}

}  // namespace window_model

using namespace window_model;

// ---- Messages -------------------------------------------------------------

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(window);
  if (w == nullptr || w->procedure == nullptr) return 0;
  return w->procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted and queued as it is; only a handle that no longer finds a window is
  // refused.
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
    // The screen is shown only here, with nothing left to handle or paint, so a run of paints
    // reaches the display as one update.
    if (s.display != nullptr && s.pixelSurface) {
      s.display->ShowPixels(s.pixelSurface->TakeDamage(), CurrentDisplayState());
    } else if (s.display != nullptr && s.surface != nullptr) {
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
  // A character of 0 marks a key that types nothing.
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
  // The procedure given is called, not the window's own, so a replacement procedure can pass
  // messages on to the one it replaced.
  if (procedure == nullptr || !IsWindow(window)) return 0;
  return procedure(window, message, wParam, lParam);
}

}  // namespace platform
