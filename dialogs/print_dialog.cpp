// The print dialog and its runner.
#include "dialogs/print_dialog.h"

#include "dialogs/modal_dialog.h"
#include "dialogs/print_dialog_ids.h"
#include "filedlg/show_message.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/main_window_state.h"

namespace dialogs {

namespace {

using platform::HWND;

// A string of the table, as everywhere in the program.
constexpr int kTextSize = 80;
// The caption's format and the file's name: the caption holds both whole.
constexpr int kCaptionSize = kTextSize + state::kLedgerFileNameSize;

// Valid only after Open has stored the pointer. The targets belong to the caller of
// RunPrintDialog, whose call lasts as long as the dialog.
const PrintTargets& Targets(HWND dialog) {
  return *reinterpret_cast<const PrintTargets*>(platform::GetWindowLong(dialog, platform::GWL_USERDATA));
}

HWND TargetList(HWND dialog) { return platform::GetDlgItem(dialog, IDC_PRINT_TARGETS); }

std::string LoadText(int id) {
  // Starts zeroed, so a string that cannot be loaded reads as empty text. A longer one is cut to
  // 79 characters.
  char text[kTextSize] = {};
  platform::LoadString(state::mainWindow.instance, static_cast<platform::UINT>(id), text, sizeof text);
  return text;
}

void Open(HWND dialog, const PrintTargets& targets) {
  // Kept with the window because later WM_COMMAND messages do not carry the targets; Choose
  // fetches them from here.
  platform::SetWindowLong(dialog, platform::GWL_USERDATA, reinterpret_cast<intptr_t>(&targets));
  CentreOverOwner(dialog);
  char caption[kCaptionSize] = {};
  // The loaded string is itself the format, so it must take one %s, for the file name, and no
  // other argument.
  platform::FormatText(caption, sizeof caption, LoadText(kPrintCaptionString).c_str(),
                       state::TheLedgerFile().ledgerFileName);
  platform::SetWindowText(dialog, caption);
  platform::SetDlgItemText(dialog, IDC_PRINT_HEADING, LoadText(kPrintHeadingString).c_str());
  const HWND list = TargetList(dialog);
  // The lines are added in the order of the printers, with the PDF file last, because a line's
  // number is used as the printer's index and PdfTarget is the number after them. A list that
  // sorts its lines would break this.
  for (const std::string& printer : targets.printers) {
    platform::SendMessage(list, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(printer.c_str()));
  }
  const std::string pdf = LoadText(kPdfTargetString);
  platform::SendMessage(list, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(pdf.c_str()));
  int selected = targets.defaultPrinter;
  if (selected < 0 || selected >= PdfTarget(targets)) selected = targets.printers.empty() ? PdfTarget(targets) : 0;
  platform::SendMessage(list, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(selected), 0);
  // Because the focus is set here, WM_INITDIALOG must be answered with 0; a 1 would let the dialog
  // manager put it on a control of its own choice.
  platform::SetFocus(list);
}

void Choose(HWND dialog) {
  const PrintTargets& targets = Targets(dialog);
  const int chosen = state::SendMessageOrZero(TargetList(dialog), platform::LB_GETCURSEL);
  // Refused only now, not left out of the list, so that the person is told why. The return skips
  // EndDialog and leaves the dialog open for another choice.
  if (chosen == PdfTarget(targets) && !targets.pdfAllowed) {
    filedlg::ShowMessage(dialog, true, static_cast<platform::UINT>(kPdfWithoutNameString));
    platform::SetFocus(TargetList(dialog));
    return;
  }
  platform::EndDialog(dialog, chosen + 1);
}

}  // namespace

int RunPrintDialog(HWND owner, const PrintTargets& targets) {
  const int result = platform::DialogBoxParam(state::mainWindow.instance, "KIRJOITIN", owner, KIRJOITINDLGPROC,
                                              reinterpret_cast<platform::LPARAM>(&targets));
  // The dialog ends with the line + 1, so that a dialog that could not be
  // made (-1) and Kumoa (0) both read as cancelled.
  return result > 0 ? result - 1 : -1;
}

}  // namespace dialogs

extern "C" platform::BOOL KIRJOITINDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::Open(dialog, *reinterpret_cast<const dialogs::PrintTargets*>(lParam));
      return 0;  // the focus is on the list
    case platform::WM_COMMAND:
      switch (static_cast<int>(wParam)) {
        case platform::IDOK:
          dialogs::Choose(dialog);
          return 1;
        case platform::IDCANCEL:
          platform::EndDialog(dialog, 0);
          return 1;
        case dialogs::IDC_PRINT_TARGETS:
          // A double click on a line does the same as OK, with the same refusal. The list's other
          // notifications, such as a moved selection, need no action because Choose reads the
          // selection itself.
          if (platform::HIGHHALF(lParam) == platform::LBN_DBLCLK) dialogs::Choose(dialog);
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}
