// A fresh folder for a test, a fuzz run or a benchmark under the system's
// temporary folder ($TMPDIR, else /tmp), removed with everything in it when
// it goes out of scope.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

class TemporaryFolder {
 public:
  // prefix names the folder, so that one left by a crashed run tells whose
  // it was. The path is the real one, without links, so that it compares
  // equal to what the system reports for files inside it.
  explicit TemporaryFolder(std::string_view prefix = "saldora-test") {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
      why_ = "no temporary folder: " + error.message();
      return;
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      why_ = "cannot make a folder in " + base.string();
      return;
    }
    path_ = std::filesystem::canonical(pattern, error);
    if (error) path_ = pattern;
  }
  ~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // False, and why() tells why, when the folder could not be made; path()
  // is empty then.
  bool ok() const { return !path_.empty(); }
  const std::string& why() const { return why_; }

  const std::filesystem::path& path() const { return path_; }
  std::string PathOf(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::string why_;
};

}  // namespace test_support
