// The busy cursor over the program's cursor resource.
#include "state/busy_cursor.h"

#include "platform/resource.h"
#include "platform/window.h"
#include "state/command_ids.h"
#include "state/main_window_state.h"

namespace state {

void BusyCursor::Show(bool busy) {
  // Ignoring a repeated request keeps previous_ from being overwritten by the busy cursor and the
  // show count balanced: two Show(true) calls need only one Show(false).
  if (!enabled_ || busy == shown_) return;
  shown_ = busy;
  if (busy) {
    previous_ = platform::SetCursor(
        platform::LoadCursor(mainWindow.instance, platform::MAKEINTRESOURCE(IDC_BUSY)));
    platform::ShowCursor(true);
  } else {
    platform::ShowCursor(false);
    platform::SetCursor(previous_);
  }
}

}  // namespace state
