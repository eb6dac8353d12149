// The help window is not made yet: its command is reached and opens nothing.
#include "help/help_window.h"

#include "platform/window.h"
#include "state/main_window_state.h"

namespace help {

platform::LRESULT HELPWNDPROC(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam) {
  if (message == platform::WM_DESTROY) state::mainWindow.helpOpen = false;
  return platform::DefWindowProc(window, message, wParam, lParam);
}

bool OpenHelpWindow(platform::HWND) { return false; }

}  // namespace help
