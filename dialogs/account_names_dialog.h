// The account-names dialog, "TILINIMET": creating accounts, renaming them
// and changing their kind. Accounts are never removed, and transactions
// name them by index, so a change applies to every transaction of the
// account; the runner rebuilds the sums when the dialog closes.
#pragma once

#include "platform/types.h"

extern "C" platform::BOOL TILINIMIDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam);
