// The main window: its procedure, its child windows, brushes and font, and
// the ledger named on the command line.
#pragma once

#include "platform/types.h"

namespace app {

// The main window's procedure, exported under its classic name WNDPROC.
// WM_CREATE takes the command line (a ledger file name, possibly empty, host
// encoding) as its creation parameter.
platform::LRESULT MainWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) __asm__("WNDPROC");

// The brushes, the text metrics, the list font and the three hidden child
// windows of the main window.
void CreateChildWindows(platform::HWND window);

}  // namespace app
