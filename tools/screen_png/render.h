// A captured terminal screen drawn as a picture: each cell a glyph of the
// console font in its colours, as a terminal of that font shows it.
#pragma once

#include <string>
#include <vector>

#include "tools/screen_png/capture.h"
#include "tools/screen_png/font.h"

namespace screen_png {

// The terminal's own colours, for cells that name none.
struct Look {
  screen_capture::Rgb foreground = {192, 192, 192};
  screen_capture::Rgb background = {0, 0, 0};
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<screen_capture::Rgb> pixels;  // row by row
  screen_capture::Rgb At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// The screen's cells at font.Width() x font.Height() pixels each; rows
// shorter than the longest are filled with the background.
Picture Draw(const std::vector<screen_capture::Row>& rows, const Font& font, const Look& look);

// The picture as a PNG file of a palette, or "" with why in *error (no
// pixel at all, or more than 256 colours).
std::string EncodePng(const Picture& picture, std::string* error);

}  // namespace screen_png
