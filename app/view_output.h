// What the output commands share: the current view of the main window as
// text, and the name of an output file beside the ledger.
#pragma once

#include <string>
#include <string_view>

#include "reports/view_text.h"

namespace app {

// The view, graphics setting and report row the main window shows now.
reports::ViewChoice CurrentViewChoice();

// The current view as text, with the main window's choices.
reports::ViewText CurrentViewText();

// The file beside the ledger at ledgerPath that an output goes to: its
// folder and its name with extension (".TXT", ".PDF") in place of the
// ledger's own. A name that begins with its only dot (".SDO") keeps it, as
// the dot makes no extension there. A ledger that is itself that file gets
// the extension after its whole name, so no output is ever offered over it.
std::string FileBesideLedger(std::string_view ledgerPath, std::string_view extension);

}  // namespace app
