/*
 * Swaps the mouse cursor for the busy one and back, acting only when the wanted state differs from
 * shown_, so a repeated Show(true) cannot overwrite previous_ with the busy cursor.
 */
#include "app/busy_cursor.h"

#include "app/command_ids.h"
#include "filedlg/setup.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace app {

void BusyCursor::Show(bool busy) {
  if (!enabled_ || busy == shown_) return;
  shown_ = busy;
  if (busy) {
    previous_ = platform::SetCursor(
        platform::LoadCursor(filedlg::ProgramInstance(), platform::MAKEINTRESOURCE(IDC_BUSY)));
    platform::ShowCursor(true);
  } else {
    platform::ShowCursor(false);
    platform::SetCursor(previous_);
  }
}

}  // namespace app
