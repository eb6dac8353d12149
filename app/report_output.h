// The outputs of saldora without the terminal: --print VIEW writes a view
// as the text file holds it (or as CSV), --journal the whole ledger as a
// plain-text accounting journal. Nothing of the windowing layer starts: no
// terminal is touched, and only the output goes to standard output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "ledger/ledger.h"
#include "platform/types.h"
#include "reports/view_text.h"

namespace app {

// The view a word of --print names in this ledger: list, months, accounts,
// month=M (1 .. 12), account=N (N from 1 to the number of accounts) or
// account=NAME, the account's name exactly, else the only one that matches
// it without regard to case; a number wins over a name. Nothing when it
// names none.
std::optional<reports::ViewChoice> ResolveViewWord(std::string_view word, const saldora::Ledger& ledger,
                                                   bool graphicsOn);

struct OutputResult {
  int status = 0;       // 0 written; 1 the file could not be loaded; 2 the view names nothing in it
  std::string output;   // for standard output
  std::string error;    // for standard error: the message of the program's box, UTF-8, with its line end
};

// Loads line.fileName and renders what line asks (kPrint or kJournal) with
// the instance's strings; the dates follow dates.
OutputResult ProduceOutput(const CommandLine& line, platform::HINSTANCE instance,
                           const state::DateSettings& dates);

// Writes all of text to the descriptor, through interrupted and partial
// writes. False on an error, errno telling which (EPIPE: the reader has
// gone).
bool WriteAll(int fd, std::string_view text);

// The whole of an output run for main(): produce, write, and the exit
// status. A reader that has gone ends the run quietly.
int RunOutputCommand(const CommandLine& line, platform::HINSTANCE instance);

}  // namespace app
