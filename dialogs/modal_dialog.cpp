// Running the program's modal dialogs.
#include "dialogs/modal_dialog.h"

#include <algorithm>

#include "platform/window.h"
#include "state/main_window_state.h"

namespace dialogs {

bool dialogChanged = false;

void MarkLedgerChanged() {
  dialogChanged = true;
  state::MarkLedgerDirty();
}

int RunModalDialog(const char* templateName, platform::DLGPROC procedure, platform::HWND owner) {
  const int result = platform::DialogBox(state::mainWindow.instance, templateName, owner, procedure);
  return result < 0 ? 0 : result;
}

namespace {

// Rounds down to a multiple of step, also below 0.
int Floor(int value, int step) { return (value >= 0 ? value : value - step + 1) / step * step; }

}  // namespace

void CentreOverOwner(platform::HWND dialog) {
  const platform::HWND owner = platform::GetParent(dialog);
  platform::RECT box;
  platform::RECT over;
  if (!platform::GetWindowRect(dialog, &box) || !platform::GetWindowRect(owner, &over)) return;
  // Four dialog units across and eight down are one character of the
  // dialog's font: the step that keeps the controls on their cells.
  platform::RECT cell{0, 0, 4, 8};
  platform::MapDialogRect(dialog, &cell);
  const int across = std::max<int>(cell.right, 1);
  const int down = std::max<int>(cell.bottom, 1);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  int left = Floor(over.left + (over.right - over.left - width) / 2, across);
  int top = Floor(over.top + (over.bottom - over.top - height) / 2, down);
  const int screenWidth = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  const int screenHeight = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  left = std::max(0, std::min(left, Floor(screenWidth - width, across)));
  top = std::max(0, std::min(top, Floor(screenHeight - height, down)));
  platform::MoveWindow(dialog, left, top, width, height, false);
}

}  // namespace dialogs
