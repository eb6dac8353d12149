// The transaction list's lines and its keys and clicks.
#include "app/transaction_list.h"

#include <string>

#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/resource.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "state/busy_cursor.h"
#include "state/command_ids.h"
#include "state/main_window_state.h"

namespace app {

// The program state and the command ids, which this file reads throughout.
using namespace state;

namespace {

constexpr platform::UINT kListLineString = 709;
constexpr int kStringBufferSize = 80;

}  // namespace

// Divides the client height by the height of the top line and adds one for a partial line: 100
// pixels with lines of 16 give 6 + 1 = 7. An exact fit of 96 pixels gives 7 as well.
int16_t CountVisibleLines(platform::HWND list) {
  platform::RECT client;
  platform::GetClientRect(list, &client);
  // Zeroed so that a rectangle the list box does not fill in has height 0, which returns 1 below
  // instead of dividing by zero.
  platform::RECT top{};
  const platform::WPARAM topIndex = static_cast<platform::WPARAM>(SendMessageOrZero(list, platform::LB_GETTOPINDEX));
  platform::SendMessage(list, platform::LB_GETITEMRECT, topIndex, reinterpret_cast<platform::LPARAM>(&top));
  const int lineHeight = top.bottom - top.top;
  if (lineHeight <= 0) return 1;
  return static_cast<int16_t>(client.bottom / lineHeight + 1);
}

void FillTransactionList(platform::HWND list) {
  const saldora::Ledger& ledger = TheLedger();
  BusyCursor cursor(platform::IsWindowVisible(list));
  cursor.Show(true);
  const DateSettings dates = ReadDateSettings();
  int lastVisible = CountVisibleLines(list);
  // From here on this is the index of the line that turns drawing on again, so it must not lie
  // past the last transaction: with 3 transactions and a count of 7 it becomes 2. An empty ledger
  // gives -1, which the loop never meets.
  if (lastVisible >= ledger.transactionCount) lastVisible = ledger.transactionCount - 1;

  platform::SendMessage(list, platform::WM_SETREDRAW, 0, 0);
  bool redrawing = false;
  platform::SendMessage(list, platform::LB_RESETCONTENT, 0, 0);
  char format[kStringBufferSize] = {};
  platform::LoadString(mainWindow.instance, kListLineString, format, sizeof format);

  // Line i has to stand for transaction i, since OnTransactionListNotification stores the list's
  // selected index as the current transaction.
  for (int16_t i = 0; i < ledger.transactionCount; ++i) {
    const std::string line = FormatTransactionLine(ledger, i, format, dates);
    // The first page shows at once when it is complete; the rest grows the
    // scroll bar as it comes.
    if (i == lastVisible) {
      platform::SendMessage(list, platform::WM_SETREDRAW, 1, 0);
      redrawing = true;
    }
    const platform::LRESULT added =
        platform::SendMessage(list, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(line.c_str()));
    // The first line that cannot be added ends the filling, with a beep; the lines before it stay
    // in the list.
    if (added == platform::LB_ERR || added == platform::LB_ERRSPACE) {
      platform::MessageBeep(0);
      break;
    }
  }
  // Drawing is still off here when the ledger is empty or when adding failed before the first page
  // was complete. Without this the list would no longer repaint.
  if (!redrawing) platform::SendMessage(list, platform::WM_SETREDRAW, 1, 0);
}

platform::LRESULT LISTPROC(platform::HWND list, platform::UINT message, platform::WPARAM wParam,
                           platform::LPARAM lParam) {
  const platform::HWND parent = platform::GetParent(list);
  if (message == platform::WM_KEYDOWN && wParam == platform::VK_RETURN) {
    // Enter is sent on as the list's double-click notification, the code that
    // OnTransactionListNotification turns into CMD_ENTRY. SendMessage returns only when the parent
    // has handled it, so the list box gets the key after that.
    platform::SendMessage(parent, platform::WM_COMMAND, CMD_LIST_ACTION,
                          platform::MAKELPARAM(list.value, platform::LBN_DBLCLK));
  } else if (message == platform::WM_RBUTTONDOWN && TheLedger().deletedCount != 0) {
    platform::SendMessage(parent, platform::WM_COMMAND, CMD_RESTORE, 0);
  }
  // The list box's own procedure does the scrolling, selecting and drawing; the default procedure
  // stands in while none is stored.
  if (mainWindow.listBoxProc == nullptr) return platform::DefWindowProc(list, message, wParam, lParam);
  return platform::CallWindowProc(mainWindow.listBoxProc, list, message, wParam, lParam);
}

void OnTransactionListNotification(platform::HWND window, platform::WORD code) {
  if (code == platform::LBN_SELCHANGE) {
    TheLedger().currentTransaction = SendMessageOrZero(mainWindow.transactionList, platform::LB_GETCURSEL);
  } else if (code == platform::LBN_DBLCLK) {
    platform::SendMessage(window, platform::WM_COMMAND, CMD_ENTRY, 0);
  }
}

}  // namespace app
