// File services over POSIX descriptors, with the host's errno values turned
// into the extended error codes that the program's texts are numbered by.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/charset.h"

namespace platform {
namespace {

// errno -> extended error code. The old system had fewer and coarser codes;
// each host error goes to the one whose text tells the user the most:
// - a full disk, a full quota and a file grown past its limit all mean "no
//   room", which is code 0 (the same code as a write that stopped short);
// - a missing name is 2 here, but the calls that can tell refine it to 3
//   when the folder above is what is missing (see MissingNameCode);
// - directories and permission refusals both read "access denied", as
//   opening a directory did on the old system;
// - EIO is a read fault or a write fault in the calls that know the
//   direction, a general failure elsewhere;
// - argument errors are the program's own fault: "illegal call".
// Anything not listed is a general failure.
struct ErrnoCode {
  int error;
  WORD code;
};
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {EFBIG, kErrorDiskFull},
    {EINVAL, kErrorInvalidFunction},
    {EFAULT, kErrorInvalidFunction},
    {ENOSYS, kErrorInvalidFunction},
    {EOPNOTSUPP, kErrorInvalidFunction},
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {ENAMETOOLONG, kErrorPathNotFound},
    {ELOOP, kErrorPathNotFound},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {ENOTEMPTY, kErrorAccessDenied},
    {EBADF, kErrorInvalidHandle},
    {ENOMEM, kErrorNotEnoughMemory},
    {EXDEV, kErrorNotSameDevice},
    {EROFS, kErrorWriteProtected},
    {ENXIO, kErrorUnknownUnit},
    {ENODEV, kErrorUnknownUnit},
    {ENOMEDIUM, kErrorNotReady},
    {ESPIPE, kErrorSeek},
    {EMEDIUMTYPE, kErrorUnknownMedia},
    {EIO, kErrorGeneralFailure},
    {ETXTBSY, kErrorSharingViolation},
    {EBUSY, kErrorSharingViolation},
    {EAGAIN, kErrorLockViolation},
    {EDEADLK, kErrorLockViolation},
    {ENOLCK, kErrorLockViolation},
    // A file changed behind the handle's back, like a floppy swapped while
    // open.
    {ESTALE, kErrorDiskChanged},
    {EEXIST, kErrorFileExists},
};

WORD lastFileError = 0;

FileOperations systemOperations;
FileOperations* operations = &systemOperations;

// Records a failure and gives the value that the failing call returns.
int Fail(WORD code) {
  lastFileError = code;
  return HFILE_ERROR;
}

bool ParentIsDirectory(const char* path) {
  const std::string_view text(path);
  const std::size_t slash = text.find_last_of('/');
  const std::string parent = slash == std::string_view::npos ? std::string(".")
                             : slash == 0                    ? std::string("/")
                                                             : std::string(text.substr(0, slash));
  struct stat status {};
  return stat(parent.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The host says ENOENT both for a missing file and for a missing folder on
// the way to it; the program tells the user which of the two it was.
WORD MissingNameCode(const char* path) {
  return ParentIsDirectory(path) ? kErrorFileNotFound : kErrorPathNotFound;
}

WORD CodeForPath(int error, const char* path) {
  return error == ENOENT ? MissingNameCode(path) : DosErrorFromErrno(error);
}

// A directory that does not exist is a path not found, never a file.
WORD CodeForDirectory(int error) {
  return error == ENOENT ? kErrorPathNotFound : DosErrorFromErrno(error);
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The full path of a name: relative names hang from the current directory.
// Returns the failure's code, or nothing when the path fits.
std::optional<WORD> CompletePath(const char* name, char (&path)[OFS_MAXPATHNAME]) {
  path[0] = '\0';
  if (name == nullptr || *name == '\0') return kErrorFileNotFound;
  std::filesystem::path full(name);
  if (full.is_relative()) {
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    if (error) return CodeForDirectory(error.value());
    full = directory / full;
  }
  const std::string text = full.lexically_normal().native();
  // A path that does not fit cannot be named to the host either way; the
  // old system said the same of a path beyond its limit.
  if (text.size() >= OFS_MAXPATHNAME) return kErrorPathNotFound;
  std::memcpy(path, text.c_str(), text.size() + 1);
  return std::nullopt;
}

FileStatus StatusOf(const struct stat& host) {
  FileStatus status;
  status.kind = S_ISREG(host.st_mode)   ? FileStatus::kRegular
                : S_ISDIR(host.st_mode) ? FileStatus::kFolder
                                        : FileStatus::kOther;
  status.permissions = static_cast<UINT>(host.st_mode & 07777);
  status.owner = static_cast<UINT>(host.st_uid);
  status.group = static_cast<UINT>(host.st_gid);
  status.links = static_cast<UINT>(host.st_nlink);
  status.size = static_cast<uint64_t>(host.st_size);
  status.modifiedNs = static_cast<int64_t>(host.st_mtim.tv_sec) * 1000000000 + host.st_mtim.tv_nsec;
  status.device = static_cast<uint64_t>(host.st_dev);
  status.inode = static_cast<uint64_t>(host.st_ino);
  return status;
}

// Whatever is not a regular file: a folder, a device, a pipe, a socket.
bool IsNoFile(int fd) {
  FileStatus status;
  return operations->Fstat(fd, status) == 0 && status.kind != FileStatus::kRegular;
}

int OpenFlags(UINT mode) {
  const UINT access = mode & 3;
  int flags = O_CLOEXEC;
  if (access == OF_WRITE) {
    flags |= O_WRONLY;
  } else if (access == OF_READWRITE || (mode & OF_CREATE) != 0) {
    // A file created only to be read would be an empty one: creating
    // implies writing.
    flags |= O_RDWR;
  } else {
    flags |= O_RDONLY;
  }
  if ((mode & OF_CREATE) != 0) flags |= O_CREAT | O_TRUNC;
  // Should a named pipe or a terminal take the place of a file between the
  // look at the name and the open, the open must neither wait for a writer
  // nor make the terminal the process's own; the file opened is checked
  // again and refused.
  return flags | O_NONBLOCK | O_NOCTTY;
}

// A regular file's descriptor waits as any other, as callers expect.
void MakeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

int FileOperations::Open(const char* path, int flags, unsigned mode) {
  return ::open(path, flags, static_cast<mode_t>(mode));
}
long FileOperations::Read(int fd, void* buffer, std::size_t count) {
  return ::read(fd, buffer, count);
}
long FileOperations::Write(int fd, const void* buffer, std::size_t count) {
  return ::write(fd, buffer, count);
}
int FileOperations::Fsync(int fd) { return ::fsync(fd); }
int FileOperations::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOperations::Unlink(const char* path) { return ::unlink(path); }
int FileOperations::Close(int fd) { return ::close(fd); }
int FileOperations::Stat(const char* path, FileStatus& status) {
  struct stat host {};
  if (::stat(path, &host) != 0) return -1;
  status = StatusOf(host);
  return 0;
}
int FileOperations::Fstat(int fd, FileStatus& status) {
  struct stat host {};
  if (::fstat(fd, &host) != 0) return -1;
  status = StatusOf(host);
  return 0;
}
int FileOperations::Fchmod(int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); }
int FileOperations::Fchown(int fd, unsigned owner, unsigned group) {
  return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group));
}
int FileOperations::RealPath(const char* path, std::string& resolved) {
  char* full = ::realpath(path, nullptr);
  if (full == nullptr) return -1;
  resolved = full;
  std::free(full);
  return 0;
}
int FileOperations::Mkdir(const char* path, unsigned mode) { return ::mkdir(path, static_cast<mode_t>(mode)); }

FileOperations& CurrentFileOperations() { return *operations; }

FileOperations* SetFileOperations(FileOperations* replacement) {
  FileOperations* previous = operations;
  operations = replacement != nullptr ? replacement : &systemOperations;
  return previous;
}

WORD DosErrorFromErrno(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.code;
  }
  return kErrorGeneralFailure;
}

WORD GetLastFileError() { return lastFileError; }

KeepLastFileError::KeepLastFileError() : saved_(lastFileError) {}
KeepLastFileError::~KeepLastFileError() {
  if (!released_) lastFileError = saved_;
}

HFILE OpenFile(const char* name, OFSTRUCT* info, UINT mode) {
  OFSTRUCT scratch;
  OFSTRUCT& result = info != nullptr ? *info : scratch;
  result.nErrCode = 0;
  const auto failWith = [&result](WORD code) {
    result.nErrCode = code;
    return Fail(code);
  };

  if (const std::optional<WORD> code = CompletePath(name, result.szPathName)) {
    return failWith(*code);
  }
  if ((mode & 3) == 3) return failWith(kErrorInvalidAccess);
  if ((mode & OF_PARSE) != 0) return 0;

  const char* path = result.szPathName;
  // What is there and no file is not opened at all: opening a device can
  // have effects of its own. A name that cannot be looked at is left to the
  // open, which tells why.
  FileStatus status;
  if (operations->Stat(path, status) == 0 && status.kind != FileStatus::kRegular) {
    return failWith(kErrorAccessDenied);
  }
  int fd;
  do {
    fd = operations->Open(path, OpenFlags(mode), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failWith(CodeForPath(errno, path));

  if (IsNoFile(fd)) {
    operations->Close(fd);
    return failWith(kErrorAccessDenied);
  }
  if ((mode & OF_EXIST) != 0) {
    operations->Close(fd);
    return 0;
  }
  MakeBlocking(fd);
  return fd;
}

int32_t _lread(HFILE file, void* buffer, uint32_t count) {
  if (count > INT32_MAX) return Fail(kErrorInvalidFunction);
  auto* bytes = static_cast<char*>(buffer);
  uint32_t total = 0;
  // The host may deliver a regular file in pieces; only the end of the file
  // makes a read come back short.
  while (total < count) {
    const long got = operations->Read(file, bytes + total, count - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Fail(errno == EIO ? kErrorReadFault : DosErrorFromErrno(errno));
    }
    if (got == 0) break;
    total += static_cast<uint32_t>(got);
  }
  return static_cast<int32_t>(total);
}

int32_t _lwrite(HFILE file, const void* buffer, uint32_t count) {
  if (count > INT32_MAX) return Fail(kErrorInvalidFunction);
  long written;
  do {
    written = operations->Write(file, buffer, count);
  } while (written < 0 && errno == EINTR);
  if (written < 0) {
    const WORD code = errno == EIO ? kErrorWriteFault : DosErrorFromErrno(errno);
    // No room is not a broken handle: the caller sees it as a write that
    // stopped short, the way the old system reported a full disk.
    if (code != kErrorDiskFull) return Fail(code);
    written = 0;
  }
  // One write, no retry of the rest: on a regular file the host writes less
  // than asked only when the room has run out.
  if (static_cast<uint32_t>(written) < count) lastFileError = kErrorDiskFull;
  return static_cast<int32_t>(written);
}

HFILE _lclose(HFILE file) {
  // No retry after EINTR: the host has released the descriptor already.
  if (operations->Close(file) != 0) return Fail(DosErrorFromErrno(errno));
  return 0;
}

int32_t _llseek(HFILE file, int32_t offset, int origin) {
  int whence;
  switch (origin) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return Fail(kErrorInvalidFunction);
  }
  if (file < 0) return Fail(kErrorInvalidHandle);
  off_t position = lseek(file, offset, whence);
  if (position < 0) return Fail(DosErrorFromErrno(errno));
  if (position > INT32_MAX) return Fail(DosErrorFromErrno(EOVERFLOW));
  return static_cast<int32_t>(position);
}

BOOL FlushFile(HFILE file) {
  int result;
  do {
    result = operations->Fsync(file);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    Fail(errno == EIO ? kErrorWriteFault : DosErrorFromErrno(errno));
    return false;
  }
  return true;
}

BOOL RenameFile(const char* from, const char* to) {
  from = OrEmpty(from);
  to = OrEmpty(to);
  if (operations->Rename(from, to) == 0) return true;
  const int error = errno;
  if (error == ENOENT) {
    Fail(ParentIsDirectory(from) && ParentIsDirectory(to) ? kErrorFileNotFound
                                                          : kErrorPathNotFound);
  } else {
    Fail(DosErrorFromErrno(error));
  }
  return false;
}

BOOL RemoveFile(const char* path) {
  path = OrEmpty(path);
  if (operations->Unlink(path) == 0) return true;
  Fail(CodeForPath(errno, path));
  return false;
}

BOOL GetFileStatus(const char* path, FileStatus* status) {
  path = OrEmpty(path);
  FileStatus found;
  if (operations->Stat(path, found) != 0) {
    Fail(*path == '\0' ? kErrorFileNotFound : CodeForPath(errno, path));
    return false;
  }
  if (status != nullptr) *status = found;
  return true;
}

HFILE CreateNewFile(const char* path, UINT permissions) {
  path = OrEmpty(path);
  int fd;
  do {
    fd = operations->Open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions & 07777);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Fail(CodeForPath(errno, path));
  return fd;
}

BOOL SetFileMode(HFILE file, UINT permissions) {
  if (operations->Fchmod(file, permissions & 07777) == 0) return true;
  Fail(DosErrorFromErrno(errno));
  return false;
}

BOOL SetFileOwner(HFILE file, UINT owner, UINT group) {
  if (operations->Fchown(file, owner, group) == 0) return true;
  Fail(DosErrorFromErrno(errno));
  return false;
}

std::string ResolveLinks(const char* path) {
  path = OrEmpty(path);
  std::string resolved;
  if (operations->RealPath(path, resolved) != 0) {
    Fail(*path == '\0' ? kErrorFileNotFound : CodeForPath(errno, path));
    return {};
  }
  return resolved;
}

BOOL FlushFolder(const char* path) {
  path = OrEmpty(path);
  int fd;
  do {
    fd = operations->Open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(CodeForDirectory(errno));
    return false;
  }
  const BOOL flushed = FlushFile(fd);
  if (operations->Close(fd) != 0 && flushed) {
    Fail(DosErrorFromErrno(errno));
    return false;
  }
  return flushed;
}

BOOL CreateFolder(const char* path, UINT permissions) {
  const std::string full = OrEmpty(path);
  if (full.empty()) {
    Fail(kErrorPathNotFound);
    return false;
  }
  // Each folder on the way in turn, from the top; one that is there already
  // is passed, whoever made it.
  for (std::size_t end = full.find('/', 1);; end = full.find('/', end + 1)) {
    const std::string folder = full.substr(0, end);
    if (!folder.empty() && folder.back() != '/' &&
        operations->Mkdir(folder.c_str(), permissions & 07777) != 0 && errno != EEXIST) {
      Fail(CodeForDirectory(errno));
      return false;
    }
    if (end == std::string::npos) break;
  }
  FileStatus status;
  if (operations->Stat(full.c_str(), status) != 0) {
    Fail(CodeForDirectory(errno));
    return false;
  }
  if (status.kind != FileStatus::kFolder) {
    Fail(kErrorPathNotFound);
    return false;
  }
  return true;
}

std::string FindSuffixInOtherCase(const char* path, std::size_t suffixLength) {
  KeepLastFileError keep;  // looking is no failure of the caller's
  const std::string full = OrEmpty(path);
  const std::size_t slash = full.rfind('/');
  const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  if (name.empty() || suffixLength == 0 || suffixLength > name.size()) return {};
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : full.substr(0, slash);
  FileStatus status;
  if (operations->Stat(full.c_str(), status) == 0) return {};

  const std::size_t stem = name.size() - suffixLength;
  const std::string wanted = Utf8ToAnsi(std::string_view(name).substr(stem));
  const auto sameSuffix = [&wanted](std::string_view suffix) {
    return AnsiSameWithoutCase(Utf8ToAnsi(suffix), wanted);
  };
  std::string found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().native();
    if (entry.size() != name.size() || entry.compare(0, stem, name, 0, stem) != 0) continue;
    if (!sameSuffix(std::string_view(entry).substr(stem))) continue;
    if (found.empty() || entry < found) found = entry;
  }
  if (found.empty()) return {};
  return (slash == std::string::npos ? std::string() : full.substr(0, slash + 1)) + found;
}

std::string GetCurrentDir() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  if (error) {
    Fail(CodeForDirectory(error.value()));
    return {};
  }
  return directory.native();
}

UINT GetCurrentDir(char* buffer, UINT size) {
  const std::string directory = GetCurrentDir();
  if (directory.empty()) return 0;
  if (buffer == nullptr || directory.size() >= size) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return static_cast<UINT>(directory.size() + 1);
  }
  std::memcpy(buffer, directory.c_str(), directory.size() + 1);
  return static_cast<UINT>(directory.size());
}

BOOL SetCurrentDir(const char* path) {
  path = OrEmpty(path);
  if (chdir(path) == 0) return true;
  Fail(CodeForDirectory(errno));
  return false;
}

}  // namespace platform
