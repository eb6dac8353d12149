// Running the program's modal dialogs.
#include "dialogs/modal_dialog.h"

#include <algorithm>

#include "ledger/records.h"
#include "platform/controls.h"
#include "platform/format.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace dialogs {

bool dialogChanged = false;

void MarkLedgerChanged() {
  dialogChanged = true;
  state::MarkLedgerDirty();
}

int RunModalDialog(const char* templateName, platform::DLGPROC procedure, platform::HWND owner,
                   platform::LPARAM initParam) {
  const int result = platform::DialogBoxParam(state::mainWindow.instance, templateName, owner, procedure, initParam);
  // DialogBoxParam gives -1 when the dialog could not be made. Callers see that as 0, the same as
  // a dialog ended with 0, so a dialog run through here should not end with a negative result of
  // its own.
  return result < 0 ? 0 : result;
}

namespace {

// Rounds down to a multiple of step, also below 0.
int Floor(int value, int step) { return (value >= 0 ? value : value - step + 1) / step * step; }

}  // namespace

void SelectField(platform::HWND dialog, int id) {
  const platform::HWND field = platform::GetDlgItem(dialog, id);
  platform::SetFocus(field);
  // The low half is the start, 0, and the high half, all ones, is -1 as the end, which stretches
  // the selection to the end of the text.
  platform::SendMessage(field, platform::EM_SETSEL, 0, platform::MAKELPARAM(0, 0xFFFFFFFFu));
}

void CentreOverOwner(platform::HWND dialog) {
  const platform::HWND owner = platform::GetParent(dialog);
  platform::RECT box;
  platform::RECT over;
  // Without both rectangles the dialog stays where its template put it.
  if (!platform::GetWindowRect(dialog, &box) || !platform::GetWindowRect(owner, &over)) return;
  // Four dialog units across and eight down are one character of the
  // dialog's font: the step that keeps the controls on their cells.
  platform::RECT cell{0, 0, 4, 8};
  platform::MapDialogRect(dialog, &cell);
  // Floor divides by the step, so a cell of 0 must not reach it.
  const int across = std::max<int>(cell.right, 1);
  const int down = std::max<int>(cell.bottom, 1);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // An owner from 100 to 740 and a dialog 300 wide give 100 + 170 = 270, which a cell of 8 rounds
  // down to 264. An owner partly left of the screen can make this negative, which the limits below
  // correct.
  int left = Floor(over.left + (over.right - over.left - width) / 2, across);
  int top = Floor(over.top + (over.bottom - over.top - height) / 2, down);
  const int screenWidth = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  const int screenHeight = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  // The right limit is rounded to a cell as well, so that a dialog pushed back from the edge keeps
  // its step. The 0 is applied last: a dialog wider than the screen has a negative limit and then
  // starts at the left edge.
  left = std::max(0, std::min(left, Floor(screenWidth - width, across)));
  top = std::max(0, std::min(top, Floor(screenHeight - height, down)));
  platform::MoveWindow(dialog, left, top, width, height, false);
}

void MakeRoomForText(platform::HWND dialog, int id, int characters, bool centred) {
  const platform::HWND text = platform::GetDlgItem(dialog, id);
  platform::RECT place;
  if (!platform::GetWindowRect(text, &place)) return;
  platform::POINT topLeft{place.left, place.top};
  // GetWindowRect gives screen coordinates, but MoveWindow places a child control in its parent's
  // client area.
  platform::ScreenToClient(dialog, &topLeft);
  platform::RECT character{0, 0, 4, 8};  // four units across are one character
  platform::MapDialogRect(dialog, &character);
  const int width = place.right - place.left;
  const int needed = characters * character.right;
  // A control already wide enough keeps its place, so nothing is ever narrowed. The test for 0
  // also guards the division below.
  if (character.right <= 0 || width >= needed) return;
  if (centred) {
    // Half the missing width, rounded up to whole characters. With 11 characters of 8 pixels, 88
    // are needed; a width of 60 gives (28 + 15) / 16 = 2 characters, so 16 pixels go on each side
    // and the new width is 92.
    const int side = (needed - width + 2 * character.right - 1) / (2 * character.right) * character.right;
    platform::MoveWindow(text, topLeft.x - side, topLeft.y, width + 2 * side, place.bottom - place.top, false);
  } else {
    platform::MoveWindow(text, topLeft.x, topLeft.y, needed, place.bottom - place.top, false);
  }
}

namespace {

// Shared by ShowCounter and WidestCounterLength, so that the room measured follows the text shown.
constexpr const char* kCounterFormat = "%d / %d";
// "1337 / 1337", or any two 16-bit numbers.
constexpr int kCounterTextSize = 16;
// Six digits, two one-character separators and the NUL, with room to spare.
constexpr int kDateTextSize = 16;
// The amount as "%.2f": room for any double.
constexpr int kAmountTextSize = 400;

}  // namespace

void ShowCounter(platform::HWND dialog, int id, int index, int count) {
  char counter[kCounterTextSize] = {};
  // Index 4 of 12 records reads "5 / 12", and an empty table at index 0 reads "0 / 0".
  platform::FormatText(counter, sizeof counter, kCounterFormat, count > 0 ? index + 1 : index, count);
  platform::SetDlgItemText(dialog, id, counter);
}

void ShowDate(platform::HWND dialog, int id, saldora::LongDate date, const state::DateSettings& dates) {
  char text[kDateTextSize] = {};
  ULONGDATETOSTRING(text, date, dates.order, dates.separator);
  platform::SetDlgItemText(dialog, id, text);
}

void ShowAmount(platform::HWND dialog, int id, double amount) {
  // The largest double has 309 digits before the point; with sign, point, two decimals and the NUL
  // that is 314 characters.
  char text[kAmountTextSize] = {};
  platform::FormatText(text, sizeof text, "%.2f", amount);
  platform::SetDlgItemText(dialog, id, text);
}

int WidestCounterLength() {
  char widest[kCounterTextSize] = {};
  // Formats the counter of a full table instead of keeping a fixed number, so a changed
  // MAX_TRANSACTIONS carries over to the callers that widen their controls by it.
  return platform::FormatText(widest, sizeof widest, kCounterFormat, static_cast<int>(saldora::MAX_TRANSACTIONS),
                              static_cast<int>(saldora::MAX_TRANSACTIONS));
}

}  // namespace dialogs
