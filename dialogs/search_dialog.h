// The search over the transactions' descriptions: the dialog "SEARCH" that
// takes the word, the case rule and the direction, and the search steps
// that select each hit in the transaction list in turn. Its state
// (state::SearchState) lasts for the whole run of the program.
#pragma once

#include "platform/types.h"

extern "C" platform::BOOL SEARCHDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                        platform::LPARAM lParam);
