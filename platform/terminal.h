// The terminal front end: shows the layer's screen of cells on a terminal
// through ncurses and turns the terminal's keys, mouse and size changes into
// the layer's input.
#pragma once

#include <functional>

namespace platform {

// Runs program on the terminal: checks that standard input and output are a
// terminal (else says so on standard error, under the program's name of
// program_name.h, and returns 2), sets the terminal up, starts the window
// system on it with the terminal's size, runs program (which registers its
// classes, makes its windows and runs its message loop) and puts the
// terminal back as it was on every way out. Returns program's result.
//
// Of the locale only the character set (LC_CTYPE) is taken from the
// environment; numbers never follow it.
int RunOnTerminal(const std::function<int()>& program);

}  // namespace platform
