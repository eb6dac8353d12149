// The desktop window's input translator.
#include "platform/sdl_input.h"

#include <algorithm>
#include <cstdlib>

#include "platform/charset.h"
#include "platform/virtual_keys.h"

namespace platform::sdl {
namespace {

// A flick of a fast wheel can report many notches at once; the layer
// scrolls three lines for each, so a few are plenty.
constexpr int kMostWheelNotches = 5;

struct NamedKey {
  SDL_Keycode sym;
  WORD virtualKey;
};

constexpr NamedKey kNamedKeys[] = {
    {SDLK_RETURN, VK_RETURN},   {SDLK_KP_ENTER, VK_RETURN}, {SDLK_RETURN2, VK_RETURN},
    {SDLK_TAB, VK_TAB},         {SDLK_BACKSPACE, VK_BACK},  {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},     {SDLK_LEFT, VK_LEFT},       {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},           {SDLK_DOWN, VK_DOWN},       {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},         {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_INSERT, VK_INSERT},   {SDLK_DELETE, VK_DELETE},   {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},           {SDLK_F3, VK_F3},           {SDLK_F4, VK_F4},
    {SDLK_F5, VK_F5},           {SDLK_F6, VK_F6},           {SDLK_F7, VK_F7},
    {SDLK_F8, VK_F8},           {SDLK_F9, VK_F9},           {SDLK_F10, VK_F10},
    {SDLK_F11, VK_F11},         {SDLK_F12, VK_F12},
};

// The keypad's keys while Num Lock is off; with it on they type digits.
constexpr NamedKey kKeypadKeys[] = {
    {SDLK_KP_8, VK_UP},     {SDLK_KP_2, VK_DOWN},  {SDLK_KP_4, VK_LEFT},
    {SDLK_KP_6, VK_RIGHT},  {SDLK_KP_7, VK_HOME},  {SDLK_KP_1, VK_END},
    {SDLK_KP_9, VK_PRIOR},  {SDLK_KP_3, VK_NEXT},  {SDLK_KP_0, VK_INSERT},
    {SDLK_KP_PERIOD, VK_DELETE},
};

WORD Lookup(const NamedKey* first, const NamedKey* last, SDL_Keycode sym) {
  const NamedKey* found = std::find_if(first, last, [sym](const NamedKey& k) { return k.sym == sym; });
  return found != last ? found->virtualKey : WORD{0};
}

// Whether the key types text of its own when pressed without Ctrl and Alt:
// SDL names such keys by the character of the layout (Space among them).
bool TypingKey(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  if ((sym & SDLK_SCANCODE_MASK) != 0) {
    // The keypad's digits with Num Lock.
    const bool keypadDigit = (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD;
    return keypadDigit && (keysym.mod & KMOD_NUM) != 0;
  }
  return sym >= 0x20 && sym != SDLK_DELETE;
}

// The layer's key for an SDL key, 0 for none (the modifiers themselves, keys
// the layer lacks). Letters are the layout's; the digit row is its digits
// whatever the layout prints on it, as SDL names it.
WORD VirtualKeyOf(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<WORD>('A' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<WORD>(sym);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9 && (keysym.mod & KMOD_NUM) != 0) {
    return static_cast<WORD>('1' + (sym - SDLK_KP_1));
  }
  if (sym == SDLK_KP_0 && (keysym.mod & KMOD_NUM) != 0) return '0';
  if ((keysym.mod & KMOD_NUM) == 0) {
    if (const WORD key = Lookup(std::begin(kKeypadKeys), std::end(kKeypadKeys), sym)) return key;
  }
  return Lookup(std::begin(kNamedKeys), std::end(kNamedKeys), sym);
}

bool IsAltKey(SDL_Keycode sym) { return sym == SDLK_LALT || sym == SDLK_RALT; }

bool IsModifierKey(SDL_Keycode sym) {
  return sym == SDLK_LSHIFT || sym == SDLK_RSHIFT || sym == SDLK_LCTRL || sym == SDLK_RCTRL ||
         sym == SDLK_LALT || sym == SDLK_RALT || sym == SDLK_LGUI || sym == SDLK_RGUI ||
         sym == SDLK_MODE || sym == SDLK_CAPSLOCK || sym == SDLK_NUMLOCKCLEAR;
}

InputEvent KeyInput(const KeyEvent& key) {
  InputEvent event;
  event.kind = InputEvent::Kind::kKey;
  event.key = key;
  return event;
}

}  // namespace

bool InputTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  // Whatever follows a pending key but its text lets it go as a key.
  if (pending_ && event.type != SDL_TEXTINPUT && event.type != SDL_TEXTEDITING) Flush(out);
  switch (event.type) {
    case SDL_KEYDOWN: KeyDown(event.key, out); return true;
    case SDL_KEYUP: KeyUp(event.key, out); return true;
    case SDL_TEXTINPUT: return Text(event.text.text, out);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: Button(event.button, out); return true;
    case SDL_MOUSEMOTION: Motion(event.motion, out); return true;
    case SDL_MOUSEWHEEL: Wheel(event.wheel, out); return true;
    case SDL_WINDOWEVENT: Window(event.window, out); return true;
    case SDL_QUIT: {
      // The window's close button, the desktop's logout, SIGTERM: SDL says
      // each as a quit, and the program asks about unsaved changes first.
      InputEvent end;
      end.kind = InputEvent::Kind::kEndSession;
      out.push_back(end);
      return true;
    }
    default: return true;
  }
}

void InputTranslator::Flush(std::vector<InputEvent>& out) {
  if (pending_) out.push_back(KeyInput(*pending_));
  pending_.reset();
  swallowText_ = false;
}

void InputTranslator::KeyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
  const SDL_Keysym& keysym = key.keysym;
  modifiers_ = keysym.mod;
  swallowText_ = false;
  if (IsModifierKey(keysym.sym)) {
    if (key.repeat == 0) altAlone_ = keysym.sym == SDLK_LALT || (altAlone_ && IsAltKey(keysym.sym));
    return;
  }
  altAlone_ = false;
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  const bool control = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_LALT) != 0;
  const bool altGr = (keysym.mod & (KMOD_RALT | KMOD_MODE)) != 0;
  const WORD virtualKey = VirtualKeyOf(keysym);
  if (!TypingKey(keysym)) {
    if (virtualKey != 0) out.push_back(KeyInput(KeyPress(virtualKey, shift, control, alt || altGr)));
    return;
  }
  // A typing key: its text types it, unless a modifier makes it a command.
  if (control || alt) {
    swallowText_ = true;
    if (virtualKey != 0) {
      out.push_back(KeyInput(KeyPress(virtualKey, shift, control, alt || altGr)));
    } else if (!control) {
      // Alt with a key of the layout's own, such as "ä": its character is
      // the mnemonic to look for. SDL names such a key by its code point,
      // which for Latin-1 is the Windows-1252 byte.
      const SDL_Keycode sym = keysym.sym;
      if (sym < 0x7F || (sym >= 0xA0 && sym <= 0xFF)) {
        out.push_back(KeyInput(KeyTyping(static_cast<unsigned char>(sym), true)));
      }
    }
    return;
  }
  if (altGr && virtualKey != 0) pending_ = KeyPress(virtualKey, shift, false, true);
}

void InputTranslator::KeyUp(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
  modifiers_ = key.keysym.mod;
  swallowText_ = false;
  if (IsAltKey(key.keysym.sym) && altAlone_) {
    // Alt pressed and let go alone enters the menu bar, as F10 does.
    altAlone_ = false;
    out.push_back(KeyInput(KeyPress(VK_MENU, false, false, true)));
  }
}

bool InputTranslator::Text(const char* utf8, std::vector<InputEvent>& out) {
  pending_.reset();
  if (swallowText_) {
    swallowText_ = false;
    return true;
  }
  bool typable = true;
  for (const int ansi : Utf8ToAnsiCharacters(utf8)) {
    if (ansi < 0) {
      typable = false;
    } else if (ansi >= 0x20 && ansi != 0x7F) {
      out.push_back(KeyInput(KeyTyping(static_cast<unsigned char>(ansi), false)));
    }
  }
  return typable;
}

void InputTranslator::Mouse(MouseEvent::Action action, int button, int x, int y, uint32_t timeMs,
                            std::vector<InputEvent>& out) const {
  InputEvent event;
  event.kind = InputEvent::Kind::kMouse;
  event.mouse.action = action;
  event.mouse.button = button;
  event.mouse.x = x;
  event.mouse.y = y;
  event.mouse.shift = (modifiers_ & KMOD_SHIFT) != 0;
  event.mouse.control = (modifiers_ & KMOD_CTRL) != 0;
  event.mouse.timeMs = timeMs;
  out.push_back(event);
}

void InputTranslator::Button(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out) {
  // The layer tells double clicks by its own timing, from the times of the
  // presses, not by SDL's count of clicks.
  int which = -1;
  if (button.button == SDL_BUTTON_LEFT) which = 0;
  if (button.button == SDL_BUTTON_RIGHT) which = 1;
  if (which < 0 || button.which == SDL_TOUCH_MOUSEID) return;
  altAlone_ = false;
  mouseX_ = button.x / scale_;
  mouseY_ = button.y / scale_;
  const unsigned bit = 1u << which;
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  // A release without its press (the press went to another window) is
  // nobody's.
  if (!down && (buttonsDown_ & bit) == 0) return;
  buttonsDown_ = down ? buttonsDown_ | bit : buttonsDown_ & ~bit;
  Mouse(down ? MouseEvent::Action::kDown : MouseEvent::Action::kUp, which, mouseX_, mouseY_,
        button.timestamp, out);
}

void InputTranslator::Motion(const SDL_MouseMotionEvent& motion, std::vector<InputEvent>& out) {
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  const int x = motion.x / scale_;
  const int y = motion.y / scale_;
  if (x == mouseX_ && y == mouseY_) return;  // within one of the layer's pixels
  mouseX_ = x;
  mouseY_ = y;
  // Moves count while a button is held (dragging a scroll bar's thumb, a
  // frame, through a menu), as a terminal reports them.
  if (buttonsDown_ == 0) return;
  Mouse(MouseEvent::Action::kMove, (buttonsDown_ & 1u) != 0 ? 0 : 1, x, y, motion.timestamp, out);
}

void InputTranslator::Wheel(const SDL_MouseWheelEvent& wheel, std::vector<InputEvent>& out) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  const auto action = notches > 0 ? MouseEvent::Action::kWheelUp : MouseEvent::Action::kWheelDown;
  mouseX_ = wheel.mouseX / scale_;
  mouseY_ = wheel.mouseY / scale_;
  for (int i = 0; i < std::min(std::abs(notches), kMostWheelNotches); ++i) {
    Mouse(action, 0, mouseX_, mouseY_, wheel.timestamp, out);
  }
}

void InputTranslator::Window(const SDL_WindowEvent& window, std::vector<InputEvent>& out) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      InputEvent resize;
      resize.kind = InputEvent::Kind::kResize;
      resize.width = std::max(1, window.data1 / scale_);
      resize.height = std::max(1, window.data2 / scale_);
      out.push_back(resize);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The keys held while the focus went come back released, and a button
      // held goes up where the pointer was, so that no drag stays under way.
      modifiers_ = KMOD_NONE;
      altAlone_ = false;
      swallowText_ = false;
      for (int which = 0; which < 2; ++which) {
        if ((buttonsDown_ & (1u << which)) != 0) {
          Mouse(MouseEvent::Action::kUp, which, mouseX_, mouseY_, window.timestamp, out);
        }
      }
      buttonsDown_ = 0;
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
