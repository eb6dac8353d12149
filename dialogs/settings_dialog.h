// The settings dialog, "SETTINGS": the ledger's opening balance, its year
// (only while none is set) and the sort order of its transactions.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "state/date_settings.h"

namespace dialogs {

// The opening balance and the year into the controls IDC_BALANCE and
// IDC_YEAR of a dialog. With settings (the settings dialog), a ledger's
// year disables its field and a ledger without one gets this year as the
// suggestion; without (the info box), a ledger without a year leaves the
// field empty.
void ShowBalanceAndYear(platform::HWND dialog, bool settings);

// The ledger year (years since 1900) that a number typed into the year
// field names: 1970 to 2037 as they stand, 70-99 as 1970-1999 and 00-37 as
// 2000-2037; 0 for every other number. 1992 and 92 both give 92.
int16_t LedgerYearTyped(platform::UINT typed);

// Whether a ledger year (years since 1900) is one a ledger may have:
// 1 January of it must be a date, read in the user's date order with the
// user's separator, so that the same years pass under every setting.
bool IsLedgerYear(int16_t year, const state::DateSettings& dates);

}  // namespace dialogs

extern "C" platform::BOOL SETTINGSDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam);
