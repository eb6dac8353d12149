// ShowMessage: the program's warning box for its own messages.
#pragma once

#include <array>
#include <span>

#include "platform/format.h"
#include "platform/types.h"

namespace filedlg {

// The longest text the box shows; a longer one is cut there.
inline constexpr int kMessageTextMax = 119;
// Room for a format of the string table, as everywhere in the program.
inline constexpr int kFormatBufferSize = 80;

// Beeps when beep is set, then shows string formatId of the program's
// instance, as a printf-style format for the further arguments (FormatText's
// conversions: %d, %s, %.2f and the rest, with a full stop as the decimal
// sign whatever the locale), in an OK box with the exclamation icon, owned
// by owner and with the program's name as caption (both from the
// program state). A missing string shows an empty box. The arguments are
// typed, so a string that asks for more than it is given shows 0 or nothing
// for the rest.
void ShowMessageArray(platform::HWND owner, platform::BOOL beep, platform::UINT formatId,
                      std::span<const platform::FormatArgument> arguments);

template <class... Arguments>
void ShowMessage(platform::HWND owner, platform::BOOL beep, platform::UINT formatId, const Arguments&... arguments) {
  const std::array<platform::FormatArgument, sizeof...(Arguments)> list{platform::FormatArgument(arguments)...};
  ShowMessageArray(owner, beep, formatId, list);
}

// The same with a format text and a caption of the caller's.
void ShowMessageTextArray(platform::HWND owner, const char* caption, platform::BOOL beep, const char* format,
                          std::span<const platform::FormatArgument> arguments);

template <class... Arguments>
void ShowMessageText(platform::HWND owner, const char* caption, platform::BOOL beep, const char* format,
                     const Arguments&... arguments) {
  const std::array<platform::FormatArgument, sizeof...(Arguments)> list{platform::FormatArgument(arguments)...};
  ShowMessageTextArray(owner, caption, beep, format, list);
}

}  // namespace filedlg
