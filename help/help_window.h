// The help window: a top-level window of its own class that shows the
// program's help text and ends with the program.
#pragma once

#include "platform/types.h"

namespace help {

// The help window's procedure, registered with its class at start.
platform::LRESULT HELPWNDPROC(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam);

// Opens the help window beside owner; false when none could be made.
bool OpenHelpWindow(platform::HWND owner);

}  // namespace help
