// Host file calls that fail on purpose: the chosen call of one operation
// fails with a chosen errno, or a write falls short, while every other call
// is the system's. Install with platform::ScopedFileOperations.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/file.h"

namespace kernel_test {

class FaultyFileOperations : public platform::FileOperations {
 public:
  enum Operation {
    kOpen,
    kRead,
    kWrite,
    kFsync,
    kRename,
    kUnlink,
    kClose,
    kStat,
    kFstat,
    kFchmod,
    kFchown,
    kRealPath,
    kMkdir,
    kOperationCount
  };

  // A write whose fault is kShortWrite writes half of what it was asked.
  static constexpr int kShortWrite = 0;

  // Makes the nth call (from 1) of the operation fail with the error; 0 as
  // nth makes every call of it fail.
  FaultyFileOperations& Fail(Operation operation, int nth, int error) {
    faults_[operation] = {nth, error};
    return *this;
  }

  int Calls(Operation operation) const { return calls_[operation]; }

  // Makes the nth (from 1) of all the calls fail with the error, whichever
  // operation it is, or with only given the nth call of that operation.
  // A fault set by Fail comes first.
  FaultyFileOperations& FailNth(int nth, int error, Operation only = kOperationCount) {
    nthOfAll_ = nth;
    errorOfAll_ = error;
    only_ = only;
    return *this;
  }
  // The calls that FailNth counted so far: fewer than its nth means that
  // the fault was never met.
  int Counted() const { return counted_; }
  // The operation that the FailNth fault failed; kOperationCount while none.
  Operation Met() const { return met_; }

  int Open(const char* path, int flags, unsigned mode) override {
    if (const int* error = Hit(kOpen)) return Refuse(*error);
    return FileOperations::Open(path, flags, mode);
  }
  long Read(int fd, void* buffer, std::size_t count) override {
    if (const int* error = Hit(kRead)) return Refuse(*error);
    return FileOperations::Read(fd, buffer, count);
  }
  long Write(int fd, const void* buffer, std::size_t count) override {
    if (const int* error = Hit(kWrite)) {
      if (*error == kShortWrite) return FileOperations::Write(fd, buffer, count / 2);
      return Refuse(*error);
    }
    return FileOperations::Write(fd, buffer, count);
  }
  int Fsync(int fd) override {
    if (const int* error = Hit(kFsync)) return Refuse(*error);
    return FileOperations::Fsync(fd);
  }
  int Rename(const char* from, const char* to) override {
    if (const int* error = Hit(kRename)) return Refuse(*error);
    return FileOperations::Rename(from, to);
  }
  int Unlink(const char* path) override {
    if (const int* error = Hit(kUnlink)) return Refuse(*error);
    return FileOperations::Unlink(path);
  }
  int Stat(const char* path, platform::FileStatus& status) override {
    if (const int* error = Hit(kStat)) return Refuse(*error);
    return FileOperations::Stat(path, status);
  }
  int Fstat(int fd, platform::FileStatus& status) override {
    if (const int* error = Hit(kFstat)) return Refuse(*error);
    return FileOperations::Fstat(fd, status);
  }
  int Fchmod(int fd, unsigned mode) override {
    if (const int* error = Hit(kFchmod)) return Refuse(*error);
    return FileOperations::Fchmod(fd, mode);
  }
  int Fchown(int fd, unsigned owner, unsigned group) override {
    if (const int* error = Hit(kFchown)) return Refuse(*error);
    return FileOperations::Fchown(fd, owner, group);
  }
  int RealPath(const char* path, std::string& resolved) override {
    if (const int* error = Hit(kRealPath)) return Refuse(*error);
    return FileOperations::RealPath(path, resolved);
  }
  int Mkdir(const char* path, unsigned mode) override {
    if (const int* error = Hit(kMkdir)) return Refuse(*error);
    return FileOperations::Mkdir(path, mode);
  }
  // A failing close still releases the descriptor, as the host's does.
  int Close(int fd) override {
    const int* error = Hit(kClose);
    const int result = FileOperations::Close(fd);
    return error != nullptr ? Refuse(*error) : result;
  }

 private:
  struct Fault {
    int nth = -1;  // -1: never
    int error = 0;
  };

  const int* Hit(Operation operation) {
    const int call = ++calls_[operation];
    const Fault& fault = faults_[operation];
    if (fault.nth == 0 || fault.nth == call) return &fault.error;
    if (nthOfAll_ > 0 && (only_ == kOperationCount || only_ == operation) && ++counted_ == nthOfAll_) {
      met_ = operation;
      return &errorOfAll_;
    }
    return nullptr;
  }
  static int Refuse(int error) {
    errno = error;
    return -1;
  }

  Fault faults_[kOperationCount];
  int calls_[kOperationCount] = {};
  int nthOfAll_ = 0;
  int errorOfAll_ = 0;
  Operation only_ = kOperationCount;
  int counted_ = 0;
  Operation met_ = kOperationCount;
};

// One run of an operation under each single fault in turn: the 1st, 2nd,
// ... file call failing with EIO, then the 1st, 2nd, ... write falling
// short, then failing with ENOSPC (a full disk). Each series ends with the
// first run that met no fault, so every call that the operation makes has
// failed once. attempt installs the faults it is given where the operation
// runs and checks the outcome; what names the fault, for its messages.
// Returns the runs made.
template <typename Attempt>
int ForEachSingleFault(Attempt attempt) {
  struct Series {
    const char* what;
    int error;
    FaultyFileOperations::Operation only;
  };
  const Series series[] = {{"call fails with EIO", EIO, FaultyFileOperations::kOperationCount},
                           {"write falls short", FaultyFileOperations::kShortWrite, FaultyFileOperations::kWrite},
                           {"write fails with ENOSPC", ENOSPC, FaultyFileOperations::kWrite}};
  int runs = 0;
  for (const Series& s : series) {
    for (int nth = 1;; ++nth) {
      FaultyFileOperations faults;
      faults.FailNth(nth, s.error, s.only);
      attempt(faults, "the " + std::to_string(nth) + ". " + s.what);
      ++runs;
      if (faults.Counted() < nth) break;
    }
  }
  return runs;
}

}  // namespace kernel_test
