// Loading and the safe save of the ledger file over platform/file.h.
#include "app/platform_ledger_file_system.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <random>
#include <utility>

#include "platform/file.h"

namespace app {
namespace {

using platform::HFILE;
using platform::HFILE_ERROR;
using platform::WORD;
using saldora::FileError;
using Parts = std::vector<std::span<const uint8_t>>;

// A new ledger file is like any other new file of the user's.
constexpr platform::UINT kNewFilePermissions = 0666;
// The copy of a ledger is nobody else's to read, whatever the ledger allows.
constexpr platform::UINT kBackupPermissions = 0600;
constexpr platform::UINT kBackupFolderPermissions = 0700;
// Names tried before a save gives up on finding a free one.
constexpr unsigned kNameAttempts = 100;
constexpr std::size_t kCopyChunk = 64 * 1024;

// The part of a path up to and including its last slash, and the rest.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string FolderOf(const std::string& path) {
  std::string folder = SplitPath(path).first;
  if (folder.empty()) folder.assign(1, '.');
  return folder;
}

// Creates a file named prefix and six random characters, exclusively: a
// name that something already has is passed over, never opened, so no file
// and no link planted on the name can be written through.
HFILE CreateUniquely(const std::string& prefix, platform::UINT permissions, std::string& made) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device device;
  std::mt19937_64 random(
      (static_cast<uint64_t>(device()) << 32) ^ device() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = prefix;
    uint64_t digits = random();
    for (int i = 0; i < 6; ++i) {
      candidate += kDigits[digits % 36];
      digits /= 36;
    }
    const HFILE file = platform::CreateNewFile(candidate.c_str(), permissions);
    if (file != HFILE_ERROR) {
      made = std::move(candidate);
      return file;
    }
    if (platform::GetLastFileError() != platform::kErrorFileExists) return HFILE_ERROR;
  }
  return HFILE_ERROR;
}

uint16_t LoadUint16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

// The header, the three tables and the totals of an encoded ledger file, so
// that each is written with a write of its own, as the file has always been
// written; bytes that are no ledger file go as one part.
Parts FileParts(std::span<const uint8_t> bytes) {
  namespace layout = saldora::ledger_file_layout;
  if (bytes.size() < layout::kHeaderSize) return {bytes};
  const std::size_t transactions = LoadUint16(&bytes[layout::kTransactionCount]);
  const std::size_t deleted = LoadUint16(&bytes[layout::kDeletedCount]);
  const std::size_t accounts = LoadUint16(&bytes[layout::kAccountCount]);
  if (saldora::LedgerFileSize(transactions, deleted, accounts) != bytes.size()) return {bytes};
  const std::array<std::size_t, 5> sizes = {
      layout::kHeaderSize, saldora::kTransactionRecordSize * transactions,
      saldora::kTransactionRecordSize * deleted, saldora::kAccountRecordSize * accounts,
      saldora::kLedgerTotalsSize};
  Parts parts;
  std::size_t offset = 0;
  for (const std::size_t size : sizes) {
    parts.push_back(bytes.subspan(offset, size));
    offset += size;
  }
  return parts;
}

// A short write has set the disk-full code; an outright failure its own.
bool WriteParts(HFILE file, const Parts& parts) {
  for (const std::span<const uint8_t> part : parts) {
    if (part.empty()) continue;
    const int32_t written = platform::_lwrite(file, part.data(), static_cast<uint32_t>(part.size()));
    if (written == HFILE_ERROR || static_cast<std::size_t>(written) != part.size()) return false;
  }
  return true;
}

// Copies the whole rest of one file into another and flushes it.
bool CopyContents(HFILE from, HFILE to) {
  std::vector<uint8_t> chunk(kCopyChunk);
  for (;;) {
    const int32_t got = platform::_lread(from, chunk.data(), static_cast<uint32_t>(chunk.size()));
    if (got == HFILE_ERROR) return false;
    if (got == 0) break;
    if (platform::_lwrite(to, chunk.data(), static_cast<uint32_t>(got)) != got) return false;
  }
  return platform::FlushFile(to);
}

// Closes a file whose failure is being reported: its own close must not
// replace the code.
void CloseQuietly(HFILE file) {
  platform::KeepLastFileError keep;
  platform::_lclose(file);
}

void RemoveQuietly(const std::string& path) {
  platform::KeepLastFileError keep;
  platform::RemoveFile(path.c_str());
}

bool Failed(FileError& error, FileError::Step step, WORD code) {
  error = {step, code};
  return false;
}

bool Failed(FileError& error, FileError::Step step) {
  return Failed(error, step, platform::GetLastFileError());
}

// The file behind the path: a symbolic link is saved through, so that the
// link stays and its file gets the new contents. A name that is not there
// yet is the file to make.
bool ResolveTarget(const std::string& path, std::string& target, FileError& error) {
  target = platform::ResolveLinks(path.c_str());
  if (!target.empty()) return true;
  const WORD code = platform::GetLastFileError();
  if (code != platform::kErrorFileNotFound && code != platform::kErrorPathNotFound) {
    return Failed(error, FileError::kCreate, code);
  }
  target = path;
  return true;
}

// What is at the target now: nothing (exists false, and no failure), or a
// file this user may write; anything else fails.
bool ExistingFile(const std::string& target, platform::FileStatus& status, bool& exists, FileError& error) {
  exists = platform::GetFileStatus(target.c_str(), &status);
  if (!exists) {
    // A missing folder shows when the file is made.
    const WORD code = platform::GetLastFileError();
    if (code == platform::kErrorFileNotFound || code == platform::kErrorPathNotFound) return true;
    return Failed(error, FileError::kCreate, code);
  }
  // Refuses what is no file as well.
  platform::OFSTRUCT info;
  if (platform::OpenFile(target.c_str(), &info, platform::OF_EXIST | platform::OF_WRITE) == HFILE_ERROR) {
    return Failed(error, FileError::kCreate, info.nErrCode);
  }
  return true;
}

// Writes the old file's copy back over it; true when the file is as it was.
bool PutBack(const std::string& backup, const std::string& target) {
  platform::KeepLastFileError keep;
  const HFILE from = platform::OpenFile(backup.c_str(), nullptr, platform::OF_READ);
  if (from == HFILE_ERROR) return false;
  const HFILE to = platform::OpenFile(target.c_str(), nullptr, platform::OF_CREATE | platform::OF_WRITE);
  bool restored = to != HFILE_ERROR && CopyContents(from, to);
  if (to != HFILE_ERROR && platform::_lclose(to) != 0) restored = false;
  platform::_lclose(from);
  return restored;
}

// The old bytes into a new file of the backup folder, flushed; false when
// no whole copy could be made, and then no copy is left.
bool BackUp(const std::string& target, const std::string& folder, std::string& backup, FileError& error) {
  // No folder at all fails here too, as a path not found.
  if (!platform::CreateFolder(folder.c_str(), kBackupFolderPermissions)) return Failed(error, FileError::kCreate);
  const HFILE source = platform::OpenFile(target.c_str(), nullptr, platform::OF_READ);
  if (source == HFILE_ERROR) return Failed(error, FileError::kCreate);
  const HFILE copy = CreateUniquely(folder + "/" + SplitPath(target).second + ".", kBackupPermissions, backup);
  if (copy == HFILE_ERROR) {
    Failed(error, FileError::kCreate);
    CloseQuietly(source);
    return false;
  }
  bool copied = CopyContents(source, copy);
  if (platform::_lclose(copy) != 0) copied = false;
  if (!copied) {
    Failed(error, FileError::kCreate);
    CloseQuietly(source);
    RemoveQuietly(backup);
    return false;
  }
  platform::_lclose(source);  // only read: its close loses nothing
  platform::KeepLastFileError keep;
  platform::FlushFolder(folder.c_str());
  return true;
}

// Writes the file where it is, its other names, owner, group and mode kept,
// with its old bytes in the backup folder until the new ones are on disk.
bool SaveInPlace(const std::string& target, const Parts& parts, const std::string& backupFolder,
                 FileError& error) {
  std::string backup;
  if (!BackUp(target, backupFolder, backup, error)) return false;
  const HFILE file = platform::OpenFile(target.c_str(), nullptr, platform::OF_CREATE | platform::OF_WRITE);
  if (file == HFILE_ERROR) {
    Failed(error, FileError::kCreate);
    RemoveQuietly(backup);
    return false;
  }
  FileError::Step failedStep = FileError::kNone;
  if (!WriteParts(file, parts)) {
    failedStep = FileError::kWrite;
  } else if (!platform::FlushFile(file)) {
    failedStep = FileError::kSync;
  }
  if (failedStep != FileError::kNone) {
    CloseQuietly(file);
  } else if (platform::_lclose(file) != 0) {
    failedStep = FileError::kClose;
  }
  if (failedStep != FileError::kNone) {
    Failed(error, failedStep);
    // A copy that could not be put back is all that is left of the old
    // file: it stays.
    if (PutBack(backup, target)) RemoveQuietly(backup);
    return false;
  }
  RemoveQuietly(backup);
  return true;
}

bool Save(const std::string& path, std::span<const uint8_t> bytes, const std::string& backupFolder,
          FileError& error) {
  const Parts parts = FileParts(bytes);
  std::string target;
  if (!ResolveTarget(path, target, error)) return false;
  platform::FileStatus old;
  bool hadFile = false;
  if (!ExistingFile(target, old, hadFile, error)) return false;
  if (hadFile && old.links > 1) return SaveInPlace(target, parts, backupFolder, error);

  const auto [folder, name] = SplitPath(target);
  std::string temporary;
  const HFILE file = CreateUniquely(folder + "." + name + ".", kNewFilePermissions, temporary);
  if (file == HFILE_ERROR) {
    // A folder this user may not write can still hold a file they may.
    if (hadFile && platform::GetLastFileError() == platform::kErrorAccessDenied) {
      return SaveInPlace(target, parts, backupFolder, error);
    }
    return Failed(error, FileError::kCreate);
  }

  // The code of the failing call stays the last file error: removing the
  // temporary file must not replace it.
  auto fail = [&](FileError::Step step, bool open) {
    Failed(error, step);
    if (open) CloseQuietly(file);
    RemoveQuietly(temporary);
    return false;
  };

  // The owner goes first: a new owner clears the set-id bits of the mode.
  // A file that cannot be given the old owner or mode would change them by
  // its rename; the old file is written in place instead.
  if (hadFile && (!platform::SetFileOwner(file, old.owner, old.group) ||
                  !platform::SetFileMode(file, old.permissions))) {
    fail(FileError::kCreate, true);
    return SaveInPlace(target, parts, backupFolder, error);
  }
  if (!WriteParts(file, parts)) return fail(FileError::kWrite, true);
  if (!platform::FlushFile(file)) return fail(FileError::kSync, true);
  // The host releases the handle even when closing reports an error.
  if (platform::_lclose(file) != 0) return fail(FileError::kClose, false);
  if (!platform::RenameFile(temporary.c_str(), target.c_str())) {
    const bool refused = platform::GetLastFileError() == platform::kErrorAccessDenied;
    fail(FileError::kRename, false);
    // A sticky shared folder lets only a file's owner rename over it.
    if (hadFile && refused) return SaveInPlace(target, parts, backupFolder, error);
    return false;
  }
  // Makes the rename durable too; a failure here no longer endangers either
  // file, so it is not reported.
  platform::FlushFolder(FolderOf(target).c_str());
  return true;
}

}  // namespace

bool PlatformLedgerFileSystem::ReadFile(const std::string& path, std::size_t maxBytes,
                                        std::vector<uint8_t>& bytes, FileError& error) {
  platform::OFSTRUCT info;
  const HFILE file = platform::OpenFile(path.c_str(), &info, platform::OF_READ);
  if (file == HFILE_ERROR) {
    error = {FileError::kOpen, info.nErrCode};
    return false;
  }
  if (reading_) reading_(true);
  // _lread comes back short only at the end of the file.
  std::vector<uint8_t> content(maxBytes);
  const int32_t got =
      platform::_lread(file, content.data(), static_cast<uint32_t>(std::min<std::size_t>(maxBytes, INT32_MAX)));
  const WORD readError = platform::GetLastFileError();
  // Nothing was written, so a failing close loses nothing, and must not
  // hide the read's own code.
  CloseQuietly(file);
  if (reading_) reading_(false);
  if (got == HFILE_ERROR) {
    error = {FileError::kRead, readError};
    return false;
  }
  content.resize(static_cast<std::size_t>(got));
  bytes = std::move(content);
  return true;
}

bool PlatformLedgerFileSystem::WriteAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                               FileError& error) {
  // The save looks at names that may not be there and falls back from
  // refusals: a save that succeeds leaves the last error as it was, and one
  // that fails leaves its failure's code.
  platform::KeepLastFileError keep;
  if (Save(path, bytes, backupFolder_, error)) return true;
  keep.Release();
  return false;
}

std::string UserStateFolder(std::string_view program) {
  // Relative folders in these variables are to be ignored, like empty ones.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/" + std::string(program);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/" + std::string(program);
  return {};
}

}  // namespace app
