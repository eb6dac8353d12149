// The entry dialog, "KIRJAUS": adding, changing, deleting and browsing the
// ledger's transactions one record at a time. Every store and delete goes
// into the ledger at once; the runner sorts and recomputes the sums when
// the dialog closes.
#pragma once

#include "platform/types.h"
#include "state/date_settings.h"

namespace dialogs {

// Shows the transaction at the ledger's currentTransaction (with an empty
// table, the table's spare first record) in the dialog's fields, sets the
// browse and storing buttons, and puts the focus on the description with
// its text selected.
void ShowEntryRecord(platform::HWND dialog, const state::DateSettings& dates);

}  // namespace dialogs

extern "C" platform::BOOL KIRJAUSDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                         platform::LPARAM lParam);
