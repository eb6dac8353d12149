// Command 205, "&Kirjoittimelle...": the current view to one of the print
// system's printers or to a PDF file beside the ledger, through the print
// dialog.
#pragma once

#include <string>

#include "platform/types.h"
#include "reports/view_text.h"
#include "state/ledger_file_state.h"

namespace app {

// Without any printer, because no print system answers or it has none,
// string 745 is shown first and the dialog offers the PDF file alone; with
// neither a printer nor a file name for the PDF, string 762 follows and
// nothing else happens. A job the print system refuses, cancels or aborts
// shows string 744 with the print system's reason. The PDF file, NAME.PDF
// beside the ledger NAME.SDO, replaces one of that name only after the
// question of string 730, and is written as safely as the ledger; a failed
// write shows the system's error text and leaves an older file as it was.
void PrintCurrentView(platform::HWND window);

// Where the PDF of the ledger at ledgerPath (a full path) goes: the same
// folder and name with the extension ".PDF" in place of the ledger's; for
// a ledger that is itself that file, its whole name with ".PDF" after it.
std::string PdfPathBeside(const std::string& ledgerPath);

// The current view of the main window as text, with the main window's
// graphics setting and report list row.
reports::ViewText CurrentViewText();

}  // namespace app
