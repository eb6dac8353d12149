// The print system: the printers that CUPS offers, with the user's default
// one, and a PDF sent to one of them as a print job. The server is the one
// libcups finds as every CUPS client does (CUPS_SERVER, the client.conf
// files, else the local scheduler); no answer in a few seconds counts as no
// print system.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace printing {

struct PrinterList {
  bool reachable = false;          // a print system answered
  std::vector<std::string> names;  // UTF-8, as CUPS names them, in its order
  int defaultIndex = -1;           // of names; -1 when the default is none of them
};

PrinterList ListPrinters();

struct JobResult {
  bool sent = false;
  int job = 0;         // CUPS's number of the job
  std::string reason;  // CUPS's own words (UTF-8) when the job was refused, cancelled or aborted
};

// Sends the PDF as one job named title (UTF-8). A job that the server
// accepted but has cancelled or aborted by the time the document is in
// counts as not sent.
JobResult SubmitPdf(const std::string& printer, const std::string& title, std::span<const uint8_t> pdf);

}  // namespace printing
