// The load and save commands of the ledger file: dialogs, the overwrite
// question, the busy cursor and every message of a failure.
#include "app/ledger_commands.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "app/platform_ledger_file_system.h"
#include "filedlg/file_dialogs.h"
#include "filedlg/setup.h"
#include "filedlg/show_message.h"
#include "ledger/ledger_file.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/busy_cursor.h"
#include "supportlib/sdrlib11.h"

namespace app {

using state::BusyCursor;

namespace {

constexpr platform::UINT kReplaceQuestionString = 730;
constexpr platform::UINT kCannotCreateString = 731;
constexpr platform::UINT kCannotWriteString = 732;
// "Tiedostoa on muutettu muualla:\n%s\nKorvaa silti?"
constexpr platform::UINT kChangedOnDiskString = 771;

constexpr const char* kPattern = "*.SDO";
constexpr const char* kDefaultExtension = ".SDO";
// The program's name for its folders: the old bytes of a ledger saved in
// place wait in its state folder.
constexpr const char* kProgramFolderName = "saldora";

// The dialogs' file information holds the whole of the current file's path.
static_assert(kLedgerPathSize <= static_cast<int>(platform::OFS_MAXPATHNAME));

// ledgerPath and ledgerFileName as they were at the call, to put back on
// every failure.
class SavedNames {
 public:
  explicit SavedNames(const LedgerFileState& state) {
    std::memcpy(path_, state.ledgerPath, sizeof path_);
    std::memcpy(name_, state.ledgerFileName, sizeof name_);
  }
  void Restore(LedgerFileState& state) const {
    std::memcpy(state.ledgerPath, path_, sizeof path_);
    std::memcpy(state.ledgerFileName, name_, sizeof name_);
  }

 private:
  char path_[kLedgerPathSize];
  char name_[kLedgerFileNameSize];
};

// The dialogs' description of the current file: its full path.
platform::OFSTRUCT CurrentFileInfo(const LedgerFileState& state) {
  platform::OFSTRUCT info;
  std::memcpy(info.szPathName, state.ledgerPath, sizeof state.ledgerPath);
  info.szPathName[sizeof state.ledgerPath - 1] = '\0';
  return info;
}

bool StorePath(LedgerFileState& state, const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= sizeof state.ledgerPath) return false;
  std::memcpy(state.ledgerPath, path, length + 1);
  return true;
}

// The full path of ledgerPath as the platform completes it; the name as it
// stands when it cannot be completed, so the message still names it.
std::string FullPath(const char* path, bool& completed) {
  platform::OFSTRUCT info;
  completed = platform::OpenFile(path, &info, platform::OF_PARSE) != platform::HFILE_ERROR;
  return completed ? info.szPathName : path;
}

// A path in the messages is in the program's character set, as all its texts.
void ShowPathMessage(platform::HWND owner, platform::UINT formatId, const std::string& path) {
  filedlg::ShowMessage(owner, true, formatId, platform::Utf8ToAnsi(path).c_str());
}

// A Yes/No question with the file's host path in the program's character
// set for its "%s": true for Yes.
bool AskAboutFile(platform::HWND owner, const std::string& path, platform::UINT question) {
  char format[filedlg::kFormatBufferSize] = {};
  platform::LoadString(filedlg::ProgramInstance(), question, format, sizeof format);
  const std::string ansiPath = platform::Utf8ToAnsi(path);
  return UYESNOMESSAGEBOX(owner, filedlg::ProgramName(), format,
                          reinterpret_cast<uintptr_t>(ansiPath.c_str())) == platform::IDYES;
}

// The file as this program leaves it, to tell later whether another has
// changed it.
void NoteDiskStatus(LedgerFileState& state, const std::string& path) {
  platform::KeepLastFileError keep;
  state.diskStatusKnown = platform::GetFileStatus(path.c_str(), &state.diskStatus);
}

bool SameFile(const platform::FileStatus& a, const platform::FileStatus& b) {
  return a.size == b.size && a.modifiedNs == b.modifiedNs && a.device == b.device && a.inode == b.inode;
}

// Whether the file at path is another than the one the program last loaded
// or saved there: changed, or replaced by another file. A file that is gone
// is replaced by nothing.
bool ChangedOnDisk(const LedgerFileState& state, const std::string& path) {
  if (!state.diskStatusKnown) return false;
  platform::KeepLastFileError keep;
  platform::FileStatus now;
  // What is no file is refused by the save itself.
  if (!platform::GetFileStatus(path.c_str(), &now) || now.kind != platform::FileStatus::kRegular) return false;
  return !SameFile(now, state.diskStatus);
}

}  // namespace

bool AskToReplace(platform::HWND owner, const std::string& path) {
  return AskAboutFile(owner, path, kReplaceQuestionString);
}

void SetLedgerFileName(LedgerFileState& state) {
  const char* slash = std::strrchr(state.ledgerPath, '/');
  platform::OemToAnsi(slash != nullptr ? slash + 1 : state.ledgerPath, state.ledgerFileName,
                      sizeof state.ledgerFileName);
}

saldora::LoadOutcome LoadLedgerFileNamed(const std::string& name, std::size_t room, saldora::LedgerFileSystem& files,
                                         saldora::Ledger& ledger, std::string& fullPath) {
  bool completed = false;
  fullPath = FullPath(name.c_str(), completed);
  if (!completed || fullPath.size() >= room) {
    return saldora::LoadOutcome{saldora::LoadResult::kCannotOpen, platform::kErrorPathNotFound};
  }
  return saldora::LoadLedgerFile(files, fullPath, ledger);
}

bool LoadLedger(platform::HWND owner, bool askName, LedgerFileState& state) {
  const SavedNames saved(state);
  if (askName) {
    platform::OFSTRUCT info = CurrentFileInfo(state);
    if (!filedlg::RunFileOpenDialog(owner, kPattern, kDefaultExtension, 0, state.ledgerFileName,
                                    sizeof state.ledgerFileName, &info)) {
      saved.Restore(state);
      return false;
    }
    // The dialog gives only paths that fit; one that did not would be no
    // file of the program's to open.
    if (!StorePath(state, info.szPathName)) {
      ShowPathMessage(owner, kCannotOpenString, info.szPathName);
      saved.Restore(state);
      return false;
    }
  }

  BusyCursor cursor(owner != nullptr && platform::IsWindowVisible(owner));
  PlatformLedgerFileSystem files([&cursor](bool reading) { cursor.Show(reading); });
  std::string path;
  const saldora::LoadOutcome outcome =
      LoadLedgerFileNamed(state.ledgerPath, sizeof state.ledgerPath, files, state.ledger, path);
  cursor.Show(false);

  switch (outcome.result) {
    case saldora::LoadResult::kLoaded:
      StorePath(state, path.c_str());
      NoteDiskStatus(state, path);
      return true;
    case saldora::LoadResult::kCannotOpen:
      ShowPathMessage(owner, kCannotOpenString, path);
      break;
    case saldora::LoadResult::kNotForThisProgram:
      filedlg::ShowMessage(owner, true, kNotForThisProgramString);
      break;
    case saldora::LoadResult::kWrongVersion:
      filedlg::ShowMessage(owner, true, kOtherVersionString);
      break;
    case saldora::LoadResult::kReadFailed:
      filedlg::PrintError(owner, filedlg::GetErrorCode(), "", filedlg::kErrorTextBase);
      break;
  }
  saved.Restore(state);
  return false;
}

bool SaveLedger(platform::HWND owner, bool askName, LedgerFileState& state) {
  const SavedNames saved(state);
  std::string path;
  if (askName) {
    platform::OFSTRUCT info = CurrentFileInfo(state);
    int16_t exists = 0;
    if (!filedlg::RunFileSaveDialog(owner, kPattern, kDefaultExtension, &exists, state.ledgerFileName,
                                    sizeof state.ledgerFileName, &info)) {
      saved.Restore(state);
      return false;
    }
    // A path that the program could not keep is never cut: the cut one
    // could name another file, and the caption would name the wrong one.
    if (!StorePath(state, info.szPathName)) {
      ShowPathMessage(owner, kCannotCreateString, info.szPathName);
      saved.Restore(state);
      return false;
    }
    path = state.ledgerPath;
    if (exists != 0 && !AskToReplace(owner, path)) {
      saved.Restore(state);
      return false;
    }
  } else {
    bool completed = false;
    path = FullPath(state.ledgerPath, completed);
    if (!completed || !StorePath(state, path.c_str())) {
      ShowPathMessage(owner, kCannotCreateString, path);
      saved.Restore(state);
      return false;
    }
    SetLedgerFileName(state);
    // Another program (or this one in another window) may have written the
    // file since: its work is not replaced unasked.
    if (ChangedOnDisk(state, path) && !AskAboutFile(owner, path, kChangedOnDiskString)) {
      saved.Restore(state);
      return false;
    }
  }

  PlatformLedgerFileSystem files(UserStateFolder(kProgramFolderName));
  const saldora::SaveOutcome outcome = saldora::SaveLedgerFile(files, path, state.ledger);
  switch (outcome.result) {
    case saldora::SaveResult::kSaved:
      NoteDiskStatus(state, path);
      return true;
    case saldora::SaveResult::kCannotCreate:
      ShowPathMessage(owner, kCannotCreateString, path);
      break;
    case saldora::SaveResult::kWriteFailed:
      // Taken as the library takes it; the message does not show it.
      static_cast<void>(filedlg::GetErrorCode());
      ShowPathMessage(owner, kCannotWriteString, path);
      break;
  }
  saved.Restore(state);
  return false;
}

}  // namespace app
