// The print command: the print dialog, the pages, the job or the file, and
// every message of a failure.
#include "app/print_command.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/ledger_commands.h"
#include "app/platform_ledger_file_system.h"
#include "app/transaction_list.h"
#include "dialogs/print_dialog.h"
#include "dialogs/print_dialog_ids.h"
#include "filedlg/file_dialogs.h"
#include "filedlg/setup.h"
#include "filedlg/show_message.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/resource.h"
#include "printing/cups_printers.h"
#include "printing/pdf_pages.h"
#include "reports/report_rows.h"
#include "reports/views.h"
#include "state/busy_cursor.h"
#include "state/date_settings.h"
#include "state/main_window_state.h"

namespace app {

namespace {

constexpr platform::UINT kJobStoppedString = 744;   // "Tulostus keskeytetty: %s"
constexpr platform::UINT kNoPrinterString = 745;    // "Virhe kirjoitinajurin lataamisessa."
constexpr platform::UINT kYearTitleString = 720;    // "Vuosiraportti vuodelta %d: "
constexpr platform::UINT kAccountsTitleString = 721;
constexpr platform::UINT kAccountTitleString = 722;
constexpr platform::UINT kMonthTitleString = 723;
constexpr platform::UINT kListHeadingString = 710;
constexpr platform::UINT kListLineString = 709;
constexpr int kTextSize = 80;
constexpr int kCentury = 1900;
constexpr const char* kPdfExtension = ".PDF";
constexpr const char* kProgramFolderName = "saldora";

std::string LoadText(platform::UINT id) {
  char text[kTextSize] = {};
  platform::LoadString(state::mainWindow.instance, id, text, sizeof text);
  return text;
}

std::string Title(state::ViewKind view, const std::string& subject) {
  char year[kTextSize] = {};
  platform::FormatText(year, sizeof year, LoadText(kYearTitleString).c_str(),
                       saldora::GetLedgerYear(state::TheLedger()) + kCentury);
  std::string title = year;
  switch (view) {
    case state::CMD_VIEW_TOTALS_BY_ACCOUNT: title += LoadText(kAccountsTitleString); break;
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH: title += LoadText(kAccountTitleString) + " " + subject; break;
    case state::CMD_VIEW_MONTHLY: title += LoadText(kMonthTitleString) + " " + subject; break;
    default: break;
  }
  return title;
}

printing::PrintDocument ListDocument() {
  const saldora::Ledger& ledger = state::TheLedger();
  printing::PrintDocument document;
  document.title = Title(state::CMD_VIEW_TRANSACTIONS, "");
  document.heading = LoadText(kListHeadingString);
  const std::string format = LoadText(kListLineString);
  const state::DateSettings dates = state::ReadDateSettings();
  for (int16_t i = 0; i < ledger.transactionCount; ++i) {
    document.lines.push_back({FormatTransactionLine(ledger, i, format.c_str(), dates), std::nullopt});
  }
  return document;
}

printing::PrintDocument ReportDocument(state::ViewKind view) {
  const reports::ReportTexts texts = reports::ReportTexts::Load(state::mainWindow.instance);
  const reports::Report report = reports::ComputeReport(state::TheLedger(), texts, view, state::mainWindow.graphicsOn,
                                                        state::mainWindow.reportIndex);
  printing::PrintDocument document;
  document.title = Title(view, report.subject);
  document.heading = report.heading.text;
  document.underlined = static_cast<int>(report.heading.underline.size());
  document.legend = report.heading.legend;
  for (const reports::ReportRow& row : report.rows) {
    // The rows start under the heading, row 1; those between are empty.
    while (static_cast<int>(document.lines.size()) + 1 < row.row) document.lines.emplace_back();
    printing::PrintLine line{row.text, std::nullopt};
    if (report.graphics && row.share) line.bar = printing::PrintBar{row.share->expense, row.share->fraction};
    document.lines.push_back(std::move(line));
  }
  return document;
}

void SavePdf(platform::HWND window, const std::vector<uint8_t>& pdf) {
  const std::string path = PdfPathBeside(state::TheLedgerFile().ledgerPath);
  std::error_code error;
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
    filedlg::PrintError(window, static_cast<int16_t>(failure.code), platform::Utf8ToAnsi(path).c_str(),
                        filedlg::kErrorTextBase);
  }
}

void SendToPrinter(platform::HWND window, const std::string& printer, const std::string& title,
                   const std::vector<uint8_t>& pdf) {
  printing::JobResult job;
  {
    state::BusyCursor cursor;
    cursor.Show(true);
    job = printing::SubmitPdf(printer, platform::AnsiToUtf8(title), pdf);
  }
  if (!job.sent) filedlg::ShowMessage(window, true, kJobStoppedString, platform::Utf8ToAnsi(job.reason).c_str());
}

}  // namespace

std::string PdfPathBeside(const std::string& ledgerPath) {
  std::filesystem::path path(ledgerPath);
  path.replace_extension(kPdfExtension);
  return path.string();
}

printing::PrintDocument CurrentViewDocument() {
  const state::ViewKind view = state::mainWindow.currentView;
  if (view >= state::CMD_VIEW_TOTALS_BY_MONTH && view <= state::CMD_VIEW_MONTHLY) return ReportDocument(view);
  return ListDocument();
}

void PrintCurrentView(platform::HWND window) {
  const bool named = state::TheLedgerFile().ledgerFileName[0] != '\0';
  printing::PrinterList printers;
  {
    state::BusyCursor cursor;
    cursor.Show(true);
    printers = printing::ListPrinters();
  }
  if (printers.names.empty()) {
    filedlg::ShowMessage(window, true, kNoPrinterString);
    if (!named) {
      filedlg::ShowMessage(window, true, static_cast<platform::UINT>(dialogs::kPdfWithoutNameString));
      return;
    }
  }
  dialogs::PrintTargets targets;
  for (const std::string& name : printers.names) targets.printers.push_back(platform::Utf8ToAnsi(name));
  targets.defaultPrinter = printers.defaultIndex;
  targets.pdfAllowed = named;
  const int chosen = dialogs::RunPrintDialog(window, targets);
  if (chosen < 0) return;

  const printing::PrintDocument document = CurrentViewDocument();
  printing::PdfResult pdf;
  {
    state::BusyCursor cursor;
    cursor.Show(true);
    pdf = printing::DrawPdf(document);
  }
  if (!pdf.ok) {
    filedlg::ShowMessage(window, true, kJobStoppedString, platform::Utf8ToAnsi(pdf.error).c_str());
    return;
  }
  if (chosen == dialogs::PdfTarget(targets)) {
    SavePdf(window, pdf.bytes);
  } else {
    SendToPrinter(window, printers.names[static_cast<std::size_t>(chosen)], document.title, pdf.bytes);
  }
}

}  // namespace app
