// The about box, "ABOUTBOX": the program's name, icon and version line.
#pragma once

#include "platform/types.h"

namespace dialogs {

// The version line the box shows.
inline constexpr const char* kVersionLine = "Versio 1.23  11.5.1992";

}  // namespace dialogs

extern "C" platform::BOOL ABOUTDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam);
