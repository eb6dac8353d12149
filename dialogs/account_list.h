// The account list and the storing buttons that the entry dialog and the
// account-names dialog share. Each works on whichever of the controls the
// dialog has: the entry dialog has the list but no name field, kind buttons
// or count.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace dialogs {

// Refills the list with every account's name in table order, so that a
// row is an account's index; with showCount, writes the number of accounts
// ("%d kpl") into the count text. Ends with ShowAccount.
void FillAccountList(platform::HWND dialog, bool showCount);

// Shows the ledger's currentAccount: selected in the list, its kind's radio
// button checked, its name in the name field.
void ShowAccount(platform::HWND dialog);

// "Lisää" (the OK button) is enabled exactly while the edit field holds
// text; while recordCount is above 0, the change button too.
void UpdateEditButtons(platform::HWND dialog, int editId, int16_t recordCount);

}  // namespace dialogs
