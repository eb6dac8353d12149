// Command 205, "&Kirjoittimelle...": the current view to one of the print
// system's printers or to a PDF file beside the ledger, through the print
// dialog.
#pragma once

#include "platform/types.h"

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

}  // namespace app
