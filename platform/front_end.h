// What a front end gives the window model and what it gets from it: a
// display that shows the screen, and a source of input events. The window
// model knows nothing else of the front end.
//
// There are two kinds of front end. One of cells (the terminal, the headless
// driver by default) lets the window model keep the screen as a grid of
// cells, drawn by the cell look, and shows the grid's damaged rows. One of
// pixels brings its own Surface (a buffer of pixels it shows) and the Look
// that draws on it, and shows the rectangle of pixels that changed. Either
// way the window model draws through the same Surface and Look interfaces
// and reads the same input events.
#pragma once

#include <cstdint>
#include <string>

#include "platform/look.h"
#include "platform/surface.h"
#include "platform/types.h"

namespace platform {

struct KeyEvent {
  WORD virtualKey = 0;         // VK_ code; letters and digits as their capitals
  unsigned char character = 0; // the Windows-1252 character it types, or 0
  bool shift = false;
  bool control = false;
  bool alt = false;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Which character a key types: the one rule of every front end. A letter
// types its small letter, or its capital with Shift, and a digit itself,
// also with Alt, where the character is the mnemonic that menus and
// dialogs look for; Space, Enter, Tab, Backspace and Esc type " ", "\r",
// "\t", "\b" and Esc, only without Ctrl and Alt; with Ctrl no key types.
KeyEvent KeyPress(WORD virtualKey, bool shift, bool control, bool alt);

// The key a person presses to type a Windows-1252 character (with Alt held
// when alt): the key of a letter, a digit, or one of the five above as
// KeyPress makes it; any other character comes without a key of its own
// (virtual key 0), with the character and alt.
KeyEvent KeyTyping(unsigned char character, bool alt);

struct MouseEvent {
  enum class Action { kDown, kUp, kMove, kWheelUp, kWheelDown };
  Action action = Action::kMove;
  int button = 0;  // 0 left, 1 right
  int x = 0;       // screen pixels (the surface's, at a scale above 1 the device's divided by it)
  int y = 0;
  bool shift = false;
  bool control = false;
  uint32_t timeMs = 0;  // for telling double clicks
};

struct InputEvent {
  // kNothing: no input, but the program may have more to do (a test step
  // posted or invalidated something); it looks again before waiting.
  enum class Kind { kKey, kMouse, kResize, kEndSession, kNothing };
  Kind kind = Kind::kKey;
  KeyEvent key;
  MouseEvent mouse;
  // kResize from a front end of cells: the new screen size in cells. A
  // front end of pixels first resizes its own surface and then sends
  // kResize with width and height, its new size in pixels (columns and
  // rows are left 0).
  int columns = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
};

// What the screen shows besides its cells.
struct DisplayState {
  bool busyCursor = false;  // the program has set its busy cursor
  bool caretShown = false;
  int caretColumn = 0;  // the caret's cell
  int caretRow = 0;
  // The caret in screen pixels, as wide and high as it was made. It is not
  // drawn on the surface: a front end of pixels shows it over the surface
  // (and blinks it, if it likes), a front end of cells puts the terminal's
  // cursor on caretColumn and caretRow.
  RECT caret;
};

class Display {
 public:
  virtual ~Display() = default;
  // A front end of cells: shows the grid's damaged rows; called once per
  // pass of a message loop when there is nothing left to do but wait.
  virtual void Show(const CellGrid& grid, const DisplayState& state) { (void)grid, (void)state; }
  // A front end of pixels, at the same moments: shows its surface again
  // within damaged (screen pixels; empty when nothing was drawn, as when
  // only the caret or the cursor changed).
  virtual void ShowPixels(const RECT& damaged, const DisplayState& state) {
    (void)damaged, (void)state;
  }
  virtual void Beep() = 0;
  // The program set another cursor; busy tells whether it is the busy one.
  virtual void CursorChanged(bool busy) { (void)busy; }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Waits for the next event. waitingIn names where the program waits (the
  // caption of the active window). False: there is no more input, and the
  // loop that waits receives WM_QUIT.
  virtual bool NextEvent(InputEvent& event, const std::string& waitingIn) = 0;
};

// Starts the window system on a screen of the given size in cells, showing
// on display and reading input. Only one runs at a time.
void StartWindowSystem(Display& display, InputSource& input, int columns, int rows);
// Starts the window system on a screen of pixels: it draws on surface
// (whose size is the screen's) with look, and tells display what changed.
// The surface and the look must outlive StopWindowSystem; whatever scale
// the front end shows at is the surface's and the look's affair, the window
// model sees only their pixels.
void StartWindowSystem(Display& display, InputSource& input, Surface& surface, const Look& look);
// Destroys every window and object that is left and detaches the front end.
void StopWindowSystem();
// The screen as the look has drawn it; on a screen of pixels, one blank
// cell.
const CellGrid& ScreenCells();

}  // namespace platform
