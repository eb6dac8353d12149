// File services of the kernel layer. A file handle is a file descriptor of the
// host; positions and lengths are 32-bit, as the old interface has them.
// Every failing call records a disk-operating-system extended error code
// (GetLastFileError), which is what the program's error texts are chosen by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// Origins of _llseek.
inline constexpr int FILE_BEGIN = 0;
inline constexpr int FILE_CURRENT = 1;
inline constexpr int FILE_END = 2;

// Modes of OpenFile: one access in the low bits, combined with the actions.
inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_PARSE = 0x0010;   // complete the name only; touch no file
inline constexpr UINT OF_CREATE = 0x0020;  // create, or truncate an existing file
inline constexpr UINT OF_EXIST = 0x0040;   // open and close again: does it exist?

// Room for a full path and its NUL; a longer path fails to open.
inline constexpr std::size_t OFS_MAXPATHNAME = 256;

// What OpenFile reports besides the handle.
struct OFSTRUCT {
  // The code of a failure; read it only after one, as 0 is a code too.
  WORD nErrCode = 0;
  char szPathName[OFS_MAXPATHNAME] = {};  // full path, host encoding
};

// The extended error codes that file calls report; the program shows a text
// for each of these. Codes are the old system's, so numbering has gaps.
inline constexpr WORD kErrorDiskFull = 0;  // also: a write that stopped short
inline constexpr WORD kErrorInvalidFunction = 1;
inline constexpr WORD kErrorFileNotFound = 2;
inline constexpr WORD kErrorPathNotFound = 3;
inline constexpr WORD kErrorTooManyOpenFiles = 4;
inline constexpr WORD kErrorAccessDenied = 5;
inline constexpr WORD kErrorInvalidHandle = 6;
inline constexpr WORD kErrorNotEnoughMemory = 8;
inline constexpr WORD kErrorInvalidAccess = 12;
inline constexpr WORD kErrorNotSameDevice = 17;
inline constexpr WORD kErrorWriteProtected = 19;
inline constexpr WORD kErrorUnknownUnit = 20;
inline constexpr WORD kErrorNotReady = 21;
inline constexpr WORD kErrorSeek = 25;
inline constexpr WORD kErrorUnknownMedia = 26;
inline constexpr WORD kErrorWriteFault = 29;
inline constexpr WORD kErrorReadFault = 30;
inline constexpr WORD kErrorGeneralFailure = 31;
inline constexpr WORD kErrorSharingViolation = 32;
inline constexpr WORD kErrorLockViolation = 33;
inline constexpr WORD kErrorDiskChanged = 34;
inline constexpr WORD kErrorFileExists = 80;

// The code that stands for a host errno value. The table is in file.cpp.
WORD DosErrorFromErrno(int error);

// The code of the most recent file call that failed. A successful call leaves
// it as it was, as the old system's extended error did.
WORD GetLastFileError();

// Keeps the last file error as it was over a scope: for services whose own
// file failures are no failure to their caller (a missing settings file reads
// as its defaults) and must not hide the failure the program last met.
class KeepLastFileError {
 public:
  KeepLastFileError();
  ~KeepLastFileError();
  KeepLastFileError(const KeepLastFileError&) = delete;
  KeepLastFileError& operator=(const KeepLastFileError&) = delete;

  // Lets the code of the scope stand after all: the scope failed, and its
  // last failure is the one to tell.
  void Release() { released_ = true; }

 private:
  WORD saved_;
  bool released_ = false;
};

// Opens, creates, tests or only names a file, as the mode says. The name is
// completed against the current directory into info->szPathName, with "."
// and ".." and repeated "/" resolved by the text alone; the completed path is
// what gets opened. Returns the handle; with OF_EXIST or OF_PARSE, which
// leave no file open, 0 for success. HFILE_ERROR on failure, with the code in
// info->nErrCode (info may be null when the caller does not want it).
// Only regular files are files here: a folder, a device or a named pipe
// fails with access denied in every mode, at once, without being read or
// waited on.
HFILE OpenFile(const char* name, OFSTRUCT* info, UINT mode);

// Reads up to count bytes; fewer only at the end of the file. Returns the
// number read, or HFILE_ERROR.
int32_t _lread(HFILE file, void* buffer, uint32_t count);

// Writes count bytes in one host write. Returns count, or fewer when the
// write stopped short (a full disk or quota: the code is then
// kErrorDiskFull), or HFILE_ERROR when it failed outright.
int32_t _lwrite(HFILE file, const void* buffer, uint32_t count);

// Closes the handle; 0, or HFILE_ERROR.
HFILE _lclose(HFILE file);

// Moves the file position and returns the new one, or HFILE_ERROR when the
// handle cannot be sought or the position does not fit in 32 bits.
int32_t _llseek(HFILE file, int32_t offset, int origin);

// What a safe save needs besides the classic calls: push the written data to
// the disk, put a file in another's place in one step (an existing target is
// replaced), remove a file. TRUE on success; on failure FALSE and the code.
BOOL FlushFile(HFILE file);
BOOL RenameFile(const char* from, const char* to);
BOOL RemoveFile(const char* path);

// What the file services tell of a file, in the host's terms.
struct FileStatus {
  enum Kind { kRegular, kFolder, kOther };  // kOther: a device, a pipe, a socket
  Kind kind = kOther;
  UINT permissions = 0;  // the low twelve bits of the mode
  UINT owner = 0;        // the host's user and group ids
  UINT group = 0;
  UINT links = 0;        // how many names the file has
  // What tells that another program has changed or replaced the file: its
  // size, its last modification (nanoseconds since 1970) and which file of
  // which device it is.
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
};

// The status of the file a path names, links followed. A path that names
// nothing fails with file not found (or path not found, as OpenFile tells
// them apart).
BOOL GetFileStatus(const char* path, FileStatus* status);

// Creates a new, empty file for writing, and only a new one: when the name
// is taken, by any kind of file or by a link (which is never followed), it
// fails with kErrorFileExists and touches nothing. The permissions are
// those of a new file, less the process's umask. The name is used as it
// stands, not completed.
HFILE CreateNewFile(const char* path, UINT permissions);

// Give an open file other permission bits, or another owner and group.
BOOL SetFileMode(HFILE file, UINT permissions);
BOOL SetFileOwner(HFILE file, UINT owner, UINT group);

// The path with every link in it followed and "." and ".." resolved; the
// file must exist. Empty on failure, with the code recorded.
std::string ResolveLinks(const char* path);

// Pushes a folder's entries to the disk, so that a file made or renamed in
// it stays made after a crash.
BOOL FlushFolder(const char* path);

// Makes the folder and any missing folders above it, each new one with the
// permissions given (less the umask). TRUE when the folder exists afterwards.
BOOL CreateFolder(const char* path, UINT permissions);

// The full path of an existing entry beside path whose name is path's own
// name but for the letter case of its last suffixLength bytes (such as an
// extension), compared as the program's texts are (Windows-1252). Of several,
// the first in byte order. Empty when there is none, or when path itself
// exists.
std::string FindSuffixInOtherCase(const char* path, std::size_t suffixLength);

// The current directory of the process, against which relative names are
// completed. GetCurrentDir copies it with its NUL and returns its length; when
// the buffer is too small it leaves the buffer empty (when it has room at all)
// and returns the size needed, NUL included; 0 on failure.
UINT GetCurrentDir(char* buffer, UINT size);
std::string GetCurrentDir();  // empty on failure
BOOL SetCurrentDir(const char* path);

// The host calls behind the file services. The default implementation is
// the system's; a test derives from it, overrides the calls it wants to fail
// or fall short, and installs its object for the duration of the test. Each
// call returns what the system call would, with errno set on failure.
class FileOperations {
 public:
  virtual ~FileOperations() = default;
  virtual int Open(const char* path, int flags, unsigned mode);
  virtual long Read(int fd, void* buffer, std::size_t count);
  virtual long Write(int fd, const void* buffer, std::size_t count);
  virtual int Fsync(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
  virtual int Close(int fd);
  virtual int Stat(const char* path, FileStatus& status);  // links followed
  virtual int Fstat(int fd, FileStatus& status);
  virtual int Fchmod(int fd, unsigned mode);
  virtual int Fchown(int fd, unsigned owner, unsigned group);
  virtual int RealPath(const char* path, std::string& resolved);
  virtual int Mkdir(const char* path, unsigned mode);
};

// The operations in force: the system's unless a test installed others.
FileOperations& CurrentFileOperations();

// Installs operations for tests; null puts the system's back. Returns the
// ones that were in force. The object must outlive its installation.
FileOperations* SetFileOperations(FileOperations* operations);

// Installs operations for one scope and puts the previous ones back.
class ScopedFileOperations {
 public:
  explicit ScopedFileOperations(FileOperations& operations)
      : previous_(SetFileOperations(&operations)) {}
  ~ScopedFileOperations() { SetFileOperations(previous_); }
  ScopedFileOperations(const ScopedFileOperations&) = delete;
  ScopedFileOperations& operator=(const ScopedFileOperations&) = delete;

 private:
  FileOperations* previous_;
};

}  // namespace platform
