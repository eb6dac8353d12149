// The dialogs whose windows are not made yet: their commands are reached
// from the menu and the keys and answer that nothing changed.
#include "dialogs/dialog_runners.h"

namespace dialogs {

void RunInfoBox(platform::HWND, const char*) {}
void RunAboutBox(platform::HWND) {}

}  // namespace dialogs
