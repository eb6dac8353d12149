// The real fonts of a screen of pixels: the dialogs' font as DejaVu Sans,
// the system font as DejaVu Sans Bold and the fixed-pitch font as DejaVu
// Sans Mono, found through fontconfig and rasterised with FreeType.
//
// Everything is measured in the screen's own (logical) pixels at the sizes
// of a display of 96 dots an inch; at a scale above 1 the glyphs are
// rasterised from the same faces at that many times the size, and placed
// at that many times the logical advances, so that a text takes the same
// room at every scale.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look.h"
#include "platform/surface.h"

namespace platform::pixel {

// A glyph's coverage, 0 .. 255, in device pixels, placed from the pen's
// position on the line's top.
struct Glyph {
  int left = 0;  // from the pen
  int top = 0;   // from the top of the line
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
};

class PixelFonts {
 public:
  // False (with a reason) when a face cannot be found or read.
  bool Load(int scale, std::string* error);
  ~PixelFonts();
  PixelFonts() = default;
  PixelFonts(const PixelFonts&) = delete;
  PixelFonts& operator=(const PixelFonts&) = delete;

  int Scale() const { return scale_; }
  const FontMetrics& Metrics(TextFont font) const { return Face(font).metrics; }
  // The logical advance of a Windows-1252 character, and of a text.
  int Advance(TextFont font, unsigned char c) const { return Face(font).advance[c]; }
  int TextWidth(std::string_view ansi, TextFont font) const;
  // The glyph of a character at the device size.
  const Glyph& GlyphOf(TextFont font, unsigned char c) const { return Face(font).glyphs[c]; }
  // Where the face was read from.
  const std::string& FilePath(TextFont font) const { return Face(font).path; }

 private:
  struct FaceData {
    std::string path;
    FontMetrics metrics;
    std::array<int, 256> advance{};
    std::array<Glyph, 256> glyphs;
  };
  const FaceData& Face(TextFont font) const { return faces_[static_cast<std::size_t>(font)]; }

  int scale_ = 1;
  std::array<FaceData, 3> faces_;
};

// The file fontconfig gives for a family and style ("Book", "Bold"); empty
// when it knows of no font at all.
std::string FindFontFile(const std::string& family, const std::string& style);

}  // namespace platform::pixel
