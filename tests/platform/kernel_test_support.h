// Helpers of the kernel-service tests: a temporary folder that is removed with
// everything in it, whole-file reads and writes, and guards that put the
// current directory and environment variables back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace kernel_test {

// A fresh folder under the system's temporary folder, as a text; its path
// is the real one (no links), so that it compares equal to what the host
// reports.
class TempFolder {
 public:
  TempFolder() : path_(folder_.path().string()) {
    if (!folder_.ok()) ADD_FAILURE() << folder_.why();
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  test_support::TemporaryFolder folder_{"saldora-kernel"};
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The file's bytes, or nothing when it does not exist.
inline std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, sorted, one per line: to see stray temporary files.
inline std::string Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::ostringstream out;
  for (const std::string& name : names) out << name << '\n';
  return out.str();
}

// A destination of a given size between guard bytes, so that a write past
// the size shows. It starts out filled, not zeroed, so that a missing
// terminator shows too.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::size_t size) : size_(size), bytes_(size + 2 * kMargin, kGuard) {
    std::fill_n(data(), size, kFill);
  }
  char* data() { return bytes_.data() + kMargin; }
  int size() const { return static_cast<int>(size_); }
  bool GuardsIntact() const {
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      const bool inside = i >= kMargin && i < kMargin + size_;
      if (!inside && bytes_[i] != kGuard) return false;
    }
    return true;
  }

 private:
  static constexpr char kGuard = '#';
  static constexpr char kFill = 'x';
  static constexpr std::size_t kMargin = 8;
  std::size_t size_;
  std::string bytes_;
};

class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard() : saved_(std::filesystem::current_path()) {}
  ~CurrentDirectoryGuard() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  std::filesystem::path saved_;
};

// Sets or clears a variable for one scope.
class EnvironmentGuard {
 public:
  EnvironmentGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentGuard() {
    if (saved_) {
      setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace kernel_test
