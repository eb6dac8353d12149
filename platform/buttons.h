// The helpers that read and set the check marks of a dialog's buttons by id.
#pragma once

#include "platform/types.h"

namespace platform {

// Sets a check box or radio button's check mark: 1 checked, 0 not. False
// when the dialog has no control of that id.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// The check mark of a button (0 or 1); 0 for a missing control.
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks the button checkId and clears every other one whose id lies in
// firstId .. lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

}  // namespace platform
