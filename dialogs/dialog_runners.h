// The runners of the program's modal dialogs: each shows its dialog over the
// main window, does the follow-up work after it closes (sorting, sums) and
// tells the command handler whether the ledger changed.
#pragma once

#include "platform/types.h"

namespace dialogs {

// The entry dialog on the ledger's currentTransaction; true when it added,
// changed or deleted a transaction.
bool RunEntryDialog(platform::HWND owner);
// True when a deleted transaction was restored.
bool RunRestoreDialog(platform::HWND owner);
// True when an account was added or renamed.
bool RunAccountNamesDialog(platform::HWND owner);
// True when the dialog ended with OK.
bool RunSettingsDialog(platform::HWND owner);
void RunInfoBox(platform::HWND owner, const char* ledgerPath);
void RunAboutBox(platform::HWND owner);

// The search over the descriptions of the transaction list. The dialog
// answers 1 when a direction was chosen, after a new search from the first
// transaction in that direction (command CMD_FIND), and 0 when it was left
// with Kumoa; searching again then becomes possible.
int RunSearchDialog(platform::HWND owner, platform::HWND list, platform::UINT command);
// One search step with the last word, case rule and direction: from the
// first transaction for CMD_FIND, from the last hit for CMD_FIND_NEXT. A hit
// becomes the ledger's currentTransaction and the list's selection;
// otherwise a message says that nothing was found, or that the search has
// passed the last hit.
void FindTransaction(platform::HWND owner, platform::HWND list, platform::UINT command);
// True when a search word was confirmed.
bool HasSearchWord();

}  // namespace dialogs
