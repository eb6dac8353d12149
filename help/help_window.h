// The help window: a top-level window of its own class that shows the
// program's help text, scrolled by its two bars and the cursor keys, and
// ends with the program. At most one exists at a time.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace help {

// The help window's procedure, registered with its class at start.
platform::LRESULT HELPWNDPROC(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam);

// Creates and shows the help window; false when none could be made.
bool OpenHelpWindow();

// The open help window, or null.
platform::HWND HelpWindow();

// The program's start and end: the scroll places start at 0 with the
// program and carry over from one opening to the next until it ends, which
// closes the window.
void ResetHelpWindow();
void CloseHelpWindow();

// What the window shows of a help text: the text before its first
// backslash, the end marker, and the number of line feeds in it.
struct ShownHelpText {
  std::string_view text;
  int lineCount = 0;
};
ShownHelpText ShownPartOf(std::string_view text);

}  // namespace help
