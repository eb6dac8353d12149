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

// The search over the descriptions of the transaction list: nonzero when a
// search word was given, so that searching again becomes possible.
int RunSearchDialog(platform::HWND owner, platform::HWND list);
void FindTransaction(platform::HWND owner, platform::HWND list);
bool HasSearchWord();

}  // namespace dialogs
