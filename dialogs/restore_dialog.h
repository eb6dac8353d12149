// The restore dialog, "PALAUTUS": browsing the deleted transactions, oldest
// first, and moving one of them back into the transaction table. One opening
// restores at most one transaction; the runner sorts and recomputes the sums
// after it.
#pragma once

#include "platform/types.h"
#include "state/date_settings.h"

namespace dialogs {

// Shows the deleted transaction at index (with an empty table, the table's
// spare first record) and its counter, sets the browse buttons and puts the
// focus on "Palauta".
void ShowDeletedRecord(platform::HWND dialog, const state::DateSettings& dates, int index);

}  // namespace dialogs

extern "C" platform::BOOL PALAUTUSDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam);
