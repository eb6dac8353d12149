// Finding the faces, measuring them and rasterising their glyphs once.
#include "platform/pixel/pixel_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "platform/charset.h"

namespace platform::pixel {
namespace {

// The faces, and their sizes in pixels of a display of 96 dots an inch:
// the 8-point dialog font is 11 pixels, and the system and fixed fonts are
// as high as the 16-pixel rows of the screens of cells.
struct FaceChoice {
  const char* family;
  const char* style;
  int pixels;
};
constexpr std::array<FaceChoice, 3> kChoices{{
    {"DejaVu Sans", "Bold", 12},       // TextFont::kSystem
    {"DejaVu Sans Mono", "Book", 13},  // TextFont::kFixed
    {"DejaVu Sans", "Book", 11},       // TextFont::kDialog
}};

struct Library {
  FT_Library library = nullptr;
  ~Library() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

struct OpenFace {
  FT_Face face = nullptr;
  ~OpenFace() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

// At the size of the screens of the time, glyphs are drawn as they were
// then, whole pixels on or off, by the fonts' own hinting; larger, they
// are smoothed.
constexpr FT_Int32 kSharpGlyph = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
constexpr FT_Int32 kSmoothGlyph = FT_LOAD_RENDER;

int Pixels26(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

bool Open(FT_Library library, const std::string& path, int pixels, OpenFace& face, std::string* error) {
  if (FT_New_Face(library, path.c_str(), 0, &face.face) != 0 ||
      FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixels)) != 0) {
    if (error != nullptr) *error = "cannot read the font " + path;
    return false;
  }
  return true;
}

// The glyph index of a Windows-1252 character; the replacement character,
// then the face's missing glyph, for one it lacks.
FT_UInt GlyphIndex(FT_Face face, unsigned char c) {
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(AnsiToUnicode(c)));
  return index != 0 ? index : FT_Get_Char_Index(face, 0xFFFD);
}

}  // namespace

std::string FindFontFile(const std::string& family, const std::string& style) {
  // A configuration of its own, given back at once, rather than
  // fontconfig's process-wide one that lives until the process ends.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return "";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  std::string path;
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    // fontconfig answers with its nearest font whatever is asked: only the
    // family itself will do, or the metrics would be another font's.
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        family == reinterpret_cast<const char*>(found) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcConfigDestroy(config);
  return path;
}

PixelFonts::~PixelFonts() = default;

bool PixelFonts::Load(int scale, std::string* error) {
  scale_ = std::max(scale, 1);
  Library library;
  if (FT_Init_FreeType(&library.library) != 0) {
    if (error != nullptr) *error = "cannot start FreeType";
    return false;
  }
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    const FaceChoice& choice = kChoices[i];
    FaceData& data = faces_[i];
    data.path = FindFontFile(choice.family, choice.style);
    if (data.path.empty()) {
      if (error != nullptr) {
        *error = std::string("the font ") + choice.family + " " + choice.style +
                 " is not installed (Debian: fonts-dejavu-core)";
      }
      return false;
    }
    OpenFace logical;
    OpenFace device;
    if (!Open(library.library, data.path, choice.pixels, logical, error) ||
        !Open(library.library, data.path, choice.pixels * scale_, device, error)) {
      return false;
    }
    const FT_Size_Metrics& size = logical.face->size->metrics;
    FontMetrics& m = data.metrics;
    m.ascent = Pixels26(size.ascender);
    m.descent = Pixels26(-size.descender);
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - choice.pixels);
    m.externalLeading = std::max(0, Pixels26(size.height) - m.height);
    m.weight = std::strcmp(choice.style, "Bold") == 0 ? 700 : 400;
    m.fixedPitch = FT_IS_FIXED_WIDTH(logical.face) != 0;
    for (int c = 32; c < 256; ++c) {
      const auto ch = static_cast<unsigned char>(c);
      if (FT_Load_Glyph(logical.face, GlyphIndex(logical.face, ch), FT_LOAD_DEFAULT) == 0) {
        data.advance[ch] = Pixels26(logical.face->glyph->advance.x);
      }
      if (FT_Load_Glyph(device.face, GlyphIndex(device.face, ch), scale_ == 1 ? kSharpGlyph : kSmoothGlyph) != 0) {
        continue;
      }
      const FT_GlyphSlot slot = device.face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      Glyph& glyph = data.glyphs[ch];
      glyph.left = slot->bitmap_left;
      glyph.top = m.ascent * scale_ - slot->bitmap_top;
      glyph.width = static_cast<int>(bitmap.width);
      glyph.rows = static_cast<int>(bitmap.rows);
      glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
      for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
          const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
          glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] =
              mono ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0 ? 255 : 0 : row[x];
        }
      }
    }
    // The average width is that of the letters, as dialog units take it.
    int letters = 0;
    for (int c = 'A'; c <= 'Z'; ++c) letters += data.advance[c] + data.advance[c + ('a' - 'A')];
    m.averageWidth = (letters + 26) / 52;
    m.maxWidth = *std::max_element(data.advance.begin(), data.advance.end());
  }
  return true;
}

int PixelFonts::TextWidth(std::string_view ansi, TextFont font) const {
  int width = 0;
  for (char c : ansi) width += Advance(font, static_cast<unsigned char>(c));
  return width;
}

}  // namespace platform::pixel
