// The open and save-as dialogs: their shared state, their runners and their
// dialog procedures.
#include "filedlg/file_dialogs.h"

#include <cstring>
#include <string>
#include <string_view>

#include "filedlg/setup.h"
#include "filedlg/show_message.h"
#include "platform/charset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_dir.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "supportlib/sdrlib11.h"

namespace filedlg {
namespace {

using platform::BOOL;
using platform::HWND;
using platform::OFSTRUCT;
using platform::UINT;

// One set for both dialogs: only one of them is open at a time.
struct FileDialogState {
  char filePattern[kFilePatternMax + 1] = "";
  char defaultExtension[kDefaultExtensionMax + 1] = "";
  UINT listAttributes = 0;
  char chosenName[kChosenNameMax + 1] = "";
  // As large as fileInfo's path, so that Cancel gives back whatever the
  // caller had, however long.
  char pathAtStart[platform::OFS_MAXPATHNAME] = "";
  int16_t fileExists = 0;
  OFSTRUCT* fileInfo = nullptr;
  const char* caption = nullptr;  // of the save dialog, while it is open; null: the template's
};

FileDialogState shared;

constexpr UINT kDirectoryListKinds = platform::DDL_EXCLUSIVE | platform::DDL_DRIVES | platform::DDL_DIRECTORY;
// The platform's code for a path beyond its limit: the answer given here
// for every name that does not fit where the program keeps it.
constexpr int16_t kTooLongCode = platform::kErrorPathNotFound;

// Copies text into a buffer of size bytes; false, the buffer untouched, when
// it does not fit.
template <std::size_t size>
bool CopyIfFits(char (&buffer)[size], const std::string& text) {
  if (text.size() >= size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::string ItemText(HWND dialog, int id) {
  std::string text(static_cast<std::size_t>(platform::GetWindowTextLength(platform::GetDlgItem(dialog, id))) + 1,
                   '\0');
  text.resize(platform::GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}

// The part of a host path after its last "/", in the program's character set.
std::string NameOfPath(const char* path) {
  const char* slash = LSTRRCHR(path, '/');
  return platform::Utf8ToAnsi(slash != nullptr ? slash + 1 : path);
}

bool HasWildcard(const char* text) { return LSTRCHR(text, '*') != nullptr || LSTRCHR(text, '?') != nullptr; }

void RefuseTooLong(HWND dialog, const std::string& name) {
  PrintError(dialog, kTooLongCode, name.c_str(), kErrorTextBase);
}

// Asks the platform about chosenName, which is Windows-1252, by its host name.
platform::HFILE OpenChosen(UINT mode) {
  return platform::OpenFile(platform::AnsiToUtf8(shared.chosenName).c_str(), shared.fileInfo, mode);
}

// After a look for chosenName, which ends in the default extension, found
// no such file: makes it name the file beside it whose extension differs
// only in case, when there is one. The look has left the full path it tried
// in fileInfo.
bool TakeOtherCase() {
  const std::string extension = platform::AnsiToUtf8(shared.defaultExtension);
  const std::string found = platform::FindSuffixInOtherCase(shared.fileInfo->szPathName, extension.size());
  if (found.empty()) return false;
  std::string name = shared.chosenName;
  name.replace(name.size() - std::strlen(shared.defaultExtension), std::string::npos,
               platform::Utf8ToAnsi(std::string_view(found).substr(found.size() - extension.size())));
  return CopyIfFits(shared.chosenName, name);
}

// Whether the file fileInfo names can be kept by the caller, path and name.
bool FileInfoFits() {
  return std::strlen(shared.fileInfo->szPathName) <= static_cast<std::size_t>(kFullPathMax) &&
         NameOfPath(shared.fileInfo->szPathName).size() <= static_cast<std::size_t>(kChosenNameMax);
}

void EnableOkByName(HWND dialog) {
  platform::EnableWindow(platform::GetDlgItem(dialog, platform::IDOK),
                         platform::GetWindowTextLength(platform::GetDlgItem(dialog, IDC_FILE_NAME)) > 0);
}

// Lists request into both lists and the folder label, as the open dialog
// shows a folder; request is left with its pattern alone.
BOOL ListBoth(HWND dialog, char* request) {
  if (!platform::DlgDirList(dialog, request, IDC_FILE_LIST, IDC_FILE_DIRECTORY, shared.listAttributes)) return 0;
  platform::DlgDirList(dialog, request, IDC_DIRECTORY_LIST, 0, kDirectoryListKinds);
  return 1;
}

// Puts the caller's file back: the checks of OK may have overwritten fileInfo.
void RestoreStart() {
  if (shared.pathAtStart[0] != '\0') {
    platform::OpenFile(shared.pathAtStart, shared.fileInfo, platform::OF_PARSE);
    const std::string name = NameOfPath(shared.fileInfo->szPathName);
    // The caller's own name held no more than its buffer, which is this size.
    std::strncpy(shared.chosenName, name.c_str(), sizeof shared.chosenName - 1);
    shared.chosenName[sizeof shared.chosenName - 1] = '\0';
  } else {
    shared.chosenName[0] = '\0';
    shared.fileInfo->szPathName[0] = '\0';
  }
}

// ---- the open dialog ----

void InitOpen(HWND dialog) {
  platform::SendDlgItemMessage(dialog, IDC_FILE_NAME, platform::EM_LIMITTEXT, kNameFieldMax, 0);
  ListBoth(dialog, shared.filePattern);
  platform::SetDlgItemText(dialog, IDC_FILE_NAME, shared.filePattern);
}

// A new pattern: list it, and make it the one in force when it could be.
void TakePattern(HWND dialog) {
  const char* slash = LSTRRCHR(shared.chosenName, '/');
  const std::string pattern = slash != nullptr ? slash + 1 : shared.chosenName;
  if (pattern.size() > static_cast<std::size_t>(kFilePatternMax)) {
    RefuseTooLong(dialog, shared.chosenName);
    return;
  }
  if (!ListBoth(dialog, shared.chosenName)) {
    PrintError(dialog, GetErrorCode(), "", kErrorTextBase);
    return;
  }
  CopyIfFits(shared.filePattern, shared.chosenName);
  platform::SetDlgItemText(dialog, IDC_FILE_NAME, shared.filePattern);
}

void OpenOk(HWND dialog) {
  std::string name = ItemText(dialog, IDC_FILE_NAME);
  if (!name.empty() && name.back() == '/') name += shared.filePattern;
  if (!CopyIfFits(shared.chosenName, name)) {
    RefuseTooLong(dialog, name);
    return;
  }
  if (HasWildcard(shared.chosenName)) {
    TakePattern(dialog);
    return;
  }
  if (OpenChosen(platform::OF_EXIST) == platform::HFILE_ERROR) {
    // The name may be there and be no file to open; a file of the name with
    // the extension is still the one meant, when it is there.
    const bool typedIsThere = shared.fileInfo->nErrCode == platform::kErrorAccessDenied;
    const std::string typedPath = shared.fileInfo->szPathName;
    if (!CopyIfFits(shared.chosenName, name + shared.defaultExtension)) {
      RefuseTooLong(dialog, name + shared.defaultExtension);
      return;
    }
    if (OpenChosen(platform::OF_EXIST) == platform::HFILE_ERROR &&
        !(shared.fileInfo->nErrCode == platform::kErrorFileNotFound && TakeOtherCase() &&
          OpenChosen(platform::OF_EXIST) != platform::HFILE_ERROR)) {
      // What is there but cannot be opened gets the load's own message,
      // before a load could wait on a pipe or read a device.
      if (typedIsThere || shared.fileInfo->nErrCode == platform::kErrorAccessDenied) {
        const std::string there = typedIsThere ? typedPath : std::string(shared.fileInfo->szPathName);
        ShowMessage(dialog, true, kCannotOpenString, platform::Utf8ToAnsi(there).c_str());
        return;
      }
      PrintError(dialog, static_cast<int16_t>(shared.fileInfo->nErrCode),
                 platform::Utf8ToAnsi(shared.fileInfo->szPathName).c_str(), kErrorTextBase);
      return;
    }
  }
  if (!FileInfoFits()) {
    RefuseTooLong(dialog, shared.chosenName);
    return;
  }
  CopyIfFits(shared.chosenName, NameOfPath(shared.fileInfo->szPathName));
  platform::EndDialog(dialog, 1);
}

// A click in the file list: the file's name into the field, whole; OK
// refuses it there if it is too long to keep.
BOOL FileListNotice(HWND dialog, platform::WORD code) {
  if (code != platform::LBN_SELCHANGE && code != platform::LBN_DBLCLK) return 0;
  char selected[platform::OFS_MAXPATHNAME];
  platform::DlgDirSelectEx(dialog, selected, sizeof selected, IDC_FILE_LIST);
  CopyIfFits(shared.chosenName, selected);
  platform::SetDlgItemText(dialog, IDC_FILE_NAME, selected);
  if (code == platform::LBN_DBLCLK) OpenOk(dialog);
  return 1;
}

// A click in the folder list: the folder and the pattern into the field; a
// double click moves there and leaves the pattern alone in the field, since
// the folder is now the current one and naming it again would look for it
// inside itself.
BOOL DirectoryListNotice(HWND dialog, platform::WORD code) {
  if (code != platform::LBN_SELCHANGE && code != platform::LBN_DBLCLK) return 0;
  char selected[platform::OFS_MAXPATHNAME];
  platform::DlgDirSelectEx(dialog, selected, sizeof selected, IDC_DIRECTORY_LIST);
  const std::string request = std::string(selected) + shared.filePattern;
  const bool fits = CopyIfFits(shared.chosenName, request);
  platform::SetDlgItemText(dialog, IDC_FILE_NAME, request.c_str());
  if (code == platform::LBN_DBLCLK) {
    if (!fits) {
      RefuseTooLong(dialog, request);
    } else if (!ListBoth(dialog, shared.chosenName)) {
      PrintError(dialog, GetErrorCode(), "", kErrorTextBase);
    } else {
      platform::SetDlgItemText(dialog, IDC_FILE_NAME, shared.chosenName);
    }
  }
  return 0;
}

// ---- the save dialog ----

void InitSave(HWND dialog) {
  if (shared.caption != nullptr) platform::SetWindowText(dialog, shared.caption);
  platform::SendDlgItemMessage(dialog, IDC_FILE_NAME, platform::EM_LIMITTEXT, kNameFieldMax, 0);
  platform::DlgDirList(dialog, shared.filePattern, 0, IDC_FILE_DIRECTORY, 0);
  platform::SetDlgItemText(dialog, IDC_FILE_NAME,
                           shared.chosenName[0] != '\0' ? shared.chosenName : shared.filePattern);
}

// What no file can be called here: a pattern (the host would take "*" in a
// name, the old system did not), and a name that ends in a folder.
bool NamesNoFile(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return HasWildcard(name.c_str()) || last.empty() || last == "." || last == "..";
}

void SaveOk(HWND dialog) {
  std::string name = ItemText(dialog, IDC_FILE_NAME);
  if (!CopyIfFits(shared.chosenName, name)) {
    RefuseTooLong(dialog, name);
    return;
  }
  if (OpenChosen(platform::OF_PARSE) == platform::HFILE_ERROR) {
    PrintError(dialog, static_cast<int16_t>(shared.fileInfo->nErrCode), shared.chosenName, kErrorTextBase);
    return;
  }
  if (NamesNoFile(name)) {
    PrintError(dialog, kCannotCreateString, shared.chosenName, 0);
    return;
  }
  const bool extensionAdded = LSTRCHR(NameOfPath(shared.fileInfo->szPathName).c_str(), '.') == nullptr;
  if (extensionAdded) {
    name += shared.defaultExtension;
    if (!CopyIfFits(shared.chosenName, name)) {
      RefuseTooLong(dialog, name);
      return;
    }
  }
  // The length is checked before anything is created, so that a refused
  // name leaves no file behind.
  if (OpenChosen(platform::OF_PARSE) == platform::HFILE_ERROR || !FileInfoFits()) {
    RefuseTooLong(dialog, shared.chosenName);
    return;
  }
  // A file that differs only in the extension's case is the one to replace
  // (after the question), not one to make a second of beside it.
  if (extensionAdded && TakeOtherCase() &&
      (OpenChosen(platform::OF_PARSE) == platform::HFILE_ERROR || !FileInfoFits())) {
    RefuseTooLong(dialog, shared.chosenName);
    return;
  }
  if (OpenChosen(platform::OF_EXIST | platform::OF_WRITE) != platform::HFILE_ERROR) {
    shared.fileExists = 1;
  } else if (shared.fileInfo->nErrCode == platform::kErrorFileNotFound &&
             OpenChosen(platform::OF_CREATE | platform::OF_EXIST) != platform::HFILE_ERROR) {
    // Only a file that is not there is created: creating truncates, and a
    // file that is there but cannot be written must stay as it is.
    shared.fileExists = 0;
  } else {
    PrintError(dialog, kCannotCreateString, shared.chosenName, 0);
    return;
  }
  CopyIfFits(shared.chosenName, NameOfPath(shared.fileInfo->szPathName));
  platform::EndDialog(dialog, 1);
}

platform::WORD NotificationCode(platform::LPARAM lParam) {
  return static_cast<platform::WORD>(platform::HIGHHALF(lParam));
}

int RunDialog(const char* templateName, platform::DLGPROC procedure, HWND owner) {
  return platform::DialogBox(ProgramInstance(), templateName, owner, procedure);
}

// Takes the runner's arguments into the state; false when one does not fit.
bool Prepare(const char* pattern, const char* defaultExtension, OFSTRUCT* fileInfo, char* name, int nameSize) {
  if (pattern == nullptr || defaultExtension == nullptr || fileInfo == nullptr || name == nullptr) return false;
  if (nameSize < kNameBufferSize) return false;
  if (!CopyIfFits(shared.filePattern, pattern) || !CopyIfFits(shared.defaultExtension, defaultExtension)) {
    return false;
  }
  CopyIfFits(shared.pathAtStart, fileInfo->szPathName);
  shared.fileInfo = fileInfo;
  return true;
}

// Anything but OK is a cancel to the caller: besides Kumoa, a dialog that
// could not be made (-1) and one that a quitting session closed (IDCANCEL
// without the procedure's Kumoa), which gets the caller's file back here.
int Finish(int result, char* name) {
  if (result != 1) RestoreStart();
  // chosenName is never longer than the caller's room, which Prepare saw.
  std::memcpy(name, shared.chosenName, std::strlen(shared.chosenName) + 1);
  return result == 1 ? 1 : 0;
}

// The commands both dialogs answer alike: the name field's changes and
// "Kumoa", which gives the caller's file back.
BOOL SharedCommand(HWND dialog, platform::WPARAM id, platform::LPARAM lParam) {
  switch (id) {
    case IDC_FILE_NAME:
      if (NotificationCode(lParam) == platform::EN_CHANGE) EnableOkByName(dialog);
      return 1;
    case platform::IDCANCEL:
      RestoreStart();
      platform::EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int RunFileOpenDialog(HWND owner, const char* pattern, const char* defaultExtension, UINT attributes, char* name,
                      int nameSize, OFSTRUCT* fileInfo) {
  if (!Prepare(pattern, defaultExtension, fileInfo, name, nameSize)) return 0;
  shared.listAttributes = attributes;
  return Finish(RunDialog("FILEOPEN", FILEOPENDLGPROC, owner), name);
}

int RunFileSaveDialog(HWND owner, const char* pattern, const char* defaultExtension, int16_t* exists, char* name,
                      int nameSize, OFSTRUCT* fileInfo, const char* caption) {
  if (exists == nullptr || !Prepare(pattern, defaultExtension, fileInfo, name, nameSize)) return 0;
  shared.chosenName[0] = '\0';
  if (fileInfo->szPathName[0] != '\0' && !CopyIfFits(shared.chosenName, NameOfPath(fileInfo->szPathName))) {
    return 0;  // the caller's name is longer than it can keep: it has no such file
  }
  shared.caption = caption;
  const int result = Finish(RunDialog("FILESAVE", FILESAVEDLGPROC, owner), name);
  shared.caption = nullptr;
  *exists = shared.fileExists;
  return result;
}

}  // namespace filedlg

using filedlg::shared;

extern "C" platform::BOOL FILEOPENDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
  using namespace filedlg;
  if (message == platform::WM_INITDIALOG) {
    InitOpen(dialog);
    return 1;  // the platform focuses the name field
  }
  if (message != platform::WM_COMMAND) return 0;
  switch (wParam) {
    case IDC_FILE_LIST:
      return FileListNotice(dialog, NotificationCode(lParam));
    case IDC_DIRECTORY_LIST:
      return DirectoryListNotice(dialog, NotificationCode(lParam));
    case platform::IDOK:
      OpenOk(dialog);
      return 1;
    default:
      return SharedCommand(dialog, wParam, lParam);
  }
}

extern "C" platform::BOOL FILESAVEDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
  using namespace filedlg;
  if (message == platform::WM_INITDIALOG) {
    InitSave(dialog);
    return 1;
  }
  if (message != platform::WM_COMMAND) return 0;
  if (wParam == platform::IDOK) {
    SaveOk(dialog);
    return 1;
  }
  return SharedCommand(dialog, wParam, lParam);
}
