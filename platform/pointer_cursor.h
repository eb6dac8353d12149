// What a front end that shows the pointer and the window's icon itself asks
// of the window model: the cursor the program set while it is not the arrow
// (the busy cursor), else the class cursor of the window under the pointer;
// and a window's class icon.
#pragma once

#include "platform/types.h"

namespace platform {

// The cursor at a screen point; the system's arrow where no window with a
// cursor of its own lies.
HCURSOR CursorAt(POINT screen);

// The icon of a window's class; null for none or a stale window.
HICON ClassIconOf(HWND window);

}  // namespace platform
