// Command 207: the current view to a text file.
#include "app/text_file_command.h"

#include <cstring>
#include <span>

#include "app/ledger_commands.h"
#include "app/platform_ledger_file_system.h"
#include "app/view_output.h"
#include "filedlg/file_dialogs.h"
#include "filedlg/setup.h"
#include "filedlg/show_message.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/window.h"
#include "reports/view_csv.h"
#include "state/busy_cursor.h"
#include "state/date_settings.h"
#include "state/main_window_state.h"

namespace app {

namespace {

constexpr platform::UINT kNoFileNameString = 739;
constexpr const char* kCaptionFormat = "ASCII tulostus %s";
constexpr const char* kPattern = "*.TXT";
constexpr const char* kDefaultExtension = ".TXT";
constexpr const char* kCsvExtension = ".CSV";
constexpr const char* kProgramFolderName = "saldora";
// The caption's format and the longest file name the program keeps.
constexpr int kCaptionSize = 32 + state::kLedgerFileNameSize;

// The part of path before its last '/', without the slash: "/home/a/X.SDO" gives "/home/a". A bare
// name gives an empty result, and so does a file directly under the root; the caller then leaves
// the current folder as it is. The result points into path's characters and must not outlive them.
std::string_view Folder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace

bool IsCsvName(std::string_view path) {
  const std::string_view extension(kCsvExtension);
  // The length is tested first, because the subtraction would wrap around for a name shorter than
  // the extension.
  return path.size() >= extension.size() &&
         platform::AnsiSameWithoutCase(path.substr(path.size() - extension.size()), extension);
}

std::string CurrentViewFileText(platform::HINSTANCE instance, bool csv) {
  // The CSV is rendered straight from the ledger, while the other branch computes a ViewText
  // first. Only the CSV uses instance; CurrentViewText loads its texts through the main window's.
  if (csv) return reports::RenderViewCsv(state::TheLedger(), reports::ViewTexts::Load(instance), CurrentViewChoice());
  return reports::RenderViewText(CurrentViewText(), true);
}

void PrintViewToTextFile(platform::HWND window, saldora::LedgerFileSystem& files) {
  const state::LedgerFileState& file = state::TheLedgerFile();
  if (file.ledgerFileName[0] == '\0') {
    filedlg::ShowMessage(window, true, kNoFileNameString);
    return;
  }
  char caption[kCaptionSize] = {};
  platform::FormatText(caption, sizeof caption, kCaptionFormat, file.ledgerFileName);

  const std::string offered = FileBesideLedger(file.ledgerPath, kDefaultExtension);
  platform::OFSTRUCT info;
  // The copy below takes the terminating zero too, so a name exactly as long as the buffer is
  // already too long.
  if (offered.size() >= sizeof info.szPathName) return;
  std::memcpy(info.szPathName, offered.c_str(), offered.size() + 1);
  // The dialog lists the current folder: it starts in the ledger's, where
  // the name it offers lies.
  const std::string folder(Folder(file.ledgerPath));
  if (!folder.empty()) platform::SetCurrentDir(folder.c_str());

  char name[filedlg::kNameBufferSize] = {};
  int16_t exists = 0;
  // info goes in with the offered name, and the chosen path is read from it afterwards.
  if (!filedlg::RunFileSaveDialog(window, kPattern, kDefaultExtension, &exists, name, sizeof name, &info,
                                  caption)) {
    return;
  }
  const std::string path = info.szPathName;
  if (exists != 0 && !AskToReplace(window, path)) return;

  // The name chosen in the dialog decides the format, not the one offered: changing 1992.TXT to
  // 1992.csv gives CSV. The whole text is built before the write starts, and it must live until
  // the write returns, as the span only points at its bytes.
  const std::string text = CurrentViewFileText(filedlg::ProgramInstance(), IsCsvName(path));
  saldora::FileError error;
  state::BusyCursor cursor(platform::IsWindowVisible(window));
  cursor.Show(true);
  const bool saved = files.WriteAtomically(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
  cursor.Show(false);
  if (saved) return;
  // The dialog made a new name's file, empty; a failed write leaves nothing.
  if (exists == 0) platform::RemoveFile(path.c_str());
  // The code reported by the write comes first; GetErrorCode is asked only when that one is zero.
  const int16_t code = error.code != 0 ? static_cast<int16_t>(error.code) : filedlg::GetErrorCode();
  filedlg::PrintError(window, code, platform::Utf8ToAnsi(path).c_str(), filedlg::kErrorTextBase);
}

void PrintViewToTextFile(platform::HWND window) {
  PlatformLedgerFileSystem files(UserStateFolder(kProgramFolderName));
  PrintViewToTextFile(window, files);
}

}  // namespace app
