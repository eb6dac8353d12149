// The view switches and the main window's painting.
#include "reports/views.h"

#include <string>

#include "ledger/ledger.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "reports/report_painters.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace reports {

namespace {

using state::mainWindow;

// The string resource holding the heading that PaintMainWindow draws above the transaction list.
constexpr platform::UINT kTransactionHeadingString = 710;
constexpr int kStringBufferSize = 80;
// A list box leaves this many pixels between its border and its text.
constexpr int kListTextInset = 2;

// Sends the hide request only to a visible window, so switching between views that share a child
// control causes no needless change.
void HideIfVisible(platform::HWND window) {
  if (platform::IsWindowVisible(window)) platform::ShowWindow(window, platform::SW_HIDE);
}

// SW_SHOWNA shows the window without activating it, so showing a child does not take the
// activation from the window that has it.
void ShowIfHidden(platform::HWND window) {
  if (!platform::IsWindowVisible(window)) platform::ShowWindow(window, platform::SW_SHOWNA);
}

// The client area from the given x to the right edge, from top to bottom.
void InvalidateFrom(platform::HWND window, int left, int top, int bottom) {
  // Starts from the full client rectangle and narrows it; a negative bottom keeps the client
  // area's own lower edge. The last argument of InvalidateRect has the background erased too, so
  // old text does not show through the transparent painting.
  platform::RECT area;
  platform::GetClientRect(window, &area);
  area.left = left;
  area.top = top;
  if (bottom >= 0) area.bottom = bottom;
  platform::InvalidateRect(window, &area, true);
}

// Leaves the control panel on the left untouched: with a charWidth of 8 the area starts at x =
// 160.
void InvalidateReportArea(platform::HWND window) {
  InvalidateFrom(window, kReportColumn * mainWindow.charWidth, 0, -1);
}

// Where the transaction list's text starts, in the main window's client
// coordinates: behind the list's border and its inset, so that the heading's
// words stand over their columns whatever the look makes of the border (3
// pixels on a screen of pixels, one cell in the cell look).
int ListTextLeft(platform::HWND window) {
  // The list's client origin already lies inside its border, so mapping it to the screen and back
  // into the window includes the border's width without asking for it.
  platform::POINT origin{0, 0};
  platform::ClientToScreen(mainWindow.transactionList, &origin);
  platform::ScreenToClient(window, &origin);
  return origin.x + kListTextInset;
}

}  // namespace

// Leaves currentView as it is; the caller sets the new value afterwards.
void UncheckCurrentView() {
  if (mainWindow.currentView != state::kNoView) {
    platform::CheckMenuItem(mainWindow.mainMenu, mainWindow.currentView, platform::MF_BYCOMMAND | platform::MF_UNCHECKED);
  }
}

void MarkCurrentView(state::ViewKind view) {
  // Must run before currentView is overwritten, because it finds the old item through that field.
  // Choosing the current view again just clears and sets the same mark.
  UncheckCurrentView();
  platform::CheckMenuItem(mainWindow.mainMenu, view, platform::MF_BYCOMMAND | platform::MF_CHECKED);
  mainWindow.currentView = view;
}

void ShowGraphicsSetting(platform::HWND button, bool on) {
  platform::SendMessage(button, platform::BM_SETCHECK, on ? 1 : 0, 0);
  // MF_ENABLED also undoes the graying that ShowTransactionView applies, so entering any report
  // view makes the command available again.
  platform::ModifyMenu(mainWindow.mainMenu, state::CMD_GRAPHICS,
                       platform::MF_BYCOMMAND | platform::MF_STRING | platform::MF_ENABLED, state::CMD_GRAPHICS,
                       on ? "&Grafiikka OFF" : "&Grafiikka ON");
}

void FillReportList(platform::HWND list, bool months, int16_t selection) {
  // Redrawing stays off while the rows are replaced, so the list does not repaint for each added
  // string.
  platform::SendMessage(list, platform::WM_SETREDRAW, 0, 0);
  platform::SendMessage(list, platform::LB_RESETCONTENT, 0, 0);
  if (months) {
    for (const char* name : MonthNames) {
      platform::SendMessage(list, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(name));
    }
  } else {
    const saldora::Ledger& ledger = state::TheLedger();
    for (int16_t account = 0; account < ledger.accountCount; ++account) {
      // The local string provides the terminated text that LB_ADDSTRING expects and lives until
      // SendMessage has returned.
      const std::string name(saldora::GetAccountName(ledger, account));
      platform::SendMessage(list, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(name.c_str()));
    }
  }
  platform::SendMessage(list, platform::WM_SETREDRAW, 1, 0);
  platform::SendMessage(list, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(selection), 0);
  platform::SetFocus(list);
}

void ShowNoView(platform::HWND window) {
  // Comes before currentView is cleared, since it needs the old value to find the checked item.
  UncheckCurrentView();
  mainWindow.focusChild = platform::HWND{};
  mainWindow.currentView = state::kNoView;
  HideIfVisible(mainWindow.transactionList);
  HideIfVisible(mainWindow.reportList);
  HideIfVisible(mainWindow.graphicsCheck);
  platform::InvalidateRect(window, nullptr, true);
}

void ShowTransactionView(platform::HWND window) {
  MarkCurrentView(state::CMD_VIEW_TRANSACTIONS);
  // Focus goes to the transaction list before the other children are hidden, so it does not stay
  // on a control that disappears.
  platform::SetFocus(mainWindow.transactionList);
  HideIfVisible(mainWindow.reportList);
  HideIfVisible(mainWindow.graphicsCheck);
  mainWindow.focusChild = mainWindow.transactionList;
  platform::InvalidateRect(window, nullptr, true);
  ShowIfHidden(mainWindow.transactionList);
  // The setting has no effect on this view; ShowGraphicsSetting enables the item again when a
  // report is shown.
  platform::EnableMenuItem(mainWindow.mainMenu, state::CMD_GRAPHICS, platform::MF_BYCOMMAND | platform::MF_GRAYED);
}

// Relies on the command ids rising from 222 to 225. View 222 passes all three opening conditions,
// 223 the last two, 224 only the reset of the selection, and 225 none, so a switch to 225 leaves
// the ledger's currentAccount alone.
bool ShowReportView(platform::HWND window, state::ViewKind view, bool graphicsOn, int16_t& reportIndex,
                    int16_t& prevReportIndex) {
  // Each view enters the chain at its own step and runs every later one.
  if (view == state::CMD_VIEW_TOTALS_BY_MONTH) {
    mainWindow.focusChild = platform::HWND{};
    HideIfVisible(mainWindow.graphicsCheck);
  }
  if (view <= state::CMD_VIEW_TOTALS_BY_ACCOUNT) HideIfVisible(mainWindow.reportList);
  if (view <= state::CMD_VIEW_ACCOUNTS_BY_MONTH) {
    reportIndex = 0;
    state::TheLedger().currentAccount = 0;
  }
  MarkCurrentView(view);
  HideIfVisible(mainWindow.transactionList);
  ShowGraphicsSetting(mainWindow.graphicsCheck, graphicsOn);

  switch (view) {
    case state::CMD_VIEW_TOTALS_BY_ACCOUNT:
      mainWindow.focusChild = mainWindow.graphicsCheck;
      ShowIfHidden(mainWindow.graphicsCheck);
      platform::SetFocus(mainWindow.graphicsCheck);
      return false;
    case state::CMD_VIEW_MONTHLY:
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH:
      // The month report starts on the calendar's month, whatever the
      // ledger's year.
      if (view == state::CMD_VIEW_MONTHLY) reportIndex = UGETMONTH(UGETTODAY());
      // Both indexes start equal, so a notification for the row selected here does not repaint the
      // report a second time. For the month report the index counts from 0, as MonthNames does: a
      // day in March gives 2 and selects "Maaliskuu".
      prevReportIndex = reportIndex;
      mainWindow.focusChild = mainWindow.reportList;
      platform::InvalidateRect(window, nullptr, true);
      ShowIfHidden(mainWindow.reportList);
      ShowIfHidden(mainWindow.graphicsCheck);
      FillReportList(mainWindow.reportList, view == state::CMD_VIEW_MONTHLY, reportIndex);
      return true;
    // View 222 ends here with no child control shown and no focusChild; the caller still has to
    // invalidate the window.
    default:
      return false;
  }
}

void ApplyGraphicsSetting(platform::HWND window, bool on) {
  ShowGraphicsSetting(mainWindow.graphicsCheck, on);
  InvalidateReportArea(window);
  // Covers the full width, unlike the call above, so the top two text lines left of the report
  // column are repainted as well. With a lineHeight of 16 that is y = 0 to 32.
  InvalidateFrom(window, 0, 0, 2 * mainWindow.lineHeight);
}

void OnReportListNotification(platform::HWND window, platform::WORD code) {
  if (code != platform::LBN_SELCHANGE) return;
  // A list without a selection answers -1, which reads as 0 here, so the report falls back to the
  // first month or account.
  mainWindow.reportIndex = state::SendMessageOrZero(mainWindow.reportList, platform::LB_GETCURSEL);
  if (mainWindow.reportIndex == mainWindow.prevReportIndex) return;
  mainWindow.prevReportIndex = mainWindow.reportIndex;
  InvalidateReportArea(window);
}

void PaintMainWindow(platform::HWND window, bool graphicsOn, int16_t reportIndex) {
  platform::PAINTSTRUCT paint;
  // BeginPaint validates the update region and must be paired with EndPaint on every path, so the
  // cases below break out of the switch instead of returning.
  const platform::HDC dc = platform::BeginPaint(window, &paint);
  platform::SelectObject(dc, platform::GetStockObject(platform::SYSTEM_FIXED_FONT));
  platform::SetBkMode(dc, platform::TRANSPARENT);
  switch (mainWindow.currentView) {
    case state::CMD_VIEW_TRANSACTIONS: {
      char heading[kStringBufferSize] = {};
      // LoadString returns the number of characters without the NUL, which is just what TextOut
      // needs; a missing string gives 0 and draws nothing.
      const int length = platform::LoadString(mainWindow.instance, kTransactionHeadingString, heading, sizeof heading);
      platform::TextOut(dc, ListTextLeft(window), 0, heading, length);
      // Every repaint brings the list's selection back to the current
      // transaction.
      platform::SendMessage(mainWindow.transactionList, platform::LB_SETCURSEL,
                            static_cast<platform::WPARAM>(state::TheLedger().currentTransaction), 0);
      break;
    }
    case state::CMD_VIEW_TOTALS_BY_MONTH:
      PaintTotalsByMonth(dc);
      break;
    case state::CMD_VIEW_TOTALS_BY_ACCOUNT:
      PaintTotalsByAccount(dc, graphicsOn);
      break;
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH:
      PaintAccountByMonth(dc, graphicsOn, reportIndex);
      break;
    case state::CMD_VIEW_MONTHLY:
      PaintMonthReport(dc, graphicsOn, reportIndex);
      break;
    // With kNoView nothing is drawn over the erased background.
    default:
      break;
  }
  platform::EndPaint(window, &paint);
}

}  // namespace reports
