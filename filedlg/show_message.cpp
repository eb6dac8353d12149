// The program's warning box.
#include "filedlg/show_message.h"

#include <cstdio>

#include "filedlg/setup.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace filedlg {

void ShowMessageTextV(platform::HWND owner, const char* caption, platform::BOOL beep, const char* format,
                      va_list arguments) {
  if (beep) platform::MessageBeep(0);
  char text[kMessageTextMax + 1];
  // The formats are the program's own string table: they are trusted to
  // match their arguments, and vsnprintf keeps the text within its room.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  if (std::vsnprintf(text, sizeof text, format != nullptr ? format : "", arguments) < 0) text[0] = '\0';
#pragma GCC diagnostic pop
  platform::MessageBox(owner, text, caption, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void ShowMessageText(platform::HWND owner, const char* caption, platform::BOOL beep, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  ShowMessageTextV(owner, caption, beep, format, arguments);
  va_end(arguments);
}

void ShowMessageV(platform::HWND owner, platform::BOOL beep, platform::UINT formatId, va_list arguments) {
  char format[kFormatBufferSize];
  platform::LoadString(ProgramInstance(), formatId, format, sizeof format);
  ShowMessageTextV(owner, ProgramName(), beep, format, arguments);
}

void ShowMessage(platform::HWND owner, platform::BOOL beep, platform::UINT formatId, ...) {
  va_list arguments;
  va_start(arguments, formatId);
  ShowMessageV(owner, beep, formatId, arguments);
  va_end(arguments);
}

}  // namespace filedlg
