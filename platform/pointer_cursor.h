// What the mouse pointer shows, for a front end that draws the pointer
// itself: the cursor the program set while it is not the arrow (the busy
// cursor), else the class cursor of the window under the pointer.
#pragma once

#include "platform/types.h"

namespace platform {

// The cursor at a screen point; the system's arrow where no window with a
// cursor of its own lies.
HCURSOR CursorAt(POINT screen);

}  // namespace platform
