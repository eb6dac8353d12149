// The program's warning box.
#include "filedlg/show_message.h"

#include "filedlg/setup.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace filedlg {

// Formats a message into a fixed buffer and shows it in a box; the string-table variant loads its
// format first, then takes this same path.
void ShowMessageTextArray(platform::HWND owner, const char* caption, platform::BOOL beep, const char* format,
                          std::span<const platform::FormatArgument> arguments) {
  if (beep) platform::MessageBeep(0);
  char text[kMessageTextMax + 1];
  // A null format counts as empty text, so the box still appears.
  platform::FormatTextArray(text, sizeof text, format != nullptr ? format : "", arguments);
  platform::MessageBox(owner, text, caption, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void ShowMessageArray(platform::HWND owner, platform::BOOL beep, platform::UINT formatId,
                      std::span<const platform::FormatArgument> arguments) {
  // Holds 79 characters and the closing NUL; a longer string is cut.
  char format[kFormatBufferSize];
  platform::LoadString(ProgramInstance(), formatId, format, sizeof format);
  ShowMessageTextArray(owner, ProgramName(), beep, format, arguments);
}

}  // namespace filedlg
