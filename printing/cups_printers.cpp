// The print system through libcups: IPP requests to the scheduler.
#include "printing/cups_printers.h"

#include <cups/cups.h>

#include <memory>

namespace printing {

namespace {

// A scheduler that has not answered by then is taken as none.
constexpr int kConnectMilliseconds = 3000;

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;
using Message = std::unique_ptr<ipp_t, IppDeleter>;

// libcups would ask for a password on the terminal, under the program's
// screen; a server that wants one refuses instead, and says so.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

Connection Connect() {
  cupsSetPasswordCB2(NoPassword, nullptr);
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectMilliseconds, nullptr));
}

bool Failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

std::string LastError() {
  const char* text = cupsLastErrorString();
  return text != nullptr && text[0] != '\0' ? text : ippErrorString(cupsLastError());
}

// What CUPS says of a job that did not go through: its message, else the
// keywords of its state's reasons.
std::string JobStateReason(ipp_t* response) {
  if (ipp_attribute_t* message = ippFindAttribute(response, "job-state-message", IPP_TAG_TEXT)) {
    const char* text = ippGetString(message, 0, nullptr);
    if (text != nullptr && text[0] != '\0') return text;
  }
  std::string reasons;
  if (ipp_attribute_t* keywords = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
    for (int i = 0; i < ippGetCount(keywords); ++i) {
      if (!reasons.empty()) reasons += ", ";
      reasons += ippGetString(keywords, i, nullptr);
    }
  }
  return reasons;
}

// The job's state once its document is in: an empty reason while it waits,
// prints or has printed.
std::string RefusedJobReason(http_t* http, int job) {
  char uri[HTTP_MAX_URI] = {};
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", job);
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  static const char* const kWanted[] = {"job-state", "job-state-message", "job-state-reasons"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kWanted)), nullptr, kWanted);
  const Message response(cupsDoRequest(http, request, "/"));
  if (!response || Failed(ippGetStatusCode(response.get()))) return "";
  ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
  if (state == nullptr) return "";
  const int value = ippGetInteger(state, 0);
  if (value != IPP_JSTATE_CANCELED && value != IPP_JSTATE_ABORTED) return "";
  const std::string reason = JobStateReason(response.get());
  return reason.empty() ? ippEnumString("job-state", value) : reason;
}

}  // namespace

PrinterList ListPrinters() {
  PrinterList list;
  const Connection http = Connect();
  if (!http) return list;
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  const Message response(cupsDoRequest(http.get(), request, "/"));
  if (!response) return list;  // connected, but no IPP answered
  list.reachable = true;
  // A scheduler without printers answers "not found".
  if (Failed(ippGetStatusCode(response.get()))) return list;
  for (ipp_attribute_t* name = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME); name != nullptr;
       name = ippFindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME)) {
    list.names.emplace_back(ippGetString(name, 0, nullptr));
  }
  // The default as every client chooses it: LPDEST, PRINTER, lpoptions,
  // then the server's.
  if (cups_dest_t* dest = cupsGetNamedDest(http.get(), nullptr, nullptr)) {
    for (std::size_t i = 0; i < list.names.size(); ++i) {
      if (list.names[i] == dest->name) list.defaultIndex = static_cast<int>(i);
    }
    cupsFreeDests(1, dest);
  }
  return list;
}

JobResult SubmitPdf(const std::string& printer, const std::string& title, std::span<const uint8_t> pdf) {
  JobResult result;
  const Connection http = Connect();
  if (!http) {
    result.reason = LastError();
    return result;
  }
  const int job = cupsCreateJob(http.get(), printer.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) {
    result.reason = LastError();
    return result;
  }
  result.job = job;
  bool written = cupsStartDocument(http.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                 HTTP_STATUS_CONTINUE;
  if (written) {
    written = cupsWriteRequestData(http.get(), reinterpret_cast<const char*>(pdf.data()), pdf.size()) ==
              HTTP_STATUS_CONTINUE;
  }
  const ipp_status_t finished = cupsFinishDocument(http.get(), printer.c_str());
  if (!written || Failed(finished)) {
    result.reason = LastError();
    // No half a document is left to print.
    cupsCancelJob2(http.get(), printer.c_str(), job, 0);
    return result;
  }
  result.reason = RefusedJobReason(http.get(), job);
  result.sent = result.reason.empty();
  return result;
}

}  // namespace printing
