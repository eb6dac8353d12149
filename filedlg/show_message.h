// ShowMessage: the program's warning box for its own messages.
#pragma once

#include <cstdarg>

#include "platform/types.h"

namespace filedlg {

// The longest text the box shows; a longer one is cut there.
inline constexpr int kMessageTextMax = 119;
// Room for a format of the string table, as everywhere in the program.
inline constexpr int kFormatBufferSize = 80;

// Beeps when beep is set, then shows string formatId of the program's
// instance, as a printf format for the further arguments (%d, %s, %.2f and
// the rest of the C library's conversions), in an OK box with the
// exclamation icon, owned by owner and with the program's name as caption
// (both from the program state). A missing string shows an empty box.
void ShowMessage(platform::HWND owner, platform::BOOL beep, platform::UINT formatId, ...);
void ShowMessageV(platform::HWND owner, platform::BOOL beep, platform::UINT formatId, va_list arguments);

// The same with a format text and a caption of the caller's.
void ShowMessageText(platform::HWND owner, const char* caption, platform::BOOL beep, const char* format, ...);
void ShowMessageTextV(platform::HWND owner, const char* caption, platform::BOOL beep, const char* format,
                      va_list arguments);

}  // namespace filedlg
