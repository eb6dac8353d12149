// What the standard controls share: their registration and the notification
// they send their parent.
#include "platform/controls.h"

#include "platform/controls_internal.h"
#include "platform/window.h"

namespace platform {

LRESULT SendNotification(HWND control, WORD code) {
  return SendMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                     MAKELPARAM(control.value, code));
}

void RegisterControlClasses() {
  internal::RegisterButtonClass();
  internal::RegisterStaticClass();
  internal::RegisterEditClass();
  internal::RegisterListBoxClass();
}

}  // namespace platform
