// The library's error report as the file dialog and ledger command tests
// hand it to the file dialogs' setup: each report is kept for the test to
// read, and the box is shown as the library shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "supportlib/sdrlib11.h"

namespace filedlg::testing_support {

struct ErrorReport {
  int16_t code;
  std::string argument;
  int16_t base;
  friend bool operator==(const ErrorReport&, const ErrorReport&) = default;
};

inline std::vector<ErrorReport>& Reports() {
  static std::vector<ErrorReport> reports;
  return reports;
}

inline void RecordError(platform::HINSTANCE instance, platform::HWND owner, const char* caption,
                        int16_t code, const char* argument, int16_t base) {
  Reports().push_back({code, argument != nullptr ? argument : "", base});
  UPRINTERROR(instance, owner, caption, code, argument, base);
}

}  // namespace filedlg::testing_support
