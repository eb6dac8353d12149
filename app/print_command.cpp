// The print command: the print dialog, the pages, the job or the file, and
// every message of a failure.
#include "app/print_command.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/ledger_commands.h"
#include "app/platform_ledger_file_system.h"
#include "dialogs/print_dialog.h"
#include "dialogs/print_dialog_ids.h"
#include "filedlg/file_dialogs.h"
#include "filedlg/setup.h"
#include "filedlg/show_message.h"
#include "platform/charset.h"
#include "printing/cups_printers.h"
#include "printing/pdf_pages.h"
#include "reports/view_text.h"
#include "state/busy_cursor.h"
#include "state/date_settings.h"
#include "state/main_window_state.h"

namespace app {

namespace {

// Prints the current view by drawing it as a PDF, which goes either to a printer's queue or to a
// file beside the ledger. PrintCurrentView leads: it lists the printers, runs the dialog, computes
// the view's text and draws the pages, then hands the bytes to SendToPrinter or SavePdf. The slow
// steps run under a busy cursor in a block of their own, so that it ends before a message opens.
constexpr platform::UINT kJobStoppedString = 744;   // "Tulostus keskeytetty: %s"
constexpr platform::UINT kNoPrinterString = 745;    // "Virhe kirjoitinajurin lataamisessa."
constexpr const char* kPdfExtension = ".PDF";
constexpr const char* kProgramFolderName = "saldora";

void SavePdf(platform::HWND window, const std::vector<uint8_t>& pdf) {
  const std::string path = PdfPathBeside(state::TheLedgerFile().ledgerPath);
  std::error_code error;
  // symlink_status does not follow a link, so even a link whose file is missing counts as existing
  // and is asked about.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) && !AskToReplace(window, path)) return;
  PlatformLedgerFileSystem files(UserStateFolder(kProgramFolderName));
  saldora::FileError failure;
  bool written = false;
  {
    state::BusyCursor cursor;
    cursor.Show(true);
    written = files.WriteAtomically(path, pdf, failure);
  }
  if (!written) {
    // A failure that carries no code of its own falls back on the last file error.
    const int16_t code = failure.code != 0 ? static_cast<int16_t>(failure.code) : filedlg::GetErrorCode();
    filedlg::PrintError(window, code, platform::Utf8ToAnsi(path).c_str(), filedlg::kErrorTextBase);
  }
}

// What the print system's queue calls the job: the view's title, or for a
// ledger without a year, which has none, the ledger's name.
std::string JobTitle(const reports::ViewText& view) {
  if (!view.title.empty()) return view.title;
  const char* name = state::TheLedgerFile().ledgerFileName;
  // The state's names are in the ANSI set while a view's title is used as it is, so only these are
  // converted. An unnamed ledger's job bears the program's name.
  return platform::AnsiToUtf8(name[0] != '\0' ? name : state::mainWindow.programName);
}

void SendToPrinter(platform::HWND window, const std::string& printer, const std::string& title,
                   const std::vector<uint8_t>& pdf) {
  printing::JobResult job;
  {
    state::BusyCursor cursor;
    cursor.Show(true);
    job = printing::SubmitPdf(printer, title, pdf);
  }
  if (!job.sent) filedlg::ShowMessage(window, true, kJobStoppedString, platform::Utf8ToAnsi(job.reason).c_str());
}

}  // namespace

std::string PdfPathBeside(const std::string& ledgerPath) {
  std::filesystem::path path(ledgerPath);
  path.replace_extension(kPdfExtension);
  // A ledger that is itself called NAME.PDF is never replaced by its print.
  std::error_code error;
  // BOOK.DAT gives BOOK.PDF, but BOOK.PDF gives BOOK.PDF.PDF. Comparing the names works even when
  // no such file exists; equivalent also finds one file under two names, such as through a link.
  if (path == ledgerPath || std::filesystem::equivalent(path, ledgerPath, error)) {
    return ledgerPath + kPdfExtension;
  }
  return path.string();
}

reports::ViewText CurrentViewText() {
  const reports::ViewTexts texts = reports::ViewTexts::Load(state::mainWindow.instance);
  const reports::ViewChoice choice{state::mainWindow.currentView, state::mainWindow.graphicsOn,
                                   state::mainWindow.reportIndex};
  return reports::ComputeViewText(state::TheLedger(), texts, choice, state::ReadDateSettings());
}

void PrintCurrentView(platform::HWND window) {
  const bool named = state::TheLedgerFile().ledgerFileName[0] != '\0';
  printing::PrinterList printers;
  {
    state::BusyCursor cursor;
    cursor.Show(true);
    printers = printing::ListPrinters();
  }
  // Without printers a named ledger still gets the dialog, since it can be saved as a PDF; an
  // unnamed one has no target left and stops here.
  if (printers.names.empty()) {
    filedlg::ShowMessage(window, true, kNoPrinterString);
    if (!named) {
      filedlg::ShowMessage(window, true, static_cast<platform::UINT>(dialogs::kPdfWithoutNameString));
      return;
    }
  }
  dialogs::PrintTargets targets;
  // Keeps the order of printers.names, because the dialog's answer is used below as an index into
  // that list.
  for (const std::string& name : printers.names) targets.printers.push_back(platform::Utf8ToAnsi(name));
  targets.defaultPrinter = printers.defaultIndex;
  targets.pdfAllowed = named;
  const int chosen = dialogs::RunPrintDialog(window, targets);
  if (chosen < 0) return;

  const reports::ViewText view = CurrentViewText();
  printing::PdfResult pdf;
  {
    state::BusyCursor cursor;
    cursor.Show(true);
    pdf = printing::DrawPdf(view);
  }
  if (!pdf.ok) {
    filedlg::ShowMessage(window, true, kJobStoppedString, platform::Utf8ToAnsi(pdf.error).c_str());
    return;
  }
  // Tested first, because the PDF target is no index into printers.names; any other choice is a
  // printer's place in it.
  if (chosen == dialogs::PdfTarget(targets)) {
    SavePdf(window, pdf.bytes);
  } else {
    SendToPrinter(window, printers.names[static_cast<std::size_t>(chosen)], JobTitle(view), pdf.bytes);
  }
}

}  // namespace app
