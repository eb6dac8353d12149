// Command 207, "Tulosta tekstitiedostoon...": the current view into a file
// beside the ledger, NAME.TXT for the ledger NAME.SDO, chosen in the save
// dialog under the caption "ASCII tulostus" and the ledger's name. The file
// holds the view as reports/view_text.h writes it (UTF-8, "\n" line ends,
// the bars in block characters while the graphics are on); a name that
// ends in ".CSV" (in any case) gets the view as CSV (reports/view_csv.h).
//
// The file is replaced as the ledger is, never half written: through a
// LedgerFileSystem's WriteAtomically, which PlatformLedgerFileSystem does
// over the platform's file calls (whose host calls tests can swap). A
// failed write shows the system's error text (UPRINTERROR) and leaves an
// older file of the name as it was; a file that the dialog made empty for
// a new name is removed again.
#pragma once

#include <string>
#include <string_view>

#include "ledger/ledger_file.h"
#include "platform/types.h"
#include "reports/view_text.h"

namespace app {

// The text of the current view as command 207 writes it: as CSV when csv.
// No view (0) writes the list.
std::string CurrentViewFileText(platform::HINSTANCE instance, bool csv);

// Whether a file of this name gets the CSV text.
bool IsCsvName(std::string_view path);

// The name the dialog offers beside the ledger at ledgerPath: its folder
// and its name with ".TXT" for its extension.
std::string TextFilePath(std::string_view ledgerPath);

// Command 207 on the main window, the file written through files.
void PrintViewToTextFile(platform::HWND window, saldora::LedgerFileSystem& files);
// The same through the platform's files, the old bytes of a file replaced
// in place kept meanwhile in the program's state folder.
void PrintViewToTextFile(platform::HWND window);

}  // namespace app
