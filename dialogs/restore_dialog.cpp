// The restore dialog and its runner.
#include "dialogs/restore_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialog_runners.h"
#include "dialogs/modal_dialog.h"
#include "filedlg/show_message.h"
#include "ledger/ledger.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/main_window_state.h"

namespace dialogs {

namespace {

using platform::HWND;

// The deleted transaction shown, from 0 (the oldest) at every opening.
int16_t restoreIndex = 0;
// Set when a transaction was restored; the runner clears it before the
// dialog opens.
bool restoreChanged = false;

void Enable(HWND dialog, int id, bool enable) { platform::EnableWindow(platform::GetDlgItem(dialog, id), enable); }

void Browse(HWND dialog, int id, const state::DateSettings& dates) {
  const int last = std::max<int>(state::TheLedger().deletedCount - 1, 0);
  int index = restoreIndex;
  switch (id) {
    case IDC_RESTORE_FIRST: index = 0; break;
    case IDC_RESTORE_PREV: --index; break;
    case IDC_RESTORE_NEXT: ++index; break;
    default: index = last; break;
  }
  restoreIndex = static_cast<int16_t>(std::clamp(index, 0, last));
  ShowDeletedRecord(dialog, dates, restoreIndex);
}

// "Palauta". A full transaction table refuses with a warning and leaves
// both tables and the dialog as they were.
void Restore(HWND dialog) {
  switch (saldora::RestoreTransaction(state::TheLedger(), restoreIndex)) {
    case saldora::TableResult::kDone:
      break;
    case saldora::TableResult::kTableFull:
      filedlg::ShowMessage(dialog, true, kTransactionsFullString);
      return;
    case saldora::TableResult::kNoRecord:
      return;  // an empty deleted table: nothing to restore
  }
  state::MarkLedgerDirty();
  restoreChanged = true;
  platform::EndDialog(dialog, 1);
}

void Open(HWND dialog, const state::DateSettings& dates) {
  CentreOverOwner(dialog);
  // The template's room cuts a full table's counter and a description of
  // all its characters.
  MakeRoomForText(dialog, IDC_RESTORE_NUMBER, WidestCounterLength(), false);
  MakeRoomForText(dialog, IDC_RESTORE_TEXT, saldora::kDescriptionSize - 1, false);
  restoreIndex = 0;
  ShowDeletedRecord(dialog, dates, restoreIndex);
}

platform::BOOL Command(HWND dialog, int id, const state::DateSettings& dates) {
  switch (id) {
    case IDC_RESTORE_FIRST:
    case IDC_RESTORE_PREV:
    case IDC_RESTORE_NEXT:
    case IDC_RESTORE_LAST:
      Browse(dialog, id, dates);
      return 1;
    case platform::IDOK:
      Restore(dialog);
      return 1;
    case platform::IDCANCEL:
      platform::EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void ShowDeletedRecord(HWND dialog, const state::DateSettings& dates, int index) {
  const saldora::Ledger& ledger = state::TheLedger();
  const int count = ledger.deletedCount;
  if (ledger.deletedTransactions.empty()) return;
  // An index the table does not hold shows the nearest record rather than
  // one past the end.
  index = std::clamp(index, 0, std::max(count - 1, 0));
  const saldora::TransactionRecord& record = ledger.deletedTransactions[static_cast<std::size_t>(index)];

  if (record.date != 0) ShowDate(dialog, IDC_RESTORE_DATE, record.date, dates);
  ShowCounter(dialog, IDC_RESTORE_NUMBER, index, count);
  platform::SetDlgItemText(dialog, IDC_RESTORE_TEXT, std::string(saldora::GetDescription(record)).c_str());
  ShowAmount(dialog, IDC_RESTORE_AMOUNT, record.amount);
  platform::SetDlgItemText(dialog, IDC_RESTORE_ACCOUNT,
                           std::string(saldora::GetAccountName(ledger, record.account)).c_str());

  Enable(dialog, IDC_RESTORE_FIRST, index != 0);
  Enable(dialog, IDC_RESTORE_PREV, index != 0);
  Enable(dialog, IDC_RESTORE_NEXT, index < count - 1);
  Enable(dialog, IDC_RESTORE_LAST, index < count - 1);
  platform::SetFocus(platform::GetDlgItem(dialog, platform::IDOK));
}

bool RunRestoreDialog(HWND owner) {
  restoreChanged = false;
  RunModalDialog("PALAUTUS", PALAUTUSDLGPROC, owner);
  if (restoreChanged) {
    saldora::Ledger& ledger = state::TheLedger();
    saldora::SortTransactions(ledger, ledger.sortKey);
    saldora::RecomputeTotals(ledger);
  }
  return restoreChanged;
}

}  // namespace dialogs

extern "C" platform::BOOL PALAUTUSDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM) {
  // The date settings are read afresh for each message handled, so that a
  // change of them shows at once.
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::Open(dialog, state::ReadDateSettings());
      return 0;  // the focus is on "Palauta"
    case platform::WM_COMMAND:
      return dialogs::Command(dialog, static_cast<int>(wParam), state::ReadDateSettings());
    default:
      return 0;
  }
}
