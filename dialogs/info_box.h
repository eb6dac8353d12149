// The info box, "INFOBOX": the ledger's file, opening balance, year and
// the numbers of its transactions and accounts. It changes nothing.
#pragma once

#include <string>

#include "platform/types.h"

namespace dialogs {

// The text that shows path (Windows-1252) in a field of room characters:
// the path itself when it fits, otherwise its end behind "...", so that the
// file's own name stays in sight.
std::string FitPathToRoom(const std::string& path, int room);

}  // namespace dialogs

extern "C" platform::BOOL INFODLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                      platform::LPARAM lParam);
