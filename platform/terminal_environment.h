// What the environment says of the terminal before the screen is set up:
// whether terminfo knows $TERM as a terminal that a full-screen program can
// drive, and whether the user refuses colours (NO_COLOR). The verdicts are
// pure, so tests need no terminal.
#pragma once

#include <string>

namespace platform::terminal {

// What terminfo tells of a terminal type.
struct TerminalType {
  enum class Lookup { kFound, kUnknown, kNoDatabase };
  Lookup lookup = Lookup::kUnknown;
  bool hardcopy = false;          // "hc": paper, no screen
  bool generic = false;           // "gn": a line-oriented stand-in, such as a modem
  bool cursorAddressing = false;  // "cup": the cursor can be placed anywhere
};

// Looks term up in the terminfo database and forgets it again.
TerminalType LookUpTerminalType(const char* term);

// Why the screen cannot be shown on a terminal of type term (the value of
// $TERM, null when unset), as one line without the program's name; empty
// when it can. TERM=dumb is such a terminal: it has no cursor addressing.
std::string TerminalTypeProblem(const char* term, const TerminalType& type);

// The value of NO_COLOR (null when unset): set and not empty refuses
// colours, as the convention of that variable has it, whatever its value.
bool ColorsRefused(const char* noColor);

}  // namespace platform::terminal
