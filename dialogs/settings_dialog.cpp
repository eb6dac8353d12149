// The settings dialog and its runner.
#include "dialogs/settings_dialog.h"

#include <string>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialog_runners.h"
#include "dialogs/modal_dialog.h"
#include "ledger/ledger.h"
#include "platform/buttons.h"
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

// What is read of the balance: 29 characters and the NUL.
constexpr int kBalanceTextSize = 30;
// The balance as "%.2f": room for any double.
constexpr int kAmountTextSize = 400;
// "1.1.2037" in any order, with a one-character separator, and room to spare.
constexpr int kProbeTextSize = 32;
constexpr int kCentury = 1900;

int16_t ThisYear() { return UGETYEAR(UGETTODAY()); }

void SuggestThisYear(HWND dialog) {
  platform::SetDlgItemInt(dialog, IDC_YEAR, static_cast<platform::UINT>(ThisYear() + kCentury), 0);
}

void SortKeyChosen(HWND dialog, int id) {
  state::TheLedger().sortKey = static_cast<saldora::SortKey>(id - IDC_SORT_DATE);
  platform::CheckRadioButton(dialog, IDC_SORT_DATE, IDC_SORT_ACCOUNT, id);
}

void Confirm(HWND dialog, const state::DateSettings& dates) {
  saldora::Ledger& ledger = state::TheLedger();
  // The balance is stored at once, whatever the year turns out to be.
  const double before = ledger.totals.openingBalance;
  char balance[kBalanceTextSize] = {};
  platform::GetDlgItemText(dialog, IDC_BALANCE, balance, sizeof balance);
  ledger.totals.openingBalance = WATOF(balance);
  if (ledger.totals.openingBalance != before) state::MarkLedgerDirty();

  platform::BOOL translated = 0;
  const platform::UINT typed = platform::GetDlgItemInt(dialog, IDC_YEAR, &translated, 0);
  const int16_t year = translated != 0 ? LedgerYearTyped(typed) : int16_t{0};
  if (year == 0 || !IsLedgerYear(year, dates)) {
    SuggestThisYear(dialog);
    SelectField(dialog, IDC_YEAR);
    platform::MessageBeep(0);
    return;
  }
  ledger.totals.year = year;  // not a change to save by itself
  platform::EndDialog(dialog, 1);
}

void Cancel(HWND dialog) {
  saldora::Ledger& ledger = state::TheLedger();
  ledger.sortKey = ledger.savedSortKey;
  platform::EndDialog(dialog, 0);
}

void Open(HWND dialog) {
  CentreOverOwner(dialog);
  saldora::Ledger& ledger = state::TheLedger();
  platform::CheckRadioButton(dialog, IDC_SORT_DATE, IDC_SORT_ACCOUNT, IDC_SORT_DATE + ledger.sortKey);
  ShowBalanceAndYear(dialog, true);
  ledger.savedSortKey = ledger.sortKey;
}

platform::BOOL Command(HWND dialog, int id) {
  switch (id) {
    case IDC_SORT_DATE:
    case IDC_SORT_TEXT:
    case IDC_SORT_AMOUNT:
    case IDC_SORT_ACCOUNT:
      SortKeyChosen(dialog, id);
      return 1;
    case platform::IDOK:
      Confirm(dialog, state::ReadDateSettings());
      return 1;
    case platform::IDCANCEL:
      Cancel(dialog);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void ShowBalanceAndYear(HWND dialog, bool settings) {
  const saldora::Ledger& ledger = state::TheLedger();
  char balance[kAmountTextSize] = {};
  platform::FormatText(balance, sizeof balance, "%.2f", ledger.totals.openingBalance);
  platform::SetDlgItemText(dialog, IDC_BALANCE, balance);
  const int16_t year = saldora::GetLedgerYear(ledger);
  if (year != 0) {
    platform::SetDlgItemInt(dialog, IDC_YEAR, static_cast<platform::UINT>(year + kCentury), 0);
    if (settings) platform::EnableWindow(platform::GetDlgItem(dialog, IDC_YEAR), false);
  } else if (settings) {
    SuggestThisYear(dialog);
  }
}

int16_t LedgerYearTyped(platform::UINT typed) {
  if (typed > static_cast<platform::UINT>(state::kLastLedgerYear)) return 0;
  const int year = state::FullYearTyped(static_cast<int>(typed));
  return static_cast<int16_t>(year == 0 ? 0 : year - kCentury);
}

bool IsLedgerYear(int16_t year, const state::DateSettings& dates) {
  // 1 January in the order the date reader expects: day and month are
  // both 1, so only a year-first order puts the year elsewhere. A year of
  // the library's two digits is written with two, a later one with four.
  constexpr int kYearFirst = 2;
  const int typed = year < 100 ? year : year + kCentury;
  char probe[kProbeTextSize] = {};
  if (dates.order == kYearFirst) {
    platform::FormatText(probe, sizeof probe, "%d%s%d%s%d", typed, dates.separator, 1, dates.separator, 1);
  } else {
    platform::FormatText(probe, sizeof probe, "%d%s%d%s%d", 1, dates.separator, 1, dates.separator, typed);
  }
  return state::ReadLedgerDate(probe, dates, year) != -1;
}

bool RunSettingsDialog(HWND owner) {
  saldora::Ledger& ledger = state::TheLedger();
  const saldora::SortKey before = ledger.sortKey;
  const int result = RunModalDialog("SETTINGS", SETTINGSDLGPROC, owner);
  if (result != 1) {
    // Kumoa has put it back already; a dialog that a quitting session
    // closed, or one that could not be made, has not.
    ledger.sortKey = before;
    return false;
  }
  saldora::SortTransactions(ledger, ledger.sortKey);
  return true;
}

}  // namespace dialogs

extern "C" platform::BOOL SETTINGSDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM) {
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::Open(dialog);
      return 1;  // the focus to the balance
    case platform::WM_COMMAND:
      return dialogs::Command(dialog, static_cast<int>(wParam));
    default:
      return 0;
  }
}
