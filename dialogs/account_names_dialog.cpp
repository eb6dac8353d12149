// The account-names dialog and its runner.
#include "dialogs/account_names_dialog.h"

#include <cstring>

#include "dialogs/account_list.h"
#include "dialogs/dialog_ids.h"
#include "dialogs/dialog_runners.h"
#include "dialogs/modal_dialog.h"
#include "filedlg/show_message.h"
#include "ledger/ledger.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/main_window_state.h"

namespace dialogs {

namespace {

using platform::HWND;

// The kind that "Lisää" and "Muuta tämä" store: 0 income, 1 expense,
// following the checked radio button while the dialog is open.
int16_t pendingAccountKind = saldora::kIncomeAccount;

int16_t KindOf(int16_t account) {
  return saldora::GetAccountKind(state::TheLedger(), account) != saldora::kIncomeAccount ? saldora::kExpenseAccount
                                                                                         : saldora::kIncomeAccount;
}

// "Muuta tämä", and the second half of "Lisää": the name and the kind of
// currentAccount from the fields.
void Change(HWND dialog) {
  saldora::Ledger& ledger = state::TheLedger();
  const int16_t index = ledger.currentAccount;
  if (index < 0 || index >= ledger.accountCount) return;  // the button is disabled then
  saldora::AccountRecord& account = ledger.accounts[static_cast<std::size_t>(index)];
  char name[saldora::kAccountNameSize] = {};
  platform::GetDlgItemText(dialog, IDC_ACCOUNT_NAME, name, sizeof name);
  std::memcpy(account.name, name, sizeof account.name);
  account.kind = pendingAccountKind;
  MarkLedgerChanged();
  FillAccountList(dialog, true);
  SelectField(dialog, IDC_ACCOUNT_NAME);
}

void Add(HWND dialog) {
  saldora::Ledger& ledger = state::TheLedger();
  if (saldora::AppendAccount(ledger) != saldora::TableResult::kDone) {  // at MAX_ACCOUNTS
    filedlg::ShowMessage(dialog, true, kAccountsFullString);
    return;
  }
  ledger.currentAccount = static_cast<int16_t>(ledger.accountCount - 1);
  Change(dialog);
}

void AccountChosen(HWND dialog) {
  saldora::Ledger& ledger = state::TheLedger();
  ledger.currentAccount = state::SendMessageOrZero(platform::GetDlgItem(dialog, IDC_ACCOUNT_LIST),
                                                   platform::LB_GETCURSEL);
  pendingAccountKind = KindOf(ledger.currentAccount);
  ShowAccount(dialog);
}

void KindChosen(HWND dialog, int id) {
  pendingAccountKind = static_cast<int16_t>(id - IDC_ACCOUNT_INCOME);
  platform::CheckRadioButton(dialog, IDC_ACCOUNT_INCOME, IDC_ACCOUNT_EXPENSE, id);
}

void Open(HWND dialog) {
  CentreOverOwner(dialog);
  platform::SendDlgItemMessage(dialog, IDC_ACCOUNT_NAME, platform::EM_LIMITTEXT, saldora::kAccountNameSize - 1, 0);
  const saldora::Ledger& ledger = state::TheLedger();
  if (ledger.accountCount > 0) {
    platform::EnableWindow(platform::GetDlgItem(dialog, IDC_ACCOUNT_CHANGE), true);
    platform::EnableWindow(platform::GetDlgItem(dialog, platform::IDOK), true);
    FillAccountList(dialog, true);
    pendingAccountKind = KindOf(ledger.currentAccount);
  } else {
    platform::CheckRadioButton(dialog, IDC_ACCOUNT_INCOME, IDC_ACCOUNT_EXPENSE, IDC_ACCOUNT_INCOME);
    pendingAccountKind = saldora::kIncomeAccount;
  }
}

platform::BOOL Command(HWND dialog, int id, platform::WORD code) {
  switch (id) {
    case IDC_ACCOUNT_NAME:
      if (code == platform::EN_CHANGE) UpdateEditButtons(dialog, IDC_ACCOUNT_NAME, state::TheLedger().accountCount);
      return 1;
    case IDC_ACCOUNT_LIST:
      if (code == platform::LBN_SELCHANGE) AccountChosen(dialog);
      return 1;
    case IDC_ACCOUNT_INCOME:
    case IDC_ACCOUNT_EXPENSE:
      KindChosen(dialog, id);
      return 1;
    case platform::IDOK:
      Add(dialog);
      return 1;
    case IDC_ACCOUNT_CHANGE:
      Change(dialog);
      return 1;
    case platform::IDCANCEL:
      platform::EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

bool RunAccountNamesDialog(HWND owner) {
  dialogChanged = false;
  RunModalDialog("TILINIMET", TILINIMIDLGPROC, owner);
  // Sorting by account follows the index, which no change here moves, so
  // only the sums need rebuilding: a change of kind moves an account's
  // transactions between income and expense.
  if (dialogChanged) saldora::RecomputeTotals(state::TheLedger());
  return dialogChanged;
}

}  // namespace dialogs

extern "C" platform::BOOL TILINIMIDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::Open(dialog);
      return 1;  // the focus to the name field
    case platform::WM_COMMAND:
      return dialogs::Command(dialog, static_cast<int>(wParam), static_cast<platform::WORD>(platform::HIGHHALF(lParam)));
    default:
      return 0;
  }
}
