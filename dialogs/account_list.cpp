// The account list shared by the entry and account-names dialogs.
#include "dialogs/account_list.h"

#include <string>

#include "dialogs/dialog_ids.h"
#include "ledger/ledger.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/main_window_state.h"

namespace dialogs {

namespace {

// "30 kpl" and room to spare.
constexpr int kCountTextSize = 16;

}  // namespace

void FillAccountList(platform::HWND dialog, bool showCount) {
  const saldora::Ledger& ledger = state::TheLedger();
  const platform::HWND list = platform::GetDlgItem(dialog, IDC_ACCOUNT_LIST);
  if (list) {
    // Redrawing stays off while the rows are replaced, so the list is painted once and not for
    // each name. It has to be turned on again after the loop, or the new rows would not show.
    platform::SendMessage(list, platform::WM_SETREDRAW, 0, 0);
    platform::SendMessage(list, platform::LB_RESETCONTENT, 0, 0);
    for (int16_t i = 0; i < ledger.accountCount; ++i) {
      // The string keeps the name's characters alive and terminated until the message has been
      // handled.
      const std::string name(saldora::GetAccountName(ledger, i));
      platform::SendMessage(list, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(name.c_str()));
    }
    platform::SendMessage(list, platform::WM_SETREDRAW, 1, 0);
  }
  if (showCount) {
    char count[kCountTextSize];
    platform::FormatText(count, sizeof count, "%d kpl", static_cast<int>(ledger.accountCount));
    platform::SetDlgItemText(dialog, IDC_ACCOUNT_COUNT, count);
  }
  // Emptying the list also dropped its selection, so the current account has to be selected again.
  ShowAccount(dialog);
}

void ShowAccount(platform::HWND dialog) {
  const saldora::Ledger& ledger = state::TheLedger();
  const int16_t account = ledger.currentAccount;
  platform::SendDlgItemMessage(dialog, IDC_ACCOUNT_LIST, platform::LB_SETCURSEL,
                               static_cast<platform::WPARAM>(account), 0);
  if (platform::GetDlgItem(dialog, IDC_ACCOUNT_INCOME)) {
    // The two radio buttons have neighbouring ids, so the kind is an offset: 0 checks 322 and 1
    // checks 323. A stored kind other than income is shown as expense.
    const int kind = saldora::GetAccountKind(ledger, account) != saldora::kIncomeAccount ? 1 : 0;
    platform::CheckRadioButton(dialog, IDC_ACCOUNT_INCOME, IDC_ACCOUNT_EXPENSE, IDC_ACCOUNT_INCOME + kind);
  }
  if (platform::GetDlgItem(dialog, IDC_ACCOUNT_NAME)) {
    const std::string name(saldora::GetAccountName(ledger, account));
    platform::SetDlgItemText(dialog, IDC_ACCOUNT_NAME, name.c_str());
  }
}

void UpdateEditButtons(platform::HWND dialog, int editId, int16_t recordCount) {
  const bool hasText = platform::GetWindowTextLength(platform::GetDlgItem(dialog, editId)) > 0;
  // With no records this line is skipped and the change button keeps its state. The OK button
  // follows the text even then, since the first record must be possible to add.
  if (recordCount > 0) platform::EnableWindow(platform::GetDlgItem(dialog, IDC_ACCOUNT_CHANGE), hasText);
  platform::EnableWindow(platform::GetDlgItem(dialog, platform::IDOK), hasText);
}

}  // namespace dialogs
