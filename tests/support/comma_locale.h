// A locale whose decimal sign is a comma: fi_FI.UTF-8, the locale of the
// program's own users. Where the system has none, it is built with
// localedef into a temporary folder for the test process and found through
// LOCPATH. Tests set it to show that numbers never follow the C library's
// locale.
#pragma once

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/temporary_folder.h"

// The C library of Debian 12 does not free the search path it builds from
// LOCPATH when it loads a locale; the leak checker would fail every test
// that loads the comma locale for a leak that is not the program's. Weak,
// so that each test source may include this header.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
  return "leak:__argz_add_sep\n";
}
extern "C" __attribute__((weak, used)) const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace test_support {

inline constexpr char kCommaLocale[] = "fi_FI.UTF-8";

// Whether the C library can load name now, and it writes decimals with a
// comma.
inline bool HasCommaLocale(const char* name) {
  const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  const std::string radix = nl_langinfo_l(RADIXCHAR, locale);
  freelocale(locale);
  return radix == ",";
}

// Makes kCommaLocale loadable for the rest of the process; empty on
// success, else why it could not be had.
inline std::string PrepareCommaLocale() {
  static const std::string why = [] {
    if (HasCommaLocale(kCommaLocale)) return std::string();
    // Kept until the process ends: setlocale reads the files when asked.
    static std::unique_ptr<TemporaryFolder> folder;
    folder = std::make_unique<TemporaryFolder>("saldora-locale");
    if (!folder->ok()) return folder->why();
    const std::string command = "localedef -i fi_FI -f UTF-8 '" + folder->PathOf(kCommaLocale) +
                                "' > /dev/null 2>&1";
    // localedef answers 1 for warnings about the source; the test below
    // tells whether the locale came out.
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
      return std::string("localedef could not build fi_FI.UTF-8 (Debian's locales package gives it)");
    }
    setenv("LOCPATH", folder->path().c_str(), 1);
    if (!HasCommaLocale(kCommaLocale)) return std::string("the built fi_FI.UTF-8 does not load");
    return std::string();
  }();
  return why;
}

// While it lives, every category of the C library's locale is the comma
// locale (for this thread, which is the program's one); then the global "C"
// again. A test that gets no active scope skips with why().
class CommaLocaleScope {
 public:
  CommaLocaleScope() {
    why_ = PrepareCommaLocale();
    if (!why_.empty()) return;
    locale_ = newlocale(LC_ALL_MASK, kCommaLocale, static_cast<locale_t>(0));
    if (locale_ == static_cast<locale_t>(0)) {
      why_ = "newlocale refused it";
      return;
    }
    uselocale(locale_);
  }
  ~CommaLocaleScope() {
    if (locale_ == static_cast<locale_t>(0)) return;
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(locale_);
  }
  CommaLocaleScope(const CommaLocaleScope&) = delete;
  CommaLocaleScope& operator=(const CommaLocaleScope&) = delete;

  bool active() const { return why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  std::string why_;
  locale_t locale_ = static_cast<locale_t>(0);
};

}  // namespace test_support

