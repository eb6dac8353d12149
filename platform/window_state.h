// What the files of the window model share, and nothing outside it sees: the
// windows and classes behind their handles, the one state of the running
// system, and the helpers the parts of the model call in one another.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "platform/handle.h"
#include "platform/look.h"
#include "platform/region.h"
#include "platform/styles.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace platform::window_model {

struct WindowClass {
  WNDCLASS info;
  std::string name;
  std::string menuName;
};

struct Window {
  std::string className;
  UINT classStyle = 0;
  HBRUSH background;
  HCURSOR cursor;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  std::string text;
  HWND parent;  // child windows only
  HWND owner;   // top-level windows only
  int id = 0;
  HMENU menu;
  HINSTANCE instance;
  RECT rect;  // in the parent's client coordinates, or on the screen
  RECT restoreRect;
  bool maximized = false;
  bool minimized = false;
  std::vector<HWND> children;  // topmost first
  ScrollBarState vertical;
  ScrollBarState horizontal;
  Region invalid;  // client coordinates
  bool erase = false;
  bool frameDirty = true;
  bool destroying = false;
  intptr_t userData = 0;
};

struct Click {
  HWND window;
  int button = -1;
  POINT at;
  uint32_t timeMs = 0;
};


struct System {
  Display* display = nullptr;
  InputSource* input = nullptr;
  CellGrid grid{80, 25};
  // What the model draws on: the grid through cellSurface, or a front
  // end's pixels through pixelSurface; null while no front end is attached.
  std::optional<CellSurface> cellSurface;
  std::optional<DamageTrackingSurface> pixelSurface;
  Surface* surface = nullptr;
  const Look* look = nullptr;  // a front end's own look; null: the cell look
  std::vector<WindowClass> classes;
  HandleTable<Window, WindowTag> windows;
  std::vector<HWND> topLevel;  // topmost first
  std::deque<MSG> queue;
  bool quitPosted = false;
  int quitCode = 0;
  HWND focus;
  HWND active;
  HWND capture;
  HWND buttonWindow;  // got the last button press; has the mouse until release
  Region desktopDirty;
  HCURSOR cursor;
  int cursorCount = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
  Click lastClick;
  // Every press of a button, whichever window it reaches, and whether it made
  // a double click with the one before it.
  Click lastPress;
  bool pressWasDouble = false;
  POINT mouse;  // where the pointer was last seen, screen pixels
  int nextDefaultPosition = 0;
  HWND caretOwner;
  POINT caretPosition;
  POINT caretSize;
  int caretShown = 0;  // shown while above 0
};

System& Sys();

inline Window* Find(HWND window) { return Sys().windows.Find(window); }

inline bool IsChildWindow(const Window& w) { return (w.style & WS_CHILD) != 0; }

inline int ScreenWidth() {
  return Sys().pixelSurface ? Sys().pixelSurface->Width() : Sys().grid.Columns() * kCellWidth;
}
inline int ScreenHeight() {
  return Sys().pixelSurface ? Sys().pixelSurface->Height() : Sys().grid.Rows() * kCellHeight;
}
inline RECT ScreenRectangle() { return RECT{0, 0, ScreenWidth(), ScreenHeight()}; }

// ---- The tree (window_tree.cpp) ----
WindowClass* FindClass(const char* name);
HWND TopLevelOf(HWND handle);
std::vector<HWND>& SiblingsOf(const Window& w);
void RemoveFromList(std::vector<HWND>& list, HWND handle);
void BringToTop(HWND handle);
void SendToBottom(HWND handle);
bool IsInside(HWND window, HWND ancestor);

template <class Visit>
void ForEachWindow(const std::vector<HWND>& list, Visit visit) {
  for (HWND handle : std::vector<HWND>(list)) {
    Window* w = Find(handle);
    if (w == nullptr) continue;
    visit(handle, *w);
    ForEachWindow(w->children, visit);
  }
}

// ---- Where windows stand (window_placement.cpp) ----
RECT ScreenRect(const Window& w);
FrameInfo FrameOf(HWND handle, const Window& w);
RECT ClientScreenRect(HWND handle);
// Shown, and every ancestor shown; a minimized window shows nothing.
bool IsShown(HWND handle);
// The part of the screen where a window can be seen: its rectangle cut to
// every ancestor's client area, less whatever lies above it.
Region VisibleWindowRegion(HWND handle);
// Client drawing is cut to the client area and leaves the children alone.
Region VisibleClientRegion(HWND handle);
void SendSize(HWND handle);
// A top-level window's rectangle moved onto the screen, and made smaller
// where it is larger than the screen.
RECT FittedOnScreen(const RECT& rect);

// ---- Painting (window_paint.cpp) ----
// An area of the screen whose contents changed under it: everything shown
// there draws again.
void Expose(const RECT& area);
void ExposeWindow(HWND handle);
// Draws what the layer draws itself: the desktop and the frames.
void PaintLayerParts();
// The next window whose client area waits to be painted.
HWND NextWindowToPaint();

// ---- Focus and activation (window_focus.cpp) ----
// The window that takes the activation from one that goes or hides: its
// owner, else the topmost shown and enabled top-level window, else the
// topmost enabled icon.
HWND NextActivationCandidate(HWND leaving);

// ---- The queue and input (window_queue.cpp, window_input.cpp) ----
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned char character = 0);
void Deliver(const InputEvent& event);

// ---- Moving and sizing (window_tracking.cpp) ----
// A press on a part of the frame: the caption moves the window, a line of a
// sizing frame sizes it, until the button is released.
void TrackFramePress(HWND window, WPARAM part, POINT at);

// ---- Scroll bars (window_scroll_bars.cpp) ----
// A press on a window scroll bar, tracked until it is done.
void TrackScrollBar(HWND window, int which, POINT point);

// ---- The system (window_system.cpp) ----
// The window the program waits in, as the front end names it.
std::string WaitingIn();
DisplayState CurrentDisplayState();

}  // namespace platform::window_model
