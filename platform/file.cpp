// File services over POSIX descriptors, with the host's errno values turned
// into the extended error codes that the program's texts are numbered by.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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
  // A test for existence must not hang on a named pipe without a writer;
  // the descriptor is closed at once, so its mode matters to nothing else.
  if ((mode & OF_EXIST) != 0) flags |= O_NONBLOCK;
  return flags;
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
KeepLastFileError::~KeepLastFileError() { lastFileError = saved_; }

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
  int fd;
  do {
    fd = operations->Open(path, OpenFlags(mode), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failWith(CodeForPath(errno, path));

  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    operations->Close(fd);
    return failWith(kErrorAccessDenied);
  }
  if ((mode & OF_EXIST) != 0) {
    operations->Close(fd);
    return 0;
  }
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
