// The terminal demo program: a main window with a menu bar, accelerators, a
// status text, a scroll bar, a dialog and a message box. The same code runs
// on the terminal (saldora_demo) and under the headless driver, so that the
// two screens can be compared.
#pragma once

#include <string>

namespace demo {

// Registers the demo's class, makes its maximized main window and runs the
// message loop with the accelerators until the window is destroyed or the
// loop ends. Returns the exit code.
int RunDemo();

// What the status lines show, for tests that look at it without the screen.
const std::string& LastStatus();

}  // namespace demo
