// The about box and its runner.
#include "dialogs/about_box.h"

#include "dialogs/dialog_ids.h"
#include "dialogs/dialog_runners.h"
#include "dialogs/modal_dialog.h"
#include "platform/dialog.h"
#include "platform/styles.h"
#include "platform/window.h"

namespace dialogs {

void RunAboutBox(platform::HWND owner) { RunModalDialog("ABOUTBOX", ABOUTDLGPROC, owner); }

}  // namespace dialogs

extern "C" platform::BOOL ABOUTDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM) {
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::CentreOverOwner(dialog);
      platform::SetDlgItemText(dialog, dialogs::IDC_ABOUT_VERSION, dialogs::kVersionLine);
      return 1;  // the focus to OK
    case platform::WM_COMMAND:
      // Only OK closes the box: it has no Cancel, so Esc leaves it open.
      if (static_cast<int>(wParam) != platform::IDOK) return 0;
      platform::EndDialog(dialog, 1);
      return 1;
    default:
      return 0;
  }
}
