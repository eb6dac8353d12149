// The command line of saldora: [--help] [--version] [--gui | --terminal]
// [--scale N] [--] [FILE...]. The words after the options, joined with
// single spaces, are one ledger file's name, so that a name with blanks
// needs no quotes.
#pragma once

#include <string>

namespace app {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  // Where the program shows itself: chosen by where it runs (a terminal when
  // standard input and output are one, else a window where there is a
  // desktop), or as --terminal and --gui ask; the last of those counts.
  enum class FrontEnd { kChoose, kTerminal, kWindow };
  Action action = Action::kRun;
  FrontEnd frontEnd = FrontEnd::kChoose;
  int scale = 0;         // --scale: 1 or 2; 0 the desktop's
  std::string fileName;  // empty: start with an empty ledger
  std::string error;     // for kUsageError: what was wrong, one line
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The texts of --help and --version, UTF-8, each ending in a line break.
std::string HelpText();
std::string VersionText();

}  // namespace app
