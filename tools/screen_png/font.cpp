// PSF 1: the magic 36 04, a mode byte (1: 512 glyphs, not 256; 2 or 4: a
// Unicode table follows) and the glyph's height; 8 pixels wide. The table
// gives each glyph its characters as 16-bit little-endian values, FFFE
// before sequences of combined characters, FFFF at the glyph's end.
// PSF 2: a header of eight 32-bit little-endian words (magic, version,
// header size, flags with 1 for the table, glyph count, bytes per glyph,
// height, width); its table is UTF-8 with FE and FF in those roles.
// A glyph's rows are whole bytes, the leftmost pixel in the top bit.
#include "tools/screen_png/font.h"

#include <array>
#include <utility>

namespace screen_png {
namespace {

uint32_t Word(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The characters that the font may lack, each with one it may have that
// looks the same: the console's arrows of the scroll bars.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kLookAlikes = {{
    {U'\u25C4', U'\u25C0'},  // ◄ as ◀
    {U'\u25BA', U'\u25B6'},  // ► as ▶
}};

}  // namespace

std::optional<Font> Font::Parse(const std::string& bytes, std::string* error) {
  Font font;
  std::size_t glyphs = 0;
  std::size_t at = 0;
  bool table = false;
  bool utf8 = false;
  if (bytes.size() >= 4 && bytes[0] == '\x36' && bytes[1] == '\x04') {
    const auto mode = static_cast<unsigned char>(bytes[2]);
    glyphs = (mode & 1) != 0 ? 512 : 256;
    table = (mode & 6) != 0;
    font.width_ = 8;
    font.height_ = static_cast<unsigned char>(bytes[3]);
    at = 4;
  } else if (bytes.size() >= 32 && Word(bytes, 0) == 0x864AB572u) {
    const uint32_t headerSize = Word(bytes, 8);
    table = (Word(bytes, 12) & 1) != 0;
    glyphs = Word(bytes, 16);
    const uint32_t glyphBytes = Word(bytes, 20);
    font.height_ = static_cast<int>(Word(bytes, 24));
    font.width_ = static_cast<int>(Word(bytes, 28));
    utf8 = true;
    at = headerSize;
    if (font.width_ < 1 || font.width_ > 64 || font.height_ < 1 || font.height_ > 64 ||
        glyphBytes != static_cast<uint32_t>((font.width_ + 7) / 8 * font.height_) || glyphs > 65536 ||
        headerSize < 32) {
      *error = "the PSF 2 header gives sizes no console font has";
      return std::nullopt;
    }
  } else {
    *error = "not a PSF font (a gzipped one must be unpacked first)";
    return std::nullopt;
  }
  if (font.height_ < 1) {
    *error = "the font's glyphs have no height";
    return std::nullopt;
  }
  font.rowBytes_ = (font.width_ + 7) / 8;
  font.glyphBytes_ = font.rowBytes_ * font.height_;
  const std::size_t glyphsSize = glyphs * static_cast<std::size_t>(font.glyphBytes_);
  if (at > bytes.size() || bytes.size() - at < glyphsSize) {
    *error = "the font ends before its glyphs do";
    return std::nullopt;
  }
  font.glyphs_ = bytes.substr(at, glyphsSize);
  at += glyphsSize;

  if (!table) {
    // Without a table a glyph's number is its character, as in Latin-1.
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) font.glyphOf_.emplace(static_cast<char32_t>(glyph), glyph);
    return font;
  }
  std::size_t glyph = 0;
  bool sequence = false;
  while (glyph < glyphs && at < bytes.size()) {
    char32_t ch = 0;
    bool end = false;
    bool startsSequence = false;
    if (!utf8) {
      if (at + 2 > bytes.size()) break;
      ch = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
      at += 2;
      end = ch == 0xFFFF;
      startsSequence = ch == 0xFFFE;
    } else {
      const auto first = static_cast<unsigned char>(bytes[at++]);
      end = first == 0xFF;
      startsSequence = first == 0xFE;
      if (!end && !startsSequence) {
        const int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
        ch = more == 3 ? first & 0x07 : more == 2 ? first & 0x0F : more == 1 ? first & 0x1F : first;
        for (int i = 0; i < more && at < bytes.size(); ++i) ch = ch << 6 | (static_cast<unsigned char>(bytes[at++]) & 0x3F);
      }
    }
    if (end) {
      ++glyph;
      sequence = false;
    } else if (startsSequence) {
      sequence = true;
    } else if (!sequence) {
      // The first glyph named for a character wins, as the console's.
      font.glyphOf_.emplace(ch, static_cast<int>(glyph));
    }
  }
  if (glyph < glyphs) {
    *error = "the font's Unicode table ends before its glyphs do";
    return std::nullopt;
  }
  return font;
}

int Font::GlyphOf(char32_t ch) const {
  if (auto found = glyphOf_.find(ch); found != glyphOf_.end()) return found->second;
  for (const auto& [lacking, like] : kLookAlikes) {
    if (ch != lacking) continue;
    if (auto found = glyphOf_.find(like); found != glyphOf_.end()) return found->second;
  }
  for (char32_t standIn : {U'\uFFFD', U'?'}) {
    if (auto found = glyphOf_.find(standIn); found != glyphOf_.end()) return found->second;
  }
  return -1;
}

bool Font::Pixel(char32_t ch, int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  if (ch == U' ') return false;
  const int glyph = GlyphOf(ch);
  if (glyph < 0) return false;
  const auto byte = static_cast<unsigned char>(
      glyphs_[static_cast<std::size_t>(glyph) * glyphBytes_ + static_cast<std::size_t>(y) * rowBytes_ + x / 8]);
  return (byte & (0x80 >> (x % 8))) != 0;
}

}  // namespace screen_png
