// The desktop window's input: SDL's events turned into the layer's input
// events. A translator over SDL_Event values alone, so that tests build the
// events by hand and need no display.
//
// Keys and text come apart in SDL: a key press names the key, and the
// characters it types follow as text (dead keys and compose arrive only that
// way). A key that types goes to the layer as its text, through KeyTyping;
// every other key, and a typing key held with Ctrl or Alt, as KeyPress.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/front_end.h"

namespace platform::sdl {

class InputTranslator {
 public:
  // scale: window pixels per pixel of the layer's screen.
  explicit InputTranslator(int scale = 1) : scale_(scale < 1 ? 1 : scale) {}

  // Appends the layer's events for one SDL event. False when its text held a
  // character that Windows-1252 lacks, which is left out; the caller beeps.
  bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

  // SDL's queue is empty: a key that waited for the text it might type and
  // got none goes out as a key.
  void Flush(std::vector<InputEvent>& out);

 private:
  void KeyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
  void KeyUp(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
  bool Text(const char* utf8, std::vector<InputEvent>& out);
  void Button(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out);
  void Motion(const SDL_MouseMotionEvent& motion, std::vector<InputEvent>& out);
  void Wheel(const SDL_MouseWheelEvent& wheel, std::vector<InputEvent>& out);
  void Window(const SDL_WindowEvent& window, std::vector<InputEvent>& out);
  void Mouse(MouseEvent::Action action, int button, int x, int y, uint32_t timeMs,
             std::vector<InputEvent>& out) const;

  int scale_;
  Uint16 modifiers_ = KMOD_NONE;  // as the latest key event left them
  // A typing key pressed with the right Alt: AltGr on many layouts, where
  // it types a character of its own ("@" on a Finnish keyboard), but a plain
  // Alt on others, where no text follows.
  std::optional<KeyEvent> pending_;
  // The key just pressed went out with Ctrl or Alt: its text is not typed.
  bool swallowText_ = false;
  // Alt pressed with no other key or click before its release: the menu bar.
  bool altAlone_ = false;
  unsigned buttonsDown_ = 0;  // bit 0 left, bit 1 right
  int mouseX_ = 0;            // the layer's pixels
  int mouseY_ = 0;
};

}  // namespace platform::sdl
