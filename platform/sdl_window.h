// The desktop window front end: shows the layer's screen in a window of its
// own on an X11 or Wayland desktop through SDL2 and reads the window's keys,
// text, mouse and size changes as the layer's input.
#pragma once

#include <functional>

namespace platform {

// Whether there is a desktop to open a window on: DISPLAY or
// WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER names a driver of SDL's own
// (the tests' "offscreen").
bool DesktopAvailable();

// Runs program in a desktop window shown at scale (1 or 2; 0 takes the
// desktop's: GDK_SCALE where set, else 2 on a screen of 144 dots per inch
// or more, else 1): opens the window (else says why on standard error, under
// the program's name, and returns 2), starts the window system on it, runs
// program and closes the window on every way out. Returns program's result.
//
// The window is the layer's screen. It opens as large as the desktop lets
// it, hidden, and shrinks to the program's first window when that shows,
// so that the program measures its window against the desktop's size.
//
// For scripted runs: with SALDORA_SCREENSHOT naming a file, the window
// writes what it shows there as a BMP picture when it first shows, and again
// at each SIGUSR1.
int RunInDesktopWindow(const std::function<int()>& program, int scale);

}  // namespace platform
