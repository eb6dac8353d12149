// Bitmap fonts of the Linux console (PSF, versions 1 and 2, with their
// Unicode tables), the glyphs of the screenshots: one glyph a cell, as the
// terminal draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace screen_png {

class Font {
 public:
  // The font in bytes (not gzipped), or nothing with why in *error.
  static std::optional<Font> Parse(const std::string& bytes, std::string* error);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whether the glyph of ch sets the pixel x, y of its cell. A character
  // the font lacks is drawn as a look-alike, else as U+FFFD or '?', else
  // left blank.
  bool Pixel(char32_t ch, int x, int y) const;
  bool Has(char32_t ch) const { return glyphOf_.contains(ch); }

 private:
  int GlyphOf(char32_t ch) const;

  int width_ = 0;
  int height_ = 0;
  int rowBytes_ = 0;
  int glyphBytes_ = 0;
  std::string glyphs_;
  std::unordered_map<char32_t, int> glyphOf_;
};

}  // namespace screen_png
