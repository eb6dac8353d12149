// The program's start: its window classes, the main window at its computed
// size, and the message loop with the accelerator table.
#pragma once

#include "platform/types.h"

namespace app {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// Runs the program on the window system that the front end has started:
// instance holds the program's resources, otherInstance tells that another
// instance of the program runs already, commandLine is the ledger file's
// name (empty for none) and showCommand the SW_ command to show the main
// window with. Returns the exit code: that of the quit message, or 1 when
// the classes or the main window could not be made.
int RunProgram(platform::HINSTANCE instance, bool otherInstance, const char* commandLine, int showCommand);

// Loads the program's names and registers the main and the help class;
// false when the help class could not be registered.
bool RegisterClasses(platform::HINSTANCE instance);

// Makes and shows the main window; null when it could not be made.
platform::HWND CreateMainWindow(platform::HINSTANCE instance, const char* commandLine, int showCommand);

// 102 characters and 36 lines of the display's font inside the frame, the
// caption and the menu bar, each cut to the screen.
WindowSize ComputeInitialSize();

}  // namespace app
