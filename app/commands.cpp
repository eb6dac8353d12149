// The command handler of the main window and the menu rules.
#include "app/commands.h"

#include "app/ledger_commands.h"
#include "app/print_command.h"
#include "app/text_file_command.h"
#include "app/transaction_list.h"
#include "dialogs/dialog_runners.h"
#include "filedlg/show_message.h"
#include "help/help_window.h"
#include "ledger/ledger.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "reports/views.h"
#include "state/command_ids.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace app {

// The program state and the command ids, which this file reads throughout.
using namespace state;

namespace {

constexpr platform::UINT kNoYearString = 734;

// SendMessage returns only after the window has dealt with the command, so callers can rely on its
// effects in the next line. The zero lParam means a notification code of 0 in OnCommand.
platform::LRESULT Send(platform::HWND window, platform::UINT command) {
  return platform::SendMessage(window, platform::WM_COMMAND, static_cast<platform::WPARAM>(command), 0);
}

// Rebuilds the current view from the ledger, after a change.
void Reshow(platform::HWND window) {
  // A view is identified by the id of the command that shows it, so sending currentView as a
  // command builds that view again.
  if (mainWindow.currentView != kNoView) Send(window, mainWindow.currentView);
}

void SetCaption(platform::HWND window) {
  UDOCAPTION(window, mainWindow.windowTitle, TheLedgerFile().ledgerFileName);
}

bool ListShown() { return platform::IsWindowVisible(mainWindow.transactionList); }

void SetListPlace(platform::HWND list) {
  platform::SendMessage(list, platform::LB_SETTOPINDEX, static_cast<platform::WPARAM>(mainWindow.listTopIndex), 0);
}

// The question comes first because a save made from it still needs the old name and ledger. The
// emptied ledgerFileName later makes Save ask for a name, and clearing diskStatusKnown drops the
// comparison with the old file on disk.
void NewLedger(platform::HWND window) {
  if (!MayDiscardLedger(window)) return;
  LedgerFileState& file = TheLedgerFile();
  file.ledgerFileName[0] = '\0';
  file.ledgerPath[0] = '\0';
  file.diskStatusKnown = false;
  SetCaption(window);
  mainWindow.ledgerDirty = false;
  saldora::ResetLedger(TheLedger(), true);
  reports::ShowNoView(window);
}

void OpenLedger(platform::HWND window) {
  if (!MayDiscardLedger(window)) return;
  LedgerFileState& file = TheLedgerFile();
  // A cancelled or failed load leaves the old ledger and names in place, so the dirty flag and the
  // caption must stay untouched too.
  if (!LoadLedger(window, true, file)) return;
  // LoadLedger sets only the path; the name must be taken from it before SetCaption reads it.
  SetLedgerFileName(file);
  SetCaption(window);
  mainWindow.ledgerDirty = false;
  Send(window, CMD_VIEW_TRANSACTIONS);
}

// Gives 1 for saved and 0 for cancelled or failed, which OnCommand passes on as the command's
// result. After a 0 the ledger still counts as changed.
platform::LRESULT SaveAs(platform::HWND window) {
  if (!SaveLedger(window, true, TheLedgerFile())) return 0;
  SetCaption(window);
  mainWindow.ledgerDirty = false;
  return 1;
}

platform::LRESULT Save(platform::HWND window) {
  LedgerFileState& file = TheLedgerFile();
  // A ledger without a name has no file to write to yet, so the user must choose one.
  if (file.ledgerFileName[0] == '\0') return SaveAs(window);
  if (!SaveLedger(window, false, file)) return 0;
  mainWindow.ledgerDirty = false;
  return 1;
}

// Gives 1 only when the ledger has no year and the dialog is refused; 0 says nothing about whether
// an entry was made.
platform::LRESULT Entry(platform::HWND window) {
  saldora::Ledger& ledger = TheLedger();
  if (saldora::GetLedgerYear(ledger) == 0) {
    filedlg::ShowMessage(window, true, kNoYearString);
    return 1;
  }
  const platform::HWND list = mainWindow.transactionList;
  if (ListShown()) {
    mainWindow.listTopIndex = SendMessageOrZero(list, platform::LB_GETTOPINDEX);
    // The list index is used directly as the transaction index, so the lines must stand in the
    // ledger's order. Position and selection are read before the dialog, which may lead to a
    // rebuilt list.
    ledger.currentTransaction = SendMessageOrZero(list, platform::LB_GETCURSEL);
  }
  const bool changed = dialogs::RunEntryDialog(window);
  // Keeps the current transaction from lying above the visible part: with top 10 and current 4,
  // the top becomes 4.
  if (ledger.currentTransaction < mainWindow.listTopIndex) mainWindow.listTopIndex = ledger.currentTransaction;
  // A change rebuilds whatever view is shown, and for the list ShowTransactions then applies
  // listTopIndex. Without a change only the list's place and selection are put back.
  if (mainWindow.currentView != kNoView && changed) {
    Reshow(window);
  } else if (ListShown()) {
    SetListPlace(list);
    platform::SendMessage(list, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(ledger.currentTransaction), 0);
  }
  return 0;
}

void ShowTransactions(platform::HWND window) {
  reports::ShowTransactionView(window);
  // The list must be filled before its top index is set, since the index refers to lines already
  // in it.
  FillTransactionList(mainWindow.transactionList);
  SetListPlace(mainWindow.transactionList);
}

void ShowReport(platform::HWND window, ViewKind view) {
  // When this gives false, the whole window is marked for repainting, background included.
  if (!reports::ShowReportView(window, view, mainWindow.graphicsOn, mainWindow.reportIndex,
                               mainWindow.prevReportIndex)) {
    platform::InvalidateRect(window, nullptr, true);
  }
}

// F6 and Shift+F6: the next or the previous view, round from the last to
// the first; from no view F6 starts at the transactions.
void StepView(platform::HWND window, int step) {
  reports::UncheckCurrentView();
  // Starting from kLastView when there is no view makes a step of 1 run past the end and wrap to
  // kFirstView. The view ids must be consecutive for these steps to land on views.
  ViewKind view = mainWindow.currentView != kNoView ? mainWindow.currentView : kLastView;
  view = static_cast<ViewKind>(static_cast<int>(view) + step);
  if (view < kFirstView) view = kLastView;
  if (view > kLastView) view = kFirstView;
  Send(window, view);
}

// Items are found by command id, not position, so callers can pass the menu bar as well as a
// single popup.
void Enable(platform::HMENU menu, platform::UINT item, bool enabled) {
  platform::EnableMenuItem(menu, item, platform::MF_BYCOMMAND | (enabled ? platform::MF_ENABLED : platform::MF_GRAYED));
}

}  // namespace

bool MayDiscardLedger(platform::HWND window) {
  if (!mainWindow.ledgerDirty) return true;
  // Any answer but Cancel lets the caller go on. CMD_SAVE is the command whose result tells saved
  // (1) from not saved (0).
  return UASKABOUTSAVE(window, mainWindow.programName, TheLedgerFile().ledgerFileName, CMD_SAVE) != platform::IDCANCEL;
}

platform::LRESULT OnCommand(platform::HWND window, platform::UINT id, platform::LPARAM lParam, bool& handled) {
  handled = true;
  // Only the two list notifications use this code, taken from the high half of lParam.
  const platform::WORD code = static_cast<platform::WORD>(platform::HIGHHALF(lParam));
  switch (id) {
    case CMD_NEW:
      NewLedger(window);
      return 0;
    case CMD_OPEN:
      OpenLedger(window);
      return 0;
    case CMD_SAVE:
      return Save(window);
    case CMD_SAVE_AS:
      return SaveAs(window);
    case CMD_PRINT:
      PrintCurrentView(window);
      return 0;
    case CMD_PRINT_TEXT:
      PrintViewToTextFile(window);
      return 0;
    case CMD_EXIT:
      // Leaves through the same message as closing the window, so both ways of ending share one
      // path.
      platform::SendMessage(window, platform::WM_CLOSE, 0, 0);
      return 0;
    case CMD_ENTRY:
      return Entry(window);
    case CMD_LIST_ACTION:
      OnTransactionListNotification(window, code);
      return 0;
    case CMD_RESTORE:
      if (dialogs::RunRestoreDialog(window)) Reshow(window);
      return 0;
    case CMD_FIND:
      if (ListShown() && dialogs::RunSearchDialog(window, mainWindow.transactionList, CMD_FIND) != 0) {
        // Enabled at once through the menu bar, without waiting for the next UpdateMenuState.
        Enable(mainWindow.mainMenu, CMD_FIND_NEXT, true);
      }
      return 0;
    case CMD_FIND_NEXT:
      if (ListShown()) dialogs::FindTransaction(window, mainWindow.transactionList, CMD_FIND_NEXT);
      return 0;
    case CMD_VIEW_TRANSACTIONS:
      ShowTransactions(window);
      return 0;
    case CMD_VIEW_TOTALS_BY_MONTH:
    case CMD_VIEW_TOTALS_BY_ACCOUNT:
    case CMD_VIEW_ACCOUNTS_BY_MONTH:
    case CMD_VIEW_MONTHLY:
      // The command id is itself the view to show.
      ShowReport(window, id);
      return 0;
    case CMD_ACCOUNT_NAMES:
      if (dialogs::RunAccountNamesDialog(window)) Reshow(window);
      return 0;
    case CMD_SETTINGS:
      if (dialogs::RunSettingsDialog(window)) Reshow(window);
      return 0;
    case CMD_SAVE_DISPLAY:
      // Only the flag changes here; the check mark follows at the next UpdateMenuState for place
      // 3.
      mainWindow.saveDesktop = !mainWindow.saveDesktop;
      return 0;
    case CMD_HELP:
      // Only a help window that was made counts as open; otherwise the item
      // would stay grayed with no window to close.
      if (!mainWindow.helpOpen && help::OpenHelpWindow()) mainWindow.helpOpen = true;
      return 0;
    case CMD_INFO:
      dialogs::RunInfoBox(window, TheLedgerFile().ledgerPath);
      return 0;
    case CMD_ABOUT:
      dialogs::RunAboutBox(window);
      return 0;
    case CMD_NEXT_REPORT:
      StepView(window, 1);
      return 0;
    case CMD_PREV_REPORT:
      StepView(window, -1);
      return 0;
    case CMD_MONTH_LIST:
      reports::OnReportListNotification(window, code);
      return 0;
    case CMD_GRAPHICS:
      // Flipped before the call, which needs the new value; ShowReport passes the same flag for
      // reports shown later.
      mainWindow.graphicsOn = !mainWindow.graphicsOn;
      reports::ApplyGraphicsSetting(window, mainWindow.graphicsOn);
      return 0;
    default:
      handled = false;
      return 0;
  }
}

void UpdateMenuState(platform::HMENU menu, platform::DWORD place) {
  const saldora::Ledger& ledger = TheLedger();
  // Accounts alone are enough to make saving, printing and the views available.
  const bool hasData = ledger.transactionCount > 0 || ledger.accountCount > 0;
  // The whole value is compared, so the system menu's 65536 (1 in the high half) does not match
  // case 0.
  switch (place) {
    case 0:
      for (platform::UINT item : {CMD_SAVE, CMD_SAVE_AS, CMD_PRINT, CMD_PRINT_TEXT}) Enable(menu, item, hasData);
      break;
    case 1:
      Enable(menu, CMD_RESTORE, ledger.deletedCount > 0);
      // Without transactions the find items keep what they were.
      if (ledger.transactionCount > 0) {
        const bool listView = mainWindow.currentView == CMD_VIEW_TRANSACTIONS;
        Enable(menu, CMD_FIND, listView);
        Enable(menu, CMD_FIND_NEXT, listView && dialogs::HasSearchWord());
      }
      break;
    case 2:
      // Runs through every id between the two ends, so no other command's id may lie among the
      // views.
      for (platform::UINT item = kFirstView; item <= kLastView; ++item) Enable(menu, item, hasData);
      break;
    case 3:
      platform::CheckMenuItem(menu, CMD_SAVE_DISPLAY,
                              platform::MF_BYCOMMAND | (mainWindow.saveDesktop ? platform::MF_CHECKED : platform::MF_UNCHECKED));
      break;
    case 4:
      Enable(menu, CMD_HELP, !mainWindow.helpOpen);
      break;
    default:
      break;
  }
}

void ShowFloatingMenu(platform::HWND window, int x, int y) {
  if (TheLedger().transactionCount <= 0) return;
  // Needed because this popup is opened directly; the ids are found through the menu bar.
  UpdateMenuState(mainWindow.mainMenu, 2);
  platform::POINT point{x, y};
  platform::ClientToScreen(window, &point);
  platform::TrackPopupMenu(mainWindow.viewMenu, platform::TPM_LEFTBUTTON, point.x - 4 * mainWindow.charWidth,
                           point.y - 3 * mainWindow.lineHeight, 0, window, nullptr);
}

}  // namespace app
