// The dialogs whose windows are not made yet: their commands are reached
// from the menu and the keys and answer that nothing changed.
#include "dialogs/dialog_runners.h"

namespace dialogs {

bool RunRestoreDialog(platform::HWND) { return false; }
int RunSearchDialog(platform::HWND, platform::HWND) { return 0; }
void FindTransaction(platform::HWND, platform::HWND) {}
bool HasSearchWord() { return false; }

}  // namespace dialogs
