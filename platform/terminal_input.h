// The terminal's input turned into the layer's input events: what ncurses
// delivers (characters, KEY_ codes with their key names) and the escape
// sequences it leaves undecoded (modified keys, SGR mouse reports). A pure
// decoder over a source of units, so that tests and the fuzzer feed it
// sequences without a terminal.
#pragma once

#include <cstdint>
#include <string>

#include "platform/front_end.h"

namespace platform::terminal {

// One thing wget_wch delivers.
struct Unit {
  enum class Kind { kCharacter, kKeyCode };
  Kind kind = Kind::kCharacter;
  char32_t value = 0;  // the Unicode character, or the KEY_ code
  std::string name;    // key codes: their keyname(), e.g. "kUP5"
};

// The units after the first one of an event.
class UnitSource {
 public:
  virtual ~UnitSource() = default;
  // The next unit if one arrives within the Alt wait; false when the wait
  // ran out (or the input ended) first.
  virtual bool More(Unit& unit) = 0;
  // Gives unit back, to be the first of the next event; the last given back
  // comes first.
  virtual void PutBack(const Unit& unit) = 0;
};

enum class Decoded {
  kAccepted,  // event holds a key or mouse event
  kIgnored,   // nothing the layer takes (an unknown sequence, a middle click)
  kRejected,  // a character Windows-1252 lacks: the caller beeps
};

// Decodes one event that starts with first, reading what follows from rest.
// nowMs is the monotonic time that mouse events carry.
Decoded Decode(const Unit& first, UnitSource& rest, uint32_t nowMs, InputEvent& event);

}  // namespace platform::terminal
