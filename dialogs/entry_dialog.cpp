// The entry dialog and its runner.
#include "dialogs/entry_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "dialogs/account_list.h"
#include "dialogs/dialog_ids.h"
#include "dialogs/dialog_runners.h"
#include "dialogs/modal_dialog.h"
#include "filedlg/show_message.h"
#include "ledger/ledger.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/ledger_dates.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace dialogs {

namespace {

using platform::HWND;

// What is read of the date and amount fields: 79 characters and the NUL.
constexpr int kFieldTextSize = 80;

// The kind is a property of the account and not of the transaction, so this text has to be written
// again whenever currentAccount changes.
void ShowKind(HWND dialog, int16_t account) {
  const bool expense = saldora::GetAccountKind(state::TheLedger(), account) != saldora::kIncomeAccount;
  platform::SetDlgItemText(dialog, IDC_ENTRY_KIND, expense ? "Menot" : "Tulot");
}

void Enable(HWND dialog, int id, bool enable) { platform::EnableWindow(platform::GetDlgItem(dialog, id), enable); }

bool HasText(HWND dialog, int id) { return platform::GetWindowTextLength(platform::GetDlgItem(dialog, id)) > 0; }

// The description's every change: the storing buttons follow whether it
// holds text.
void DescriptionChanged(HWND dialog) {
  const int16_t count = state::TheLedger().transactionCount;
  UpdateEditButtons(dialog, IDC_ENTRY_TEXT, count);
  // In an empty table the delete button is left as ShowEntryRecord set it, disabled, however much
  // is typed.
  if (count > 0) Enable(dialog, IDC_ENTRY_DELETE, HasText(dialog, IDC_ENTRY_TEXT));
}

// Choosing a row changes only currentAccount. The transaction on show gets the account when Store
// runs, and moving to another record first replaces the choice with that record's own account.
void AccountChosen(HWND dialog) {
  saldora::Ledger& ledger = state::TheLedger();
  ledger.currentAccount = state::SendMessageOrZero(platform::GetDlgItem(dialog, IDC_ENTRY_ACCOUNTS),
                                                   platform::LB_GETCURSEL);
  ShowKind(dialog, ledger.currentAccount);
}

void Browse(HWND dialog, int id, const state::DateSettings& dates) {
  saldora::Ledger& ledger = state::TheLedger();
  // An empty table gives 0 here and not -1, which keeps the range for the clamp below valid. With
  // 5 records last is 4, so a step forward from 4 gives 5 and is brought back to 4.
  const int last = std::max(ledger.transactionCount - 1, 0);
  int index = ledger.currentTransaction;
  switch (id) {
    case IDC_ENTRY_FIRST: index = 0; break;
    case IDC_ENTRY_PREV: --index; break;
    case IDC_ENTRY_NEXT: ++index; break;
    default: index = last; break;
  }
  ledger.currentTransaction = static_cast<int16_t>(std::clamp(index, 0, last));
  // This fills the fields from the record moved to, so anything typed but not stored is lost.
  ShowEntryRecord(dialog, dates);
}

void Today(HWND dialog, const state::DateSettings& dates) { ShowDate(dialog, IDC_ENTRY_DATE, UGETTODAY(), dates); }

// "Lisää" (add) and "Muuta tämä" (change). A refusal leaves the ledger and
// the fields as they were.
void Store(HWND dialog, bool add, const state::DateSettings& dates) {
  saldora::Ledger& ledger = state::TheLedger();
  const int16_t year = saldora::GetLedgerYear(ledger);
  char text[kFieldTextSize] = {};
  platform::GetDlgItemText(dialog, IDC_ENTRY_DATE, text, sizeof text);
  saldora::LongDate date;
  if (text[0] != '\0') {
    date = state::ReadLedgerDate(text, dates, year);
    // The test for -1 comes first, so UGETYEAR is called only on a date that could be read.
    if (date == -1 || UGETYEAR(date) != year) {
      filedlg::ShowMessage(dialog, true, kWrongYearString);
      platform::SetFocus(platform::GetDlgItem(dialog, IDC_ENTRY_DATE));
      return;
    }
  } else {
    date = UGETTODAY();  // no year check: today may lie in another year
  }
  if (add) {
    // The table grows only after the date has been accepted. Appending earlier would leave a blank
    // record behind when the year is wrong.
    if (saldora::AppendTransaction(ledger) != saldora::TableResult::kDone) {
      filedlg::ShowMessage(dialog, true, kTransactionsFullString);
      return;
    }
    // The new record is the table's last. Making it current lets adding and changing share the
    // rest of the function.
    ledger.currentTransaction = static_cast<int16_t>(ledger.transactionCount - 1);
  } else if (ledger.currentTransaction < 0 || ledger.currentTransaction >= ledger.transactionCount) {
    return;  // nothing to change; the button is disabled then
  }
  saldora::TransactionRecord& record = ledger.transactions[static_cast<std::size_t>(ledger.currentTransaction)];
  record.date = date;
  // The buffer starts as zeros and is copied whole, so no tail of a longer earlier description
  // stays in the record. It must be at least as large as the record's field.
  char description[saldora::kDescriptionSize] = {};
  platform::GetDlgItemText(dialog, IDC_ENTRY_TEXT, description, sizeof description);
  std::memcpy(record.description, description, sizeof record.description);
  char amount[kFieldTextSize] = {};
  platform::GetDlgItemText(dialog, IDC_ENTRY_AMOUNT, amount, sizeof amount);
  // The sign typed is dropped: the account's kind tells income from expense.
  record.amount = std::fabs(WATOF(amount));
  // The account comes from currentAccount, which ShowEntryRecord and AccountChosen keep in step
  // with the list's selection.
  record.account = ledger.currentAccount;
  MarkLedgerChanged();
  // Shows the values as stored, for instance the amount without its sign. The table is not sorted
  // here, so an added record stays last until the dialog closes.
  ShowEntryRecord(dialog, dates);
}

void Delete(HWND dialog, const state::DateSettings& dates) {
  saldora::Ledger& ledger = state::TheLedger();
  switch (saldora::DeleteTransaction(ledger, ledger.currentTransaction)) {
    case saldora::TableResult::kDone:
      break;
    case saldora::TableResult::kTableFull:
      filedlg::ShowMessage(dialog, true, kDeletedFullString);
      return;
    case saldora::TableResult::kNoRecord:
      return;  // the button is disabled then
  }
  // The index stays put unless the last record was deleted: removing index 4 of 5 leaves 4
  // records, and the index becomes 3. Removing the only record leaves it at 0.
  if (ledger.currentTransaction >= ledger.transactionCount) {
    ledger.currentTransaction = static_cast<int16_t>(std::max(ledger.transactionCount - 1, 0));
  }
  MarkLedgerChanged();
  ShowEntryRecord(dialog, dates);
}

void Open(HWND dialog, const state::DateSettings& dates) {
  CentreOverOwner(dialog);
  // The template's room shows "999 / 999".
  MakeRoomForText(dialog, IDC_ENTRY_NUMBER, WidestCounterLength(), true);
  FillAccountList(dialog, false);
  // One character less than the record's field, so the terminating NUL fits.
  platform::SendDlgItemMessage(dialog, IDC_ENTRY_TEXT, platform::EM_LIMITTEXT, saldora::kDescriptionSize - 1, 0);
  platform::SendDlgItemMessage(dialog, IDC_ENTRY_ACCOUNTS, platform::LB_SETCURSEL,
                               static_cast<platform::WPARAM>(state::TheLedger().currentAccount), 0);
  // Comes last because it needs the filled account list to select the record's account in.
  ShowEntryRecord(dialog, dates);
}

platform::BOOL Command(HWND dialog, int id, platform::WORD code, const state::DateSettings& dates) {
  switch (id) {
    case IDC_ENTRY_TEXT:
      if (code == platform::EN_CHANGE) DescriptionChanged(dialog);
      return 1;
    case IDC_ENTRY_ACCOUNTS:
      if (code == platform::LBN_SELCHANGE) AccountChosen(dialog);
      return 1;
    case IDC_ENTRY_FIRST:
    case IDC_ENTRY_PREV:
    case IDC_ENTRY_NEXT:
    case IDC_ENTRY_LAST:
      Browse(dialog, id, dates);
      return 1;
    case IDC_ENTRY_TODAY:
      Today(dialog, dates);
      return 1;
    case platform::IDOK:
      Store(dialog, true, dates);
      return 1;
    case IDC_ENTRY_CHANGE:
      Store(dialog, false, dates);
      return 1;
    case IDC_ENTRY_DELETE:
      Delete(dialog, dates);
      return 1;
    case platform::IDCANCEL:
      // Closing undoes nothing, as each change went into the ledger when its button was pressed.
      // RunEntryDialog learns of changes from dialogChanged and not from this 0.
      platform::EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void ShowEntryRecord(HWND dialog, const state::DateSettings& dates) {
  saldora::Ledger& ledger = state::TheLedger();
  const int16_t count = ledger.transactionCount;
  // This asks whether the table has any slots, not whether it holds transactions. With slots but a
  // count of 0, slot 0 is shown and the browse, change and delete buttons are disabled.
  if (ledger.transactions.empty()) return;
  // An index the table no longer holds (a table emptied meanwhile) shows
  // the nearest record rather than one past the end.
  ledger.currentTransaction = static_cast<int16_t>(std::clamp<int>(ledger.currentTransaction, 0, std::max(count - 1, 0)));
  const int16_t current = ledger.currentTransaction;
  const saldora::TransactionRecord& record = ledger.transactions[static_cast<std::size_t>(current)];

  if (record.date != 0) ShowDate(dialog, IDC_ENTRY_DATE, record.date, dates);
  ShowCounter(dialog, IDC_ENTRY_NUMBER, current, count);
  const std::string description(saldora::GetDescription(record));
  platform::SetDlgItemText(dialog, IDC_ENTRY_TEXT, description.c_str());
  ShowAmount(dialog, IDC_ENTRY_AMOUNT, record.amount);
  // Showing a record also moves currentAccount to its account, so that storing keeps the account
  // unless another is chosen. A negative index falls back to account 0.
  ledger.currentAccount = record.account > 0 ? record.account : 0;
  platform::SendDlgItemMessage(dialog, IDC_ENTRY_ACCOUNTS, platform::LB_SETCURSEL,
                               static_cast<platform::WPARAM>(ledger.currentAccount), 0);
  // Selecting a row from code sends no LBN_SELCHANGE, so AccountChosen does not run and the kind
  // has to be shown here.
  ShowKind(dialog, ledger.currentAccount);

  Enable(dialog, IDC_ENTRY_FIRST, current != 0);
  Enable(dialog, IDC_ENTRY_PREV, current != 0);
  // With 5 records, index 4 disables this button and the one for the last record. With none, 0 is
  // not below -1, so both are disabled too.
  Enable(dialog, IDC_ENTRY_NEXT, current < count - 1);
  Enable(dialog, IDC_ENTRY_LAST, current < count - 1);
  // These two come after the description is set, since DescriptionChanged switches the same
  // buttons by whether there is text. Here the count alone decides, so a record without a
  // description can still be changed or deleted.
  Enable(dialog, IDC_ENTRY_CHANGE, count != 0);
  Enable(dialog, IDC_ENTRY_DELETE, count != 0);

  SelectField(dialog, IDC_ENTRY_TEXT);
}

bool RunEntryDialog(HWND owner) {
  saldora::Ledger& ledger = state::TheLedger();
  const int16_t openedAt = ledger.currentTransaction;
  dialogChanged = false;
  RunModalDialog("KIRJAUS", KIRJAUSDLGPROC, owner);
  // Without a change this is all skipped, and currentTransaction stays on the record last browsed
  // to.
  if (dialogChanged) {
    // Sorting waits until the dialog has closed, so that records do not move under the index while
    // the user browses and stores.
    saldora::SortTransactions(ledger, ledger.sortKey);
    saldora::RecomputeTotals(ledger);
    // Back to the index it was opened with; after deletions, no further
    // than the table's last record.
    ledger.currentTransaction = std::min<int16_t>(openedAt, static_cast<int16_t>(std::max(ledger.transactionCount - 1, 0)));
  }
  return dialogChanged;
}

}  // namespace dialogs

extern "C" platform::BOOL KIRJAUSDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
  // The date settings are read afresh for each message handled, so that a
  // change of them shows at once.
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::Open(dialog, state::ReadDateSettings());
      return 0;  // the focus is on the description
    case platform::WM_COMMAND:
      // Here wParam is the control's id alone and the notification code is in the upper half of
      // lParam, as in 16-bit Windows; Win32 packs the code into wParam.
      return dialogs::Command(dialog, static_cast<int>(wParam), static_cast<platform::WORD>(platform::HIGHHALF(lParam)),
                              state::ReadDateSettings());
    default:
      return 0;
  }
}
