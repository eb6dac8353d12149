// The main window's commands: what each menu item, key and child
// notification does, the menu rules applied before every popup and
// accelerator, and the floating menu.
#pragma once

#include "platform/types.h"

namespace app {

// WM_COMMAND of the main window. handled is false for an id that is no
// command of the program, which then goes to the default procedure.
platform::LRESULT OnCommand(platform::HWND window, platform::UINT id, platform::LPARAM lParam, bool& handled);

// Enables, grays and checks the items of the popup at place (the classic
// second parameter of WM_INITMENUPOPUP: the position in the menu bar, with
// 1 in the high half for the system menu, which is left alone).
void UpdateMenuState(platform::HMENU menu, platform::DWORD place);

// A right click at client point (x, y) of the main window: the view menu as
// a floating popup, while there are transactions.
void ShowFloatingMenu(platform::HWND window, int x, int y);

// The question about unsaved changes before the ledger is closed: true when
// the program may go on (nothing to save, saved, or not to be saved).
bool MayDiscardLedger(platform::HWND window);

}  // namespace app
