// The print dialog: where the current view goes, one of the print system's
// printers or a PDF file beside the ledger.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace dialogs {

struct PrintTargets {
  std::vector<std::string> printers;  // their names as the list shows them (Windows-1252)
  int defaultPrinter = -1;            // selected at the start; -1: the first printer, or the PDF file alone
  bool pdfAllowed = true;             // false while the ledger has no file name to put the PDF beside
};

// The value of the PDF file's line: the line after the printers.
inline int PdfTarget(const PrintTargets& targets) { return static_cast<int>(targets.printers.size()); }

// Shows the dialog "KIRJOITIN" with the caption "Kirjoitintulostus" and the
// ledger's file name. Returns the chosen printer's index, PdfTarget for the
// PDF file, or -1 when cancelled. Choosing the PDF file while it is not
// allowed is refused with string 762 and keeps the dialog open.
int RunPrintDialog(platform::HWND owner, const PrintTargets& targets);

}  // namespace dialogs

extern "C" platform::BOOL KIRJOITINDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam);
