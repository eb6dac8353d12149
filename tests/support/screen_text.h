// The screen as text, the way the tests compare it and the way tmux's
// capture-pane shows it: one line per row, UTF-8, trailing blanks dropped.
#pragma once

#include <string>
#include <vector>

#include "platform/headless.h"

namespace test_support {

inline std::string ScreenText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::string line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line;
    text += '\n';
  }
  return text;
}

inline std::string ScreenText(const platform::HeadlessDriver& driver) { return ScreenText(driver.ScreenLines()); }

}  // namespace test_support
