// Loading and the atomic save of the ledger file over platform/file.h.
#include "app/platform_ledger_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/file.h"

namespace app {
namespace {

using saldora::FileError;

// The part of a path up to and including its last slash, and the rest.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string TemporaryName(const std::string& target, unsigned attempt) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  auto [folder, name] = SplitPath(target);
  uint64_t seed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<uint64_t>(getpid()) << 32) ^ (attempt * 0x9E3779B97F4A7C15ull);
  std::string suffix(6, '0');
  for (char& c : suffix) {
    c = kDigits[seed % 36];
    seed /= 36;
  }
  return folder + "." + name + "." + suffix;
}

// A symbolic link is saved through, so that the link stays and its file
// gets the new contents.
std::string ResolveTarget(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Makes the rename durable too; a failure here no longer endangers either
// file, so it is not reported.
void SyncFolder(const std::string& target) {
  std::string folder = SplitPath(target).first;
  if (folder.empty()) folder.assign(1, '.');
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

uint16_t LoadUint16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

// The header, the three tables and the totals of an encoded ledger file, so
// that each is written with a write of its own, as the file has always been
// written; bytes that are no ledger file go as one part.
std::vector<std::span<const uint8_t>> FileParts(std::span<const uint8_t> bytes) {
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
  std::vector<std::span<const uint8_t>> parts;
  std::size_t offset = 0;
  for (const std::size_t size : sizes) {
    parts.push_back(bytes.subspan(offset, size));
    offset += size;
  }
  return parts;
}

}  // namespace

bool PlatformLedgerFileSystem::ReadFile(const std::string& path, std::size_t maxBytes,
                                        std::vector<uint8_t>& bytes, FileError& error) {
  platform::OFSTRUCT info;
  const platform::HFILE file = platform::OpenFile(path.c_str(), &info, platform::OF_READ);
  if (file == platform::HFILE_ERROR) {
    error = {FileError::kOpen, info.nErrCode};
    return false;
  }
  if (reading_) reading_(true);
  // _lread comes back short only at the end of the file.
  std::vector<uint8_t> content(maxBytes);
  const int32_t got =
      platform::_lread(file, content.data(), static_cast<uint32_t>(std::min<std::size_t>(maxBytes, INT32_MAX)));
  const platform::WORD readError = platform::GetLastFileError();
  {
    // Nothing was written, so a failing close loses nothing, and must not
    // hide the read's own code.
    platform::KeepLastFileError keep;
    platform::_lclose(file);
  }
  if (reading_) reading_(false);
  if (got == platform::HFILE_ERROR) {
    error = {FileError::kRead, readError};
    return false;
  }
  content.resize(static_cast<std::size_t>(got));
  bytes = std::move(content);
  return true;
}

bool PlatformLedgerFileSystem::WriteAtomically(const std::string& path,
                                               std::span<const uint8_t> bytes, FileError& error) {
  const std::string target = ResolveTarget(path);
  struct stat old {};
  const bool hadFile = ::stat(target.c_str(), &old) == 0;

  // OpenFile has no exclusive create: a name that some file already has is
  // passed over rather than truncated.
  std::string temporary;
  for (unsigned attempt = 0; attempt < 100 && temporary.empty(); ++attempt) {
    std::string candidate = TemporaryName(target, attempt);
    struct stat taken {};
    if (::lstat(candidate.c_str(), &taken) != 0) temporary = std::move(candidate);
  }
  if (temporary.empty()) {
    error = {FileError::kCreate, platform::kErrorFileExists};
    return false;
  }
  platform::OFSTRUCT info;
  const platform::HFILE file =
      platform::OpenFile(temporary.c_str(), &info, platform::OF_CREATE | platform::OF_WRITE);
  if (file == platform::HFILE_ERROR) {
    error = {FileError::kCreate, info.nErrCode};
    return false;
  }

  // The code of the failing call stays the last file error: removing the
  // temporary file must not replace it.
  auto fail = [&](FileError::Step step, bool open) {
    const platform::WORD code = platform::GetLastFileError();
    {
      platform::KeepLastFileError keep;
      if (open) platform::_lclose(file);
      platform::RemoveFile(temporary.c_str());
    }
    error = {step, code};
    return false;
  };

  // Permissions the file cannot keep make it no replacement for the old one.
  if (hadFile && ::fchmod(file, old.st_mode & 07777) != 0) {
    const platform::WORD code = platform::DosErrorFromErrno(errno);
    fail(FileError::kCreate, true);
    error.code = code;
    return false;
  }

  for (const std::span<const uint8_t> part : FileParts(bytes)) {
    if (part.empty()) continue;
    const int32_t written =
        platform::_lwrite(file, part.data(), static_cast<uint32_t>(part.size()));
    // A short write has set the disk-full code; an outright failure its own.
    if (written == platform::HFILE_ERROR || static_cast<std::size_t>(written) != part.size()) {
      return fail(FileError::kWrite, true);
    }
  }
  if (!platform::FlushFile(file)) return fail(FileError::kSync, true);
  // The host releases the handle even when closing reports an error.
  if (platform::_lclose(file) != 0) return fail(FileError::kClose, false);
  if (!platform::RenameFile(temporary.c_str(), target.c_str())) {
    return fail(FileError::kRename, false);
  }
  SyncFolder(target);
  return true;
}

}  // namespace app
