// The transaction view's list: one fixed-pitch line per transaction, its
// filling, and the keys and clicks that open the entry and restore dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "ledger/ledger.h"
#include "platform/types.h"
#include "reports/transaction_lines.h"
#include "state/date_settings.h"

namespace app {

// The list's lines are the reports' too: every output of the view writes
// them.
using reports::FormatTransactionLine;

// Rebuilds every line of list from the main window's ledger, with the
// redrawing off until the first page is complete.
void FillTransactionList(platform::HWND list);

// How many lines the list's client area shows, the last partial one
// counted.
int16_t CountVisibleLines(platform::HWND list);

// The subclass procedure of the transaction list: Enter opens the entry
// dialog, a right click the restore dialog while deleted transactions
// exist; every message goes on to the list box afterwards.
platform::LRESULT LISTPROC(platform::HWND list, platform::UINT message, platform::WPARAM wParam,
                           platform::LPARAM lParam);

// Command 212, the list's notifications, in the main window.
void OnTransactionListNotification(platform::HWND window, platform::WORD code);

}  // namespace app
