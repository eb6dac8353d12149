// The command line of saldora: [--help] [--version] [--gui | --terminal]
// [--scale N] [--] [FILE...], or the outputs without a screen: --print VIEW
// [--graphics] [--csv] FILE... and --journal FILE.... The words after the
// options, joined with single spaces, are one ledger file's name, so that a
// name with blanks needs no quotes.
#pragma once

#include <string>
#include <string_view>

namespace app {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError, kPrint, kJournal };
  // Where the program shows itself: chosen by where it runs (a terminal when
  // standard input and output are one, else a window where there is a
  // desktop), or as --terminal and --gui ask; the last of those counts.
  enum class FrontEnd { kChoose, kTerminal, kWindow };
  Action action = Action::kRun;
  FrontEnd frontEnd = FrontEnd::kChoose;
  int scale = 0;         // --scale: 1 or 2; 0 the desktop's
  std::string fileName;  // empty: start with an empty ledger (never for kPrint and kJournal)
  std::string error;     // for kUsageError: what was wrong, one line
  // For kPrint: the view as typed (list, months, accounts, account=N or
  // account=NAME, month=M), checked as far as it can be without the ledger,
  // and whether the bars are on and the output is CSV.
  std::string view;
  bool graphics = false;
  bool csv = false;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Whether a word of --print names a view: list, months, accounts,
// account= and anything (a number or a name, which only the ledger can
// tell), month= and 1 .. 12.
bool IsViewWord(std::string_view view);

// The texts of --help and --version, UTF-8, each ending in a line break.
std::string HelpText();
std::string VersionText();

}  // namespace app
