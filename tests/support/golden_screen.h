// Golden screens: a screen as text compared with a file kept in the source
// tree. With SALDORA_UPDATE_SCREENS=1 in the environment the file is
// written instead, for when a change of the look or of a view is meant;
// the difference then shows in the version control's diff.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

inline bool UpdatingScreens() {
  const char* update = std::getenv("SALDORA_UPDATE_SCREENS");
  return update != nullptr && std::string(update) == "1";
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  // Blank rows at the bottom do not count, as capture-pane drops them.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The rows that differ, numbered from 1, with both texts.
inline std::string Difference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = SplitLines(expected);
  const std::vector<std::string> got = SplitLines(actual);
  std::string report;
  for (std::size_t row = 0; row < std::max(want.size(), got.size()); ++row) {
    const std::string a = row < want.size() ? want[row] : "";
    const std::string b = row < got.size() ? got[row] : "";
    if (a == b) continue;
    report += "row " + std::to_string(row + 1) + "\n  expected |" + a + "|\n  actual   |" + b + "|\n";
  }
  return report;
}

// Compares screen (ScreenText's form) with file, or writes the file.
inline void ExpectGoldenScreen(const std::filesystem::path& file, const std::string& screen) {
  if (UpdatingScreens()) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << screen;
    EXPECT_TRUE(out.good()) << "cannot write " << file;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden screen " << file << " (SALDORA_UPDATE_SCREENS=1 writes it); the screen:\n"
                  << screen;
    return;
  }
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (SplitLines(expected) != SplitLines(screen)) {
    ADD_FAILURE() << "the screen differs from " << file.filename() << " (SALDORA_UPDATE_SCREENS=1 rewrites it):\n"
                  << Difference(expected, screen) << "the whole screen:\n"
                  << screen;
  }
}

}  // namespace test_support
