// The terminal input decoder.
#include "platform/terminal_input.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/charset.h"
#include "platform/surface.h"
#include "platform/virtual_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace platform::terminal {
namespace {

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

KeyEvent MakeKey(WORD virtualKey, Modifiers m) { return KeyPress(virtualKey, m.shift, m.control, m.alt); }

Decoded Key(WORD virtualKey, Modifiers m, InputEvent& event) {
  event = InputEvent{};
  event.kind = InputEvent::Kind::kKey;
  event.key = MakeKey(virtualKey, m);
  return Decoded::kAccepted;
}

// xterm's modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta
// (which terminals without a separate Meta send for Alt).
Modifiers FromParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

// ncurses numbers the modified function keys past F12 in groups of twelve:
// Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift (only F1..F3 fit below F64).
constexpr std::array<Modifiers, 6> kFunctionKeyGroups = {{
    {false, false, false},
    {true, false, false},
    {false, true, false},
    {true, true, false},
    {false, false, true},
    {true, false, true},
}};

struct NamedKey {
  std::string_view prefix;
  WORD virtualKey;
};

// The extended key names of terminfo ("kUP5"), whose digit is xterm's
// modifier parameter.
constexpr std::array<NamedKey, 10> kExtendedNames = {{
    {"kUP", VK_UP}, {"kDN", VK_DOWN}, {"kLFT", VK_LEFT}, {"kRIT", VK_RIGHT},
    {"kHOM", VK_HOME}, {"kEND", VK_END}, {"kPRV", VK_PRIOR}, {"kNXT", VK_NEXT},
    {"kIC", VK_INSERT}, {"kDC", VK_DELETE},
}};

struct CodeKey {
  int code;
  WORD virtualKey;
  bool shift;
};

constexpr std::array<CodeKey, 24> kKeyCodes = {{
    {KEY_UP, VK_UP, false},          {KEY_DOWN, VK_DOWN, false},
    {KEY_LEFT, VK_LEFT, false},      {KEY_RIGHT, VK_RIGHT, false},
    {KEY_HOME, VK_HOME, false},      {KEY_END, VK_END, false},
    {KEY_PPAGE, VK_PRIOR, false},    {KEY_NPAGE, VK_NEXT, false},
    {KEY_IC, VK_INSERT, false},      {KEY_DC, VK_DELETE, false},
    {KEY_BACKSPACE, VK_BACK, false}, {KEY_ENTER, VK_RETURN, false},
    {KEY_BTAB, VK_TAB, true},        {KEY_SR, VK_UP, true},
    {KEY_SF, VK_DOWN, true},         {KEY_SLEFT, VK_LEFT, true},
    {KEY_SRIGHT, VK_RIGHT, true},    {KEY_SHOME, VK_HOME, true},
    {KEY_SEND, VK_END, true},        {KEY_SPREVIOUS, VK_PRIOR, true},
    {KEY_SNEXT, VK_NEXT, true},      {KEY_SIC, VK_INSERT, true},
    {KEY_SDC, VK_DELETE, true},      {KEY_A1, VK_HOME, false},
}};

Decoded KeyCode(const Unit& unit, Modifiers extra, InputEvent& event) {
  const int code = static_cast<int>(unit.value);
  if (code >= KEY_F(1) && code <= KEY_F(63)) {
    const int index = code - KEY_F(1);
    Modifiers m = kFunctionKeyGroups[static_cast<std::size_t>(index / 12)];
    m.alt = m.alt || extra.alt;
    return Key(static_cast<WORD>(VK_F1 + index % 12), m, event);
  }
  for (const CodeKey& k : kKeyCodes) {
    if (k.code == code) {
      return Key(k.virtualKey, Modifiers{k.shift, extra.control, extra.alt}, event);
    }
  }
  for (const NamedKey& k : kExtendedNames) {
    const std::string_view name = unit.name;
    if (name.size() == k.prefix.size() + 1 && name.starts_with(k.prefix)) {
      const char digit = name.back();
      if (digit < '2' || digit > '8') return Decoded::kIgnored;
      Modifiers m = FromParameter(digit - '0');
      m.alt = m.alt || extra.alt;
      return Key(k.virtualKey, m, event);
    }
  }
  return Decoded::kIgnored;
}

// A typed character: control characters as the keys that send them,
// everything else as its Windows-1252 byte.
Decoded Character(char32_t c, Modifiers m, InputEvent& event) {
  switch (c) {
    case '\r': case '\n': return Key(VK_RETURN, m, event);
    case '\t': return Key(VK_TAB, m, event);
    case 0x08: case 0x7F: return Key(VK_BACK, m, event);
    case 0x1B: return Key(VK_ESCAPE, m, event);
    case 0x00: return Key(VK_SPACE, Modifiers{m.shift, true, m.alt}, event);
    default: break;
  }
  if (c < 0x20) {
    if (c > 26) return Decoded::kIgnored;
    return Key(static_cast<WORD>('A' + c - 1), Modifiers{m.shift, true, m.alt}, event);
  }
  const int ansi = UnicodeToAnsi(c);
  if (ansi < 0) return Decoded::kRejected;
  event = InputEvent{};
  event.kind = InputEvent::Kind::kKey;
  event.key = KeyTyping(static_cast<unsigned char>(ansi), m.alt);
  return Decoded::kAccepted;
}

Decoded Mouse(MouseEvent::Action action, int button, int column, int row, Modifiers m,
              uint32_t nowMs, InputEvent& event) {
  event = InputEvent{};
  event.kind = InputEvent::Kind::kMouse;
  MouseEvent& mouse = event.mouse;
  mouse.action = action;
  mouse.button = button;
  mouse.x = column * kCellWidth + kCellWidth / 2;
  mouse.y = row * kCellHeight + kCellHeight / 2;
  mouse.shift = m.shift;
  mouse.control = m.control;
  mouse.timeMs = nowMs;
  return Decoded::kAccepted;
}

// A mouse report's button byte (SGR and X10 alike): the low two bits the
// button (3 none), 4 Shift, 8 Meta, 16 Ctrl, 32 motion, 64 wheel, 128 the
// extra buttons. Coordinates count from 1.
Decoded MouseReport(int b, int x, int y, bool release, uint32_t nowMs, InputEvent& event) {
  const Modifiers m{(b & 4) != 0, (b & 16) != 0, (b & 8) != 0};
  const int column = x > 0 ? x - 1 : 0;
  const int row = y > 0 ? y - 1 : 0;
  const int button = b & 3;
  if ((b & 128) != 0) return Decoded::kIgnored;
  if ((b & 64) != 0) {
    if (release || (b & 32) != 0 || button > 1) return Decoded::kIgnored;
    return Mouse(button == 0 ? MouseEvent::Action::kWheelUp : MouseEvent::Action::kWheelDown, 0,
                 column, row, m, nowMs, event);
  }
  if ((b & 32) != 0) {
    if (button == 1) return Decoded::kIgnored;
    return Mouse(MouseEvent::Action::kMove, button == 2 ? 1 : 0, column, row, m, nowMs, event);
  }
  // X10 reports a release as button 3, without saying which one.
  if (button == 3) {
    if (!release) return Mouse(MouseEvent::Action::kUp, 0, column, row, m, nowMs, event);
    return Decoded::kIgnored;
  }
  if (button == 1) return Decoded::kIgnored;
  return Mouse(release ? MouseEvent::Action::kUp : MouseEvent::Action::kDown, button == 2 ? 1 : 0,
               column, row, m, nowMs, event);
}

// Anything longer is no sequence a terminal sends on its own.
constexpr std::size_t kLongestSequence = 32;
// Keeps numbers of any length within int; no real parameter comes close.
constexpr int kLargestParameter = 100000;

std::vector<int> Parameters(std::u32string_view text) {
  std::vector<int> values(1, 0);
  for (const char32_t c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& v = values.back();
      v = v >= kLargestParameter ? kLargestParameter : v * 10 + static_cast<int>(c - '0');
    }
  }
  return values;
}

// The key of "CSI n ~" (and "CSI n ; m ~").
WORD TildeKey(int n) {
  switch (n) {
    case 1: case 7: return VK_HOME;
    case 2: return VK_INSERT;
    case 3: return VK_DELETE;
    case 4: case 8: return VK_END;
    case 5: return VK_PRIOR;
    case 6: return VK_NEXT;
    case 11: case 12: case 13: case 14: case 15: return static_cast<WORD>(VK_F1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<WORD>(VK_F6 + n - 17);
    case 23: case 24: return static_cast<WORD>(VK_F11 + n - 23);
    default: return 0;
  }
}

// The key of a final byte shared by CSI and SS3 sequences.
WORD FinalKey(char32_t final) {
  switch (final) {
    case 'A': return VK_UP;
    case 'B': return VK_DOWN;
    case 'C': return VK_RIGHT;
    case 'D': return VK_LEFT;
    case 'H': return VK_HOME;
    case 'F': return VK_END;
    case 'P': return VK_F1;
    case 'Q': return VK_F2;
    case 'R': return VK_F3;
    case 'S': return VK_F4;
    case 'M': return VK_RETURN;  // the keypad's Enter in application mode
    default: return 0;
  }
}

bool NextCharacter(UnitSource& rest, char32_t& c) {
  Unit unit;
  if (!rest.More(unit) || unit.kind != Unit::Kind::kCharacter) return false;
  c = unit.value;
  return true;
}

Modifiers Combine(Modifiers a, Modifiers b) {
  return Modifiers{a.shift || b.shift, a.control || b.control, a.alt || b.alt};
}

// After "ESC [": parameter bytes, then a final byte (ECMA-48).
Decoded ControlSequence(UnitSource& rest, Modifiers extra, uint32_t nowMs, InputEvent& event) {
  std::u32string body;
  char32_t c = 0;
  if (!NextCharacter(rest, c)) return Decoded::kIgnored;
  // The Linux console's F1..F5: "ESC [ [ A" .. "ESC [ [ E".
  if (c == '[') {
    if (!NextCharacter(rest, c)) return Decoded::kIgnored;
    if (c < 'A' || c > 'E') return Decoded::kIgnored;
    return Key(static_cast<WORD>(VK_F1 + (c - 'A')), extra, event);
  }
  while (c >= 0x20 && c <= 0x3F) {
    body += c;
    if (body.size() > kLongestSequence || !NextCharacter(rest, c)) return Decoded::kIgnored;
  }
  if (c < 0x40 || c > 0x7E) return Decoded::kIgnored;
  const std::vector<int> p = Parameters(body);
  if (!body.empty() && body.front() == '<') {
    if ((c != 'M' && c != 'm') || p.size() != 3) return Decoded::kIgnored;
    return MouseReport(p[0], p[1], p[2], c == 'm', nowMs, event);
  }
  if (!body.empty() && (body.front() < '0' || body.front() > ';')) return Decoded::kIgnored;
  if (c == 'M' && body.empty()) {
    // X10 mouse report: three bytes, each the value plus 32.
    char32_t b = 0, x = 0, y = 0;
    if (!NextCharacter(rest, b) || !NextCharacter(rest, x) || !NextCharacter(rest, y)) {
      return Decoded::kIgnored;
    }
    if (b < 32 || x < 32 || y < 32 || b > 0xFF || x > 0xFFFF || y > 0xFFFF) return Decoded::kIgnored;
    return MouseReport(static_cast<int>(b - 32), static_cast<int>(x - 32), static_cast<int>(y - 32),
                       false, nowMs, event);
  }
  const Modifiers m = Combine(FromParameter(p.size() >= 2 ? p[1] : 1), extra);
  if (c == '~') {
    const WORD key = TildeKey(p[0]);
    return key != 0 ? Key(key, m, event) : Decoded::kIgnored;
  }
  if (c == 'Z') return Key(VK_TAB, Modifiers{true, m.control, m.alt}, event);
  const WORD key = FinalKey(c);
  return key != 0 ? Key(key, m, event) : Decoded::kIgnored;
}

// After "ESC O": an optional modifier digit (some terminals send "ESC O 2 P"),
// then the final byte.
Decoded SingleShift(UnitSource& rest, Modifiers extra, InputEvent& event) {
  std::u32string body;
  char32_t c = 0;
  if (!NextCharacter(rest, c)) return Decoded::kIgnored;
  while ((c >= '0' && c <= '9') || c == ';') {
    body += c;
    if (body.size() > kLongestSequence || !NextCharacter(rest, c)) return Decoded::kIgnored;
  }
  const std::vector<int> p = Parameters(body);
  const Modifiers m = Combine(FromParameter(p.back()), extra);
  const WORD key = FinalKey(c);
  return key != 0 ? Key(key, m, event) : Decoded::kIgnored;
}

Decoded WithAlt(Decoded decoded, InputEvent& event) {
  if (decoded == Decoded::kAccepted && event.kind == InputEvent::Kind::kKey) {
    event.key = event.key.virtualKey != 0
                    ? MakeKey(event.key.virtualKey, Modifiers{event.key.shift, event.key.control, true})
                    : KeyTyping(event.key.character, true);
  }
  return decoded;
}

// A source that gives one unit already read before the rest.
class Replay final : public UnitSource {
 public:
  Replay(UnitSource& inner, Unit first) : inner_(inner), first_(std::move(first)) {}
  bool More(Unit& unit) override {
    if (pending_) {
      pending_ = false;
      unit = first_;
      return true;
    }
    return inner_.More(unit);
  }
  void PutBack(const Unit& unit) override {
    if (pending_) inner_.PutBack(first_);
    pending_ = false;
    inner_.PutBack(unit);
  }

 private:
  UnitSource& inner_;
  Unit first_;
  bool pending_ = true;
};

// An Esc: the Esc key when the wait runs out; else the start of a sequence,
// or Alt with the key that follows (which is how terminals send Alt+key).
Decoded Escape(UnitSource& rest, uint32_t nowMs, InputEvent& event, bool nested) {
  Unit next;
  if (!rest.More(next)) return Key(VK_ESCAPE, Modifiers{false, false, nested}, event);
  if (next.kind == Unit::Kind::kKeyCode) return KeyCode(next, Modifiers{false, false, true}, event);
  const Modifiers alt{false, false, true};
  switch (next.value) {
    case '[': {
      // The wait ran out after "ESC [": that was Alt+[.
      Unit probe;
      if (!rest.More(probe)) return Character('[', alt, event);
      Replay replay(rest, probe);
      return ControlSequence(replay, nested ? alt : Modifiers{}, nowMs, event);
    }
    case 'O': {
      Unit probe;
      if (!rest.More(probe)) return Character('O', alt, event);
      Replay replay(rest, probe);
      return SingleShift(replay, nested ? alt : Modifiers{}, event);
    }
    case 0x1B: {
      // "ESC ESC [ A": some terminals send Alt with a sequence key this way.
      // Any other Esc after an Esc is a second press of Esc (tmux sends two
      // at once), which starts the next event.
      Unit third;
      const bool more = rest.More(third);
      const bool sequence = more && (third.kind == Unit::Kind::kKeyCode ||
                                     third.value == '[' || third.value == 'O');
      if (nested || !sequence) {
        if (more) rest.PutBack(third);
        rest.PutBack(next);
        return Key(VK_ESCAPE, Modifiers{}, event);
      }
      Replay replay(rest, third);
      return WithAlt(Escape(replay, nowMs, event, true), event);
    }
    default: return Character(next.value, alt, event);
  }
}

}  // namespace

Decoded Decode(const Unit& first, UnitSource& rest, uint32_t nowMs, InputEvent& event) {
  if (first.kind == Unit::Kind::kKeyCode) return KeyCode(first, Modifiers{}, event);
  if (first.value == 0x1B) return Escape(rest, nowMs, event, false);
  return Character(first.value, Modifiers{}, event);
}

}  // namespace platform::terminal
