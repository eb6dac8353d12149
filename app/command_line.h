// The command line of saldora: [--help] [--version] [--] [FILE...]. The
// words after the options, joined with single spaces, are one ledger file's
// name, so that a name with blanks needs no quotes.
#pragma once

#include <string>

namespace app {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::string fileName;  // empty: start with an empty ledger
  std::string error;     // for kUsageError: what was wrong, one line
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The texts of --help and --version, UTF-8, each ending in a line break.
std::string HelpText();
std::string VersionText();

}  // namespace app
