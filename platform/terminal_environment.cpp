// The terminal type and the colour wish of the environment.
#include "platform/terminal_environment.h"

#include <unistd.h>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace platform::terminal {
namespace {

// Looks a terminal type up in terminfo and words the reason it cannot be used, if there is one.
// Flag and HasString query the entry that setupterm made current, so they work only until
// del_curterm; the verdict then needs just the copied results.
bool Flag(const char* name) { return tigetflag(name) > 0; }

bool HasString(const char* name) {
  const char* value = tigetstr(name);
  // Null means the capability is absent, the pointer -1 that the name is no string capability.
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

}  // namespace

TerminalType LookUpTerminalType(const char* term) {
  TerminalType type;
  if (term == nullptr || *term == '\0') return type;
  int error = 0;
  // With a place for the error, setupterm reports instead of printing and
  // ending the process.
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    // An error of -1 means no database was found; 0, for instance, becomes kUnknown.
    type.lookup = error == -1 ? TerminalType::Lookup::kNoDatabase : TerminalType::Lookup::kUnknown;
    return type;
  }
  type.lookup = TerminalType::Lookup::kFound;
  type.hardcopy = Flag("hc");
  type.generic = Flag("gn");
  type.cursorAddressing = HasString("cup");
  del_curterm(cur_term);
  return type;
}

std::string TerminalTypeProblem(const char* term, const TerminalType& type) {
  // Must precede building name, as appending a null term is undefined.
  if (term == nullptr || *term == '\0') {
    return "TERM names no terminal type; the program needs a full-screen terminal";
  }
  const std::string name = std::string("the terminal type \"") + term + "\"";
  switch (type.lookup) {
    case TerminalType::Lookup::kNoDatabase:
      return "no terminfo database to look up " + name + " in";
    case TerminalType::Lookup::kUnknown:
      return name + " is not known to terminfo";
    case TerminalType::Lookup::kFound:
      break;
  }
  // Only kFound gets here; otherwise cursorAddressing is still its default false and would give
  // the wrong reason.
  if (type.hardcopy || type.generic || !type.cursorAddressing) {
    return name + " cannot move the cursor about the screen";
  }
  return "";
}

bool ColorsRefused(const char* noColor) { return noColor != nullptr && *noColor != '\0'; }

}  // namespace platform::terminal
