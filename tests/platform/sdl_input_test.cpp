// The desktop window's input translator on SDL events built by hand, no
// display: keys with every modifier, text from the layout with AltGr, dead
// keys and characters that Windows-1252 lacks, the Alt key alone, the mouse
// at both scales, the wheel, focus, size changes and the close button.
#include "platform/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "tests/platform/key_names.h"

namespace platform::sdl {
namespace {

// The modifiers passed in are the state after the key itself has moved: Down(SDLK_LSHIFT,
// KMOD_LSHIFT) already has Shift set, and Up(SDLK_LSHIFT) has it cleared. A case that passes them
// the other way round describes a keyboard SDL never reports.
SDL_Event KeyEventOf(Uint32 type, SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  // Derived from the type, so that the pressed state and the event type cannot contradict each
  // other.
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}
SDL_Event Down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return KeyEventOf(SDL_KEYDOWN, sym, mod); }
SDL_Event Repeat(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return KeyEventOf(SDL_KEYDOWN, sym, mod, 1); }
SDL_Event Up(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return KeyEventOf(SDL_KEYUP, sym, mod); }

// SDL keeps the text in a small array inside the event, so snprintf cuts a string that is too long
// and still ends it with a null. The cut could fall inside a UTF-8 character; keep the strings in
// the tables short.
SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
  return event;
}

// The time ends up in the expected strings as t=, in milliseconds. Press and Release default it to
// 0, which is why most mouse cases expect t=0.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 time) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.timestamp = time;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}
SDL_Event Press(Uint8 button, int x, int y, Uint32 time = 0) {
  return Button(SDL_MOUSEBUTTONDOWN, button, x, y, time);
}
SDL_Event Release(Uint8 button, int x, int y, Uint32 time = 0) {
  return Button(SDL_MOUSEBUTTONUP, button, x, y, time);
}

// The event's own button mask stays zero. A drag can therefore be recognised only from the Press
// that came before it, and the same goes for the button it is reported with.
SDL_Event Motion(int x, int y, Uint32 time = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.timestamp = time;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// A positive count turns the wheel away from the user and is expected as WheelUp. With flipped set
// the same count means the opposite: Wheel(1, 5, 6, true) is expected as WheelDown.
SDL_Event Wheel(int notches, int x, int y, bool flipped = false) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  event.wheel.mouseX = x;
  event.wheel.mouseY = y;
  return event;
}

// What the two numbers mean depends on the event: width and height for a size change, a position
// for a move, and nothing for the focus, show and close events.
SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

SDL_Event Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

// A marker in a sequence: SDL's queue ran empty here.
SDL_Event Idle() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  // Run recognises the marker by this code together with the type and calls Flush in its place.
  // Change the value in both places, or the marker will be handed to Translate as an ordinary
  // event.
  event.user.code = -1;
  return event;
}

// "Ctrl+Alt+Shift+F2", a key's character in hex; "Down L 10,20 Shift
// t=5"; "Resize 640x480" (the layer's pixels); "End".
std::string Describe(const InputEvent& event) {
  // Room for the longest mouse line: "WheelDown L ", two coordinates of up to 11 characters with
  // their comma, " Shift", " Ctrl", " t=" and ten digits come to 59 characters and the null.
  char buffer[64];
  switch (event.kind) {
    case InputEvent::Kind::kKey: {
      const KeyEvent& k = event.key;
      std::string s;
      if (k.control) s += "Ctrl+";
      if (k.alt) s += "Alt+";
      if (k.shift) s += "Shift+";
      s += KeyName(k.virtualKey);
      // A character of 0 means that the key types nothing, and the hex part is left out. So "Alt+K
      // 6B" and "Alt+K" are different expectations.
      if (k.character != 0) {
        std::snprintf(buffer, sizeof buffer, " %02X", k.character);
        s += buffer;
      }
      return s;
    }
    case InputEvent::Kind::kMouse: {
      const MouseEvent& m = event.mouse;
      // Indexed by the action's numeric value, so the names must stand in the order of the
      // MouseEvent::Action enumerators. An enumerator added in the middle would shift the names
      // after it, and one added at the end would read past the array.
      static constexpr const char* kActions[] = {"Down", "Up", "Move", "WheelUp", "WheelDown"};
      // Button 0 prints as L and any other value as R. The wheel has no button of its own, and its
      // events are expected with 0, hence the L in "WheelUp L".
      std::snprintf(buffer, sizeof buffer, "%s %s %d,%d%s%s t=%u", kActions[static_cast<int>(m.action)],
                    m.button == 0 ? "L" : "R", m.x, m.y, m.shift ? " Shift" : "",
                    m.control ? " Ctrl" : "", m.timeMs);
      return buffer;
    }
    case InputEvent::Kind::kResize:
      std::snprintf(buffer, sizeof buffer, "Resize %dx%d", event.width, event.height);
      return buffer;
    case InputEvent::Kind::kEndSession: return "End";
    case InputEvent::Kind::kHangUp: return "HangUp";
    case InputEvent::Kind::kNothing: return "Nothing";
  }
  // Reached only by a value that is none of the kinds above. The switch has no default label, so a
  // compiler that warns about unhandled enumerators can point out a new kind.
  return "?";
}

// The flag covers the whole sequence: once one event is refused it stays set, and it does not tell
// which event that was.
struct Outcome {
  std::vector<std::string> events;
  bool rejected = false;
};

// Each call makes its own translator, so a button or modifier still held at the end of one case
// cannot leak into the next. Within a case all events go through the same translator, and their
// order matters.
Outcome Run(const std::vector<SDL_Event>& events, int scale = 1) {
  InputTranslator translator(scale);
  std::vector<InputEvent> out;
  Outcome outcome;
  for (const SDL_Event& event : events) {
    if (event.type == SDL_USEREVENT && event.user.code == -1) {
      // An empty queue means that no text is on its way for the last key. K with the right Alt is
      // ambiguous until then: text would make it AltGr, while none by this point makes it "Alt+K
      // 6B".
      translator.Flush(out);
    } else if (!translator.Translate(event, out)) {
      // A refusal does not end the run, because the same event may also have produced keys: "a→z"
      // is expected to give A and Z and to be rejected as well.
      outcome.rejected = true;
    }
  }
  // The end of a sequence counts as an empty queue too, so anything the translator still holds
  // back comes out here. A case needs an Idle only where the queue runs empty before a later
  // event.
  translator.Flush(out);
  for (const InputEvent& event : out) outcome.events.push_back(Describe(event));
  return outcome;
}

// No events at all give an empty string, which is how the tables say that a sequence must produce
// nothing.
std::string Joined(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& part : parts) s += (s.empty() ? "" : " | ") + part;
  return s;
}

// The last field may be left out, and then the case also asserts that no event was refused.
struct Case {
  const char* what;
  std::vector<SDL_Event> events;
  const char* expected;
  bool rejected = false;
};

// The expectations do not stop the loop, so one run lists all failing cases, each under its label.
void RunTable(const std::vector<Case>& cases, int scale = 1) {
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.events, scale);
    EXPECT_EQ(Joined(outcome.events), c.expected) << c.what;
    EXPECT_EQ(outcome.rejected, c.rejected) << c.what;
  }
}

// The key event names the key and the text event gives the character, converted from UTF-8: E2 82
// AC is the euro sign, which is 80 in Windows-1252. Where the character is not the key's own, as
// with "/" from Shift+7, the key becomes "none" and Shift is dropped. Alt+K already has its
// character at the key press, so the "k" that follows must be swallowed, yet an "x" after K's
// release must still type.
TEST(SdlInputTest, KeysAndTheirText) {
  // The euro sign and the at sign are AltGr+E and AltGr+2 on a Finnish
  // keyboard; SDL reports AltGr as the right Alt.
  RunTable({
      {"a letter", {Down(SDLK_a), Text("a"), Up(SDLK_a)}, "A 61"},
      {"a capital", {Down(SDLK_LSHIFT, KMOD_LSHIFT), Down(SDLK_a, KMOD_LSHIFT), Text("A")}, "Shift+A 41"},
      {"a digit", {Down(SDLK_7), Text("7")}, "7 37"},
      {"Shift+7 types the layout's slash", {Down(SDLK_7, KMOD_LSHIFT), Text("/")}, "none 2F"},
      {"a key of the layout's own", {Down(0xE4), Text("\xC3\xA4")}, "none E4"},
      {"a dead key, then its letter", {Down(SDLK_UNKNOWN), Down(SDLK_e), Text("\xC3\xA9")}, "none E9"},
      {"a space", {Down(SDLK_SPACE), Text(" ")}, "Space 20"},
      {"AltGr+E", {Down(SDLK_e, KMOD_RALT), Text("\xE2\x82\xAC")}, "none 80"},
      {"AltGr+2", {Down(SDLK_2, KMOD_RALT), Text("@")}, "none 40"},
      {"AltGr with the shift level", {Down(SDLK_e, KMOD_MODE), Text("\xE2\x82\xAC")}, "none 80"},
      {"a right Alt that types nothing is Alt", {Down(SDLK_k, KMOD_RALT), Idle(), Up(SDLK_k, KMOD_RALT)},
       "Alt+K 6B"},
      {"a right Alt key gone by the next key", {Down(SDLK_k, KMOD_RALT), Down(SDLK_F4)}, "Alt+K 6B | F4"},
      {"Alt+K whose text follows types once", {Down(SDLK_k, KMOD_LALT), Text("k")}, "Alt+K 6B"},
      {"Alt+K without text; the next text types", {Down(SDLK_k, KMOD_LALT), Up(SDLK_k), Text("x")},
       "Alt+K 6B | X 78"},
      {"Alt+ä, a mnemonic of the layout", {Down(0xE4, KMOD_LALT), Text("\xC3\xA4")}, "Alt+none E4"},
      {"Alt+Space, the system menu", {Down(SDLK_SPACE, KMOD_LALT), Text(" ")}, "Alt+Space"},
      {"Ctrl+A", {Down(SDLK_a, KMOD_LCTRL)}, "Ctrl+A"},
      {"Ctrl with a key of no letter types nothing", {Down(0xE4, KMOD_LCTRL), Text("\xC3\xA4")}, ""},
      {"a held key repeats", {Down(SDLK_b), Text("b"), Repeat(SDLK_b), Text("b")}, "B 62 | B 62"},
      {"a character Windows-1252 lacks", {Text("\xE2\x86\x92")}, "", true},
      {"the rest of the text still types", {Text("a\xE2\x86\x92z")}, "A 61 | Z 7A", true},
  });
}

// Enter, Tab, Backspace and Esc get no text event, so their control characters must come from the
// key press itself. The left Alt sends Alt+Menu only on release, and only if no key, click or loss
// of focus came in between.
TEST(SdlInputTest, KeysThatTypeNoText) {
  RunTable({
      {"the accelerators' keys",
       {Down(SDLK_F4), Down(SDLK_F4, KMOD_LSHIFT), Down(SDLK_F1, KMOD_RCTRL),
        Down(SDLK_F2, KMOD_LALT | KMOD_LSHIFT), Down(SDLK_F4, KMOD_LALT), Down(SDLK_F12)},
       "F4 | Shift+F4 | Ctrl+F1 | Alt+Shift+F2 | Alt+F4 | F12"},
      {"Enter, Tab, Backspace, Esc type their controls",
       {Down(SDLK_RETURN), Down(SDLK_KP_ENTER), Down(SDLK_TAB), Down(SDLK_TAB, KMOD_LSHIFT),
        Down(SDLK_BACKSPACE), Down(SDLK_ESCAPE)},
       "Enter 0D | Enter 0D | Tab 09 | Shift+Tab 09 | Backspace 08 | Esc 1B"},
      {"moving", {Down(SDLK_UP), Down(SDLK_DOWN, KMOD_LSHIFT), Down(SDLK_LEFT, KMOD_LCTRL), Down(SDLK_RIGHT),
                  Down(SDLK_HOME), Down(SDLK_END), Down(SDLK_PAGEUP), Down(SDLK_PAGEDOWN),
                  Down(SDLK_INSERT), Down(SDLK_DELETE)},
       "Up | Shift+Down | Ctrl+Left | Right | Home | End | PgUp | PgDn | Insert | Delete"},
      {"the right Alt with a key that types nothing", {Down(SDLK_F6, KMOD_RALT)}, "Alt+F6"},
      {"the keypad without Num Lock moves", {Down(SDLK_KP_8), Down(SDLK_KP_3), Down(SDLK_KP_PERIOD)},
       "Up | PgDn | Delete"},
      {"the keypad with Num Lock types", {Down(SDLK_KP_8, KMOD_NUM), Text("8")}, "8 38"},
      {"Ctrl with a keypad digit", {Down(SDLK_KP_5, KMOD_NUM | KMOD_LCTRL)}, "Ctrl+5"},
      {"the modifiers alone are no keys",
       {Down(SDLK_LSHIFT, KMOD_LSHIFT), Down(SDLK_LCTRL, KMOD_LSHIFT | KMOD_LCTRL), Up(SDLK_LCTRL),
        Up(SDLK_LSHIFT), Down(SDLK_CAPSLOCK)},
       ""},
      {"Alt pressed and let go alone enters the menu bar",
       {Down(SDLK_LALT, KMOD_LALT), Up(SDLK_LALT)}, "Alt+Menu"},
      {"not after a key with it", {Down(SDLK_LALT, KMOD_LALT), Down(SDLK_k, KMOD_LALT), Up(SDLK_k, KMOD_LALT),
                                   Up(SDLK_LALT)},
       "Alt+K 6B"},
      {"nor after a click", {Down(SDLK_LALT, KMOD_LALT), Press(SDL_BUTTON_LEFT, 5, 5), Up(SDLK_LALT)},
       "Down L 5,5 t=0"},
      {"nor after the focus went", {Down(SDLK_LALT, KMOD_LALT), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                                    Up(SDLK_LALT)},
       ""},
      {"nor with the right Alt, which is AltGr", {Down(SDLK_RALT, KMOD_RALT), Up(SDLK_RALT)}, ""},
  });
}

// Mouse events carry no modifiers, so Shift and Ctrl must be remembered from the key events before
// them. Forty notches are cut to five events, while two still give two. When the focus goes, the
// held button is released at the last position seen, 12,13, and the real release that follows must
// then give nothing.
TEST(SdlInputTest, TheMouse) {
  RunTable({
      {"a left click at the times of its press and release",
       {Press(SDL_BUTTON_LEFT, 100, 50, 1000), Release(SDL_BUTTON_LEFT, 100, 50, 1080)},
       "Down L 100,50 t=1000 | Up L 100,50 t=1080"},
      {"a right click", {Press(SDL_BUTTON_RIGHT, 3, 4), Release(SDL_BUTTON_RIGHT, 3, 4)},
       "Down R 3,4 t=0 | Up R 3,4 t=0"},
      {"the middle button is nobody's", {Press(SDL_BUTTON_MIDDLE, 3, 4), Release(SDL_BUTTON_MIDDLE, 3, 4)}, ""},
      {"a release whose press went elsewhere", {Release(SDL_BUTTON_LEFT, 3, 4)}, ""},
      {"Shift and Ctrl as the keys left them",
       {Down(SDLK_LSHIFT, KMOD_LSHIFT), Press(SDL_BUTTON_LEFT, 1, 2), Down(SDLK_LCTRL, KMOD_LSHIFT | KMOD_LCTRL),
        Release(SDL_BUTTON_LEFT, 1, 2), Up(SDLK_LSHIFT, KMOD_LCTRL), Up(SDLK_LCTRL), Press(SDL_BUTTON_LEFT, 1, 2)},
       "Down L 1,2 Shift t=0 | Up L 1,2 Shift Ctrl t=0 | Down L 1,2 t=0"},
      {"moves only with a button held",
       {Motion(10, 10), Press(SDL_BUTTON_LEFT, 10, 10), Motion(20, 15, 7), Release(SDL_BUTTON_LEFT, 20, 15),
        Motion(30, 30)},
       "Down L 10,10 t=0 | Move L 20,15 t=7 | Up L 20,15 t=0"},
      {"a drag with the right button", {Press(SDL_BUTTON_RIGHT, 1, 1), Motion(2, 2)},
       "Down R 1,1 t=0 | Move R 2,2 t=0"},
      {"the wheel at the pointer, one event a notch",
       {Wheel(1, 40, 30), Wheel(-2, 40, 30)}, "WheelUp L 40,30 t=0 | WheelDown L 40,30 t=0 | WheelDown L 40,30 t=0"},
      {"a wheel of natural scrolling", {Wheel(1, 5, 6, true)}, "WheelDown L 5,6 t=0"},
      {"a fast flick of many notches",
       {Wheel(40, 1, 1)},
       "WheelUp L 1,1 t=0 | WheelUp L 1,1 t=0 | WheelUp L 1,1 t=0 | WheelUp L 1,1 t=0 | WheelUp L 1,1 t=0"},
      {"the focus goes with a button held: it goes up",
       {Press(SDL_BUTTON_LEFT, 8, 9), Motion(12, 13), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        Release(SDL_BUTTON_LEFT, 12, 13)},
       "Down L 8,9 t=0 | Move L 12,13 t=0 | Up L 12,13 t=0"},
  });
}

// Positions are divided by the scale and the remainder is dropped: 201,101 becomes 100,50. From
// 10,10 the pointer moves to 11,11, which is still 5,5 and gives no event; 12,11 is 6,5 and does.
TEST(SdlInputTest, TheMouseAtTwiceTheScale) {
  RunTable({
      {"window pixels halved", {Press(SDL_BUTTON_LEFT, 201, 101), Release(SDL_BUTTON_LEFT, 201, 101)},
       "Down L 100,50 t=0 | Up L 100,50 t=0"},
      {"a move within one of the layer's pixels is none",
       {Press(SDL_BUTTON_LEFT, 10, 10), Motion(11, 11), Motion(12, 11)}, "Down L 5,5 t=0 | Move L 6,5 t=0"},
      {"the wheel", {Wheel(1, 81, 41)}, "WheelUp L 40,20 t=0"},
  }, 2);
}

// Closing the last window makes SDL send both a close event and a quit event, so the pair must end
// the session once, not twice. A size of 0 by 0 is raised to 1 by 1, so the receiver never gets an
// empty screen from it.
TEST(SdlInputTest, TheWindow) {
  RunTable({
      {"the close button asks, as the end of the session", {WindowEvent(SDL_WINDOWEVENT_CLOSE), Quit()}, "End"},
      {"a size change", {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768)}, "Resize 1024x768"},
      {"shown, exposed, moved and focused are the front end's own",
       {WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_EXPOSED),
        WindowEvent(SDL_WINDOWEVENT_MOVED, 5, 5), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
       ""},
      {"a size of nothing is one pixel", {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0)}, "Resize 1x1"},
  });
  // The scale holds for a whole table, so this case needs its own: 1280 / 2 = 640 and 720 / 2 =
  // 360.
  RunTable({{"a size change at twice the scale", {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720)},
             "Resize 640x360"}},
           2);
}

}  // namespace
}  // namespace platform::sdl
