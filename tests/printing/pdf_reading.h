// Reading a PDF back as a person would see it: its text through poppler's
// pdftotext, a page's picture through pdftoppm, and the coloured runs of a
// line of that picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace print_test {

inline bool HasTool(const std::string& tool) {
  return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs of blanks as one, none at either end: pdftotext's layout places
// the words of a line, not every blank between them.
inline std::string Squeezed(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  std::string out;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The text of each page (UTF-8), a squeezed line per text line, empty
// lines dropped.
inline std::vector<std::vector<std::string>> PdfPages(const std::vector<uint8_t>& pdf) {
  test_support::TemporaryFolder folder("saldora-pdf");
  const std::string in = folder.PathOf("in.pdf");
  const std::string out = folder.PathOf("out.txt");
  WriteBytes(in, pdf);
  std::vector<std::vector<std::string>> pages;
  if (std::system(("pdftotext -layout -enc UTF-8 '" + in + "' '" + out + "'").c_str()) != 0) return pages;
  std::istringstream text(ReadText(out));
  std::string page;
  while (std::getline(text, page, '\f')) {
    std::istringstream lines(page);
    std::vector<std::string> kept;
    for (std::string line; std::getline(lines, line);) {
      if (!Squeezed(line).empty()) kept.push_back(Squeezed(line));
    }
    if (!kept.empty()) pages.push_back(kept);
  }
  return pages;
}

// A page's picture at 72 pixels an inch, so that a pixel is a point.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

inline Picture PagePicture(const std::vector<uint8_t>& pdf, int page) {
  test_support::TemporaryFolder folder("saldora-ppm");
  const std::string in = folder.PathOf("in.pdf");
  WriteBytes(in, pdf);
  Picture picture;
  const std::string out = folder.PathOf("page");
  const std::string n = std::to_string(page);
  if (std::system(("pdftoppm -r 72 -singlefile -f " + n + " -l " + n + " '" + in + "' '" + out + "'").c_str()) != 0) {
    return picture;
  }
  std::ifstream ppm(out + ".ppm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  ppm >> magic >> picture.width >> picture.height >> maximum;
  ppm.get();
  if (magic != "P6" || maximum != 255) return Picture{};
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  ppm.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
  return picture;
}

enum class Hue { kOther, kGreen, kRed };

inline Hue HueOf(const uint8_t* pixel) {
  if (pixel[0] < 60 && pixel[1] > 200 && pixel[2] < 60) return Hue::kGreen;
  if (pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60) return Hue::kRed;
  return Hue::kOther;
}

struct ColourRun {
  Hue hue;
  int first;  // x of its first pixel
  int end;    // x past its last
};

// The green and red runs of pixel line y, left to right.
inline std::vector<ColourRun> ColouredRuns(const Picture& picture, int y) {
  std::vector<ColourRun> runs;
  for (int x = 0; x < picture.width; ++x) {
    const Hue hue = HueOf(picture.At(x, y));
    if (hue == Hue::kOther) continue;
    if (!runs.empty() && runs.back().hue == hue && runs.back().end == x) {
      runs.back().end = x + 1;
    } else {
      runs.push_back({hue, x, x + 1});
    }
  }
  return runs;
}

}  // namespace print_test
