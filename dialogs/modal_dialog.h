// What the program's own modal dialogs share: running a template of the
// program's resources, its place over the main window, and the flag that
// tells a runner whether its dialog changed the ledger.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace dialogs {

// Set by every add, change and delete of the entry and the account-names
// dialogs, cleared by their runners before the dialog opens.
extern bool dialogChanged;

// Sets dialogChanged and the main window's ledgerDirty.
void MarkLedgerChanged();

// Runs the template of the program's resources modally over owner: the
// dialog's result, or 0 when it could not be made. initParam reaches
// WM_INITDIALOG as its lParam.
int RunModalDialog(const char* templateName, platform::DLGPROC procedure, platform::HWND owner,
                   platform::LPARAM initParam = 0);

// Moves the dialog, while its WM_INITDIALOG runs, to the middle of its
// owner on whole character cells, and then as far as needed to lie on the
// screen.
void CentreOverOwner(platform::HWND dialog);

}  // namespace dialogs
