// Writing, removing and offering back the recovery copy of the ledger.
#include "app/recovery_copy.h"

#include <cstdint>
#include <cstdio>

#include "app/ledger_commands.h"
#include "app/platform_ledger_file_system.h"
#include "ledger/ledger_file.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/wsprintf.h"
#include "state/date_settings.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace app {

using state::mainWindow;

namespace {

// "Tallettamattomat muutokset %s klo %s:\n%s\nOtetaanko ne käyttöön?"
constexpr platform::UINT kTakeUpQuestionString = 770;
constexpr int kQuestionSize = 120;
constexpr platform::UINT kFolderPermissions = 0700;
constexpr const char* kProgramFolderName = "saldora";
// Beside the old bytes of in-place saves, whose names end in six random
// characters.
constexpr const char* kUnnamedName = "unnamed";
constexpr const char* kCopySuffix = ".recovery";
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
// The household's money is nobody else's to read, whatever the ledger
// allows.
constexpr platform::UINT kCopyPermissions = 0600;

// FNV-1a: the copy's name needs only to tell paths apart, the same on every
// run.
uint64_t PathHash(const std::string& path) {
  uint64_t hash = 14695981039346656037u;
  for (const unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211u;
  }
  return hash;
}

// The path the copy of the running ledger goes to: a ledger without a name
// has the unnamed copy, whatever ledgerPath still holds.
std::string CurrentCopyPath() {
  const state::LedgerFileState& file = state::TheLedgerFile();
  return RecoveryCopyPath(file.ledgerFileName[0] != '\0' ? file.ledgerPath : "");
}

// The copy's own file calls fail and succeed apart from the program's: the
// last file error stays the one that the program's messages tell.
bool WriteCopy(const std::string& path) {
  platform::KeepLastFileError keep;
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!platform::CreateFolder(folder.c_str(), kFolderPermissions)) return false;
  // The safe write gives the new file the old one's mode: a first copy is
  // made empty and private for it to take the place of.
  const platform::HFILE made = platform::CreateNewFile(path.c_str(), kCopyPermissions);
  if (made != platform::HFILE_ERROR) platform::_lclose(made);
  PlatformLedgerFileSystem files;
  saldora::FileError error;
  return files.WriteAtomically(path, saldora::EncodeLedgerFile(state::TheLedger()), error);
}

bool RemoveCopy(const std::string& path) {
  platform::KeepLastFileError keep;
  if (platform::RemoveFile(path.c_str())) return true;
  return platform::GetLastFileError() == platform::kErrorFileNotFound ||
         platform::GetLastFileError() == platform::kErrorPathNotFound;
}

void Forget() {
  state::RecoveryCopyState& recovery = mainWindow.recovery;
  if (!recovery.path.empty() && RemoveCopy(recovery.path)) recovery.path.clear();
}

// Takes the copy at path for this instance, unless another instance works
// on the same ledger and so on the same copy: false then. The lock goes with
// the instance, however it ends.
bool Own(const std::string& path) {
  state::RecoveryCopyState& recovery = mainWindow.recovery;
  if (recovery.lockedPath == path && recovery.lock.Held()) return true;
  platform::InstanceLock lock;
  if (!lock.TryLock(RecoveryCopyLockName(path).c_str())) return false;
  recovery.lock = std::move(lock);
  recovery.lockedPath = path;
  return true;
}

// No dialog of the program is open: a modal one disables the main window.
bool AtRest() { return mainWindow.handle && platform::IsWindowEnabled(mainWindow.handle); }

void Write() {
  state::RecoveryCopyState& recovery = mainWindow.recovery;
  const std::string path = CurrentCopyPath();
  // The copy of a ledger that another instance works on is that one's.
  if (path.empty() || !Own(path)) return;
  recovery.writing = true;
  const bool written = WriteCopy(path);
  recovery.writing = false;
  // A failed write is tried again when the program next waits.
  if (!written) return;
  // A save under another name leaves the old name's copy behind.
  if (!recovery.path.empty() && recovery.path != path) RemoveCopy(recovery.path);
  recovery.path = path;
  recovery.writtenChanges = mainWindow.ledgerChanges;
  recovery.writtenAtRest = AtRest();
}

bool Behind() {
  const state::RecoveryCopyState& recovery = mainWindow.recovery;
  // A copy made while a dialog was open lacks what its runner did after
  // it closed (the sort, the sums), which counts as no change.
  return recovery.path.empty() || recovery.writtenChanges != mainWindow.ledgerChanges ||
         recovery.path != CurrentCopyPath() || (!recovery.writtenAtRest && AtRest());
}

// The first second of the local day that moment lies in, by the library's
// zone rule: the day of a second only grows, so the search halves a span of
// two days until it meets the day's start.
int32_t DayStart(int32_t moment) {
  constexpr int32_t kTwoDays = 2 * 24 * 60 * 60;
  const int16_t day = UGETYDAY(moment);
  const int16_t year = UGETYEAR(moment);
  int32_t before = moment > kTwoDays ? moment - kTwoDays : 0;  // a second of an earlier day, or 0
  int32_t inside = moment;
  if (UGETYDAY(before) == day && UGETYEAR(before) == year) return before;
  while (inside - before > 1) {
    const int32_t middle = before + (inside - before) / 2;
    if (UGETYDAY(middle) == day && UGETYEAR(middle) == year) {
      inside = middle;
    } else {
      before = middle;
    }
  }
  return inside;
}

// When the copy was written, as the program shows a moment: its date in the
// order and with the separator of the settings, and the hour and minute.
void CopyMoment(const platform::FileStatus& status, char* date, char* time, int timeSize) {
  const auto moment = static_cast<int32_t>(status.modifiedNs / 1000000000);
  const state::DateSettings settings = state::ReadDateSettings();
  ULONGDATETOSTRING(date, moment, settings.order, settings.separator);
  const int minutes = (moment - DayStart(moment)) / kSecondsPerMinute;
  platform::wsprintf(time, timeSize, "%d.%02d", minutes / kMinutesPerHour, minutes % kMinutesPerHour);
}

bool AskToTakeUp(platform::HWND window, const platform::FileStatus& status, const char* name) {
  char format[kQuestionSize] = {};
  platform::LoadString(mainWindow.instance, kTakeUpQuestionString, format, sizeof format);
  char date[32] = {};
  char time[16] = {};
  CopyMoment(status, date, time, sizeof time);
  char question[kQuestionSize] = {};
  platform::wsprintf(question, sizeof question, format, date, time, name[0] != '\0' ? name : "(nimet\xF6n)");
  return UYESNOMESSAGEBOX(window, mainWindow.programName, "%s", reinterpret_cast<uintptr_t>(question)) ==
         platform::IDYES;
}

}  // namespace

std::string RecoveryCopyLockName(const std::string& copyPath) {
  return std::string(kProgramFolderName) + "-" + copyPath.substr(copyPath.rfind('/') + 1);
}

std::string RecoveryCopyPath(const std::string& ledgerPath) {
  const std::string folder = UserStateFolder(kProgramFolderName);
  if (folder.empty()) return folder;
  if (ledgerPath.empty()) return folder + "/" + kUnnamedName + kCopySuffix;
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(ledgerPath)));
  const std::size_t slash = ledgerPath.rfind('/');
  const std::string name = slash == std::string::npos ? ledgerPath : ledgerPath.substr(slash + 1);
  return folder + "/" + name + "." + hash + kCopySuffix;
}

void KeepRecoveryCopyCurrent() {
  if (mainWindow.data == nullptr || mainWindow.recovery.writing) return;
  if (!mainWindow.ledgerDirty) {
    Forget();
    return;
  }
  if (Behind()) Write();
}

void EndRecoveryCopy() {
  if (mainWindow.data == nullptr) return;
  if (mainWindow.recovery.letGo || !mainWindow.ledgerDirty) {
    Forget();
  } else if (Behind()) {
    Write();
  }
}

bool OfferRecoveryCopy(platform::HWND window) {
  state::LedgerFileState& file = state::TheLedgerFile();
  const std::string ledgerPath = file.ledgerPath;
  const std::string path = RecoveryCopyPath(ledgerPath);
  platform::KeepLastFileError keep;
  platform::FileStatus status;
  if (path.empty() || !platform::GetFileStatus(path.c_str(), &status) || !Own(path)) return false;

  char name[state::kLedgerFileNameSize] = {};
  if (!ledgerPath.empty()) {
    const std::size_t slash = ledgerPath.rfind('/');
    platform::OemToAnsi(ledgerPath.c_str() + (slash == std::string::npos ? 0 : slash + 1), name, sizeof name);
  }
  if (!AskToTakeUp(window, status, name)) {
    RemoveCopy(path);
    return false;
  }
  PlatformLedgerFileSystem files;
  if (saldora::LoadLedgerFile(files, path, file.ledger).result != saldora::LoadResult::kLoaded) {
    // A copy that does not load holds nothing to take up.
    RemoveCopy(path);
    return false;
  }
  // A copy written while a dialog was open holds its changes before the
  // dialog's runner summed them.
  saldora::RecomputeTotals(file.ledger);
  if (!ledgerPath.empty()) SetLedgerFileName(file);
  // The copy holds changes to the file as it was when they were made; a
  // file written after the copy holds another's work, so the next save asks
  // before it replaces that.
  platform::FileStatus disk;
  file.diskStatusKnown = !ledgerPath.empty() && platform::GetFileStatus(ledgerPath.c_str(), &disk);
  file.diskStatus = file.diskStatusKnown && disk.modifiedNs <= status.modifiedNs ? disk : platform::FileStatus{};
  mainWindow.ledgerDirty = true;
  mainWindow.recovery.path = path;
  mainWindow.recovery.writtenChanges = mainWindow.ledgerChanges;
  mainWindow.recovery.writtenAtRest = true;
  return true;
}

}  // namespace app
