// Host file calls that change nothing outside one folder: for runs of the
// whole program on input nobody chose (the monkey test, the fuzzers),
// whose file dialogs move through the whole file system and whose save
// dialog would otherwise make files wherever random names led. Reading is
// left alone. Install with platform::ScopedFileOperations.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/file.h"

namespace test_support {

class SandboxFileOperations : public platform::FileOperations {
 public:
  explicit SandboxFileOperations(std::filesystem::path root) : root_(std::move(root)) {}

  int Open(const char* path, int flags, unsigned mode) override {
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 && !Inside(path)) return Refuse();
    return FileOperations::Open(path, flags, mode);
  }
  int Rename(const char* from, const char* to) override {
    if (!Inside(from) || !Inside(to)) return Refuse();
    return FileOperations::Rename(from, to);
  }
  int Unlink(const char* path) override {
    if (!Inside(path)) return Refuse();
    return FileOperations::Unlink(path);
  }
  int Mkdir(const char* path, unsigned mode) override {
    if (!Inside(path)) return Refuse();
    return FileOperations::Mkdir(path, mode);
  }

 private:
  // By the names alone: the run's folder holds no links that lead out.
  bool Inside(const char* path) const {
    const std::filesystem::path full = std::filesystem::absolute(path).lexically_normal();
    const auto ends = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    return ends.first == root_.end();
  }
  static int Refuse() {
    errno = EACCES;
    return -1;
  }

  std::filesystem::path root_;
};

}  // namespace test_support
