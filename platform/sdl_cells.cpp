// The desktop window's painter of cells.
#include "platform/sdl_cells.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform::sdl {
namespace {

constexpr char kFontName[] = "DejaVu Sans Mono";
// With cells of 8 x 16 this is pixel (4, 8), just right of and below the true middle. Each line
// shape is placed from this point, so strokes in neighbouring cells land on the same row or column
// and join.
constexpr int kCentreX = kCellWidth / 2;
constexpr int kCentreY = kCellHeight / 2;
// The two lines of a double line lie this far either side of the centre.
constexpr int kDoubleGap = 2;

// Asks fontconfig for the file that best matches the name. It answers with its nearest match, so
// the path may belong to another font when the named one is not installed. An empty string means
// that fontconfig did not start or found no file.
std::string FontFile(const char* name) {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (pattern == nullptr) return file;
  // Both substitutions have to come before FcFontMatch, which expects a pattern already completed
  // by the configuration and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the match, so it is copied before the pattern is destroyed below.
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// The arms of a box-drawing line from the cell's centre.
struct Arms {
  char32_t ch;
  bool left, right, up, down, twin;
};
constexpr Arms kBoxLines[] = {
    {U'─', true, true, false, false, false},  {U'│', false, false, true, true, false},
    {U'┌', false, true, false, true, false},  {U'┐', true, false, false, true, false},
    {U'└', false, true, true, false, false},  {U'┘', true, false, true, false, false},
    {U'├', false, true, true, true, false},   {U'┤', true, false, true, true, false},
    {U'┬', true, true, false, true, false},   {U'┴', true, true, true, false, false},
    {U'┼', true, true, true, true, false},    {U'═', true, true, false, false, true},
    {U'║', false, false, true, true, true},   {U'╔', false, true, false, true, true},
    {U'╗', true, false, false, true, true},   {U'╚', false, true, true, false, true},
    {U'╝', true, false, true, false, true},
};

class CellCanvas {
 public:
  // x and y are the cell's top left corner in the whole picture, and width is the picture's row
  // length. The canvas keeps a reference, so the vector must outlive it.
  CellCanvas(std::vector<uint32_t>& pixels, int width, int x, int y)
      : pixels_(pixels), width_(width), x_(x), y_(y) {}
  // Cell coordinates, clipped to the cell.
  void Fill(int left, int top, int right, int bottom, uint32_t color) {
    // Right and bottom are exclusive; a rectangle left empty by the clipping paints nothing.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kCellWidth);
    bottom = std::min(bottom, kCellHeight);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) At(x, y) = color;
    }
  }
  // Unlike Fill this does not clip: the caller keeps x and y within the cell, and the vector must
  // already cover it.
  uint32_t& At(int x, int y) {
    return pixels_[static_cast<std::size_t>(y_ + y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x_ + x)];
  }

 private:
  std::vector<uint32_t>& pixels_;
  int width_;
  int x_;
  int y_;
};

// Mixes each colour channel separately; adding 127 before the division rounds to the nearest
// value. Back 100, front 200 and coverage 128 give (12700 + 25600 + 127) / 255 = 150. Coverage 0
// returns the back colour and 255 the front.
uint32_t Blend(uint32_t back, uint32_t front, uint8_t coverage) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t b = (back >> shift) & 0xFF;
    const uint32_t f = (front >> shift) & 0xFF;
    out |= ((b * (255u - coverage) + f * coverage + 127u) / 255u) << shift;
  }
  return out;
}

void DrawLines(CellCanvas& canvas, const Arms& arms, uint32_t color) {
  if (!arms.twin) {
    // Each arm includes the centre pixel, so the arms of a corner or crossing meet without a gap,
    // and runs to the cell's edge to meet its neighbour.
    if (arms.left) canvas.Fill(0, kCentreY, kCentreX + 1, kCentreY + 1, color);
    if (arms.right) canvas.Fill(kCentreX, kCentreY, kCellWidth, kCentreY + 1, color);
    if (arms.up) canvas.Fill(kCentreX, 0, kCentreX + 1, kCentreY + 1, color);
    if (arms.down) canvas.Fill(kCentreX, kCentreY, kCentreX + 1, kCellHeight, color);
    return;
  }
  const int above = kCentreY - kDoubleGap;
  const int below = kCentreY + kDoubleGap;
  const int before = kCentreX - kDoubleGap;
  const int after = kCentreX + kDoubleGap;
  // Double lines are either straight or corners in kBoxLines. A double tee added there would be
  // caught here and lose its upright arm.
  if (arms.left && arms.right) {
    canvas.Fill(0, above, kCellWidth, above + 1, color);
    canvas.Fill(0, below, kCellWidth, below + 1, color);
    return;
  }
  if (arms.up && arms.down) {
    canvas.Fill(before, 0, before + 1, kCellHeight, color);
    canvas.Fill(after, 0, after + 1, kCellHeight, color);
    return;
  }
  // A corner: its outer line turns round the inner one.
  const int outerY = arms.down ? above : below;
  // For '╔' in an 8 x 16 cell the outer corner is at (2, 6) and the inner one at (6, 10), the same
  // rows and columns that '═' and '║' use.
  const int innerY = arms.down ? below : above;
  const int outerX = arms.right ? before : after;
  const int innerX = arms.right ? after : before;
  const auto across = [&](int y, int fromX) {
    if (arms.right) canvas.Fill(fromX, y, kCellWidth, y + 1, color);
    else canvas.Fill(0, y, fromX + 1, y + 1, color);
  };
  const auto down = [&](int x, int fromY) {
    if (arms.down) canvas.Fill(x, fromY, x + 1, kCellHeight, color);
    else canvas.Fill(x, 0, x + 1, fromY + 1, color);
  };
  across(outerY, outerX);
  down(outerX, outerY);
  across(innerY, innerX);
  down(innerX, innerY);
}

// Shades as a pattern of pixels: a quarter, a half, three quarters.
bool ShadeOn(char32_t ch, int x, int y) {
  // The light shade sets x = 0 and 4 on even rows and x = 2 and 6 on odd ones; the dark shade is
  // its exact complement. The patterns repeat within 4 pixels across and 2 down, so they continue
  // unbroken into the next cell.
  switch (ch) {
    case U'░': return (x + 2 * y) % 4 == 0;
    case U'▒': return (x + y) % 2 == 0;
    default: return (x + 2 * y) % 4 != 0;
  }
}

}  // namespace

CellPainter::~CellPainter() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  if (font_ != nullptr) TTF_CloseFont(font_);
  if (TTF_WasInit()) TTF_Quit();
}

bool CellPainter::Open(std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  const std::string file = FontFile(kFontName);
  if (file.empty()) {
    error = std::string("no font \"") + kFontName + "\" (fonts-dejavu-core)";
    return false;
  }
  // The largest size whose characters fit a cell.
  for (int size = kCellHeight; size >= 6; --size) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (font == nullptr) break;
    int advance = 0;
    // The advance of one letter stands for all characters, which relies on the font being
    // monospaced.
    TTF_GlyphMetrics32(font, 'M', nullptr, nullptr, nullptr, nullptr, &advance);
    if (advance <= kCellWidth && TTF_FontHeight(font) <= kCellHeight) {
      font_ = font;
      // Shares the spare height above and below: a font 14 pixels high in a 16 pixel cell starts
      // at row 1.
      baselineOffset_ = (kCellHeight - TTF_FontHeight(font)) / 2;
      return true;
    }
    TTF_CloseFont(font);
  }
  error = "cannot open the font " + file + ": " + TTF_GetError();
  return false;
}

// Renders a character once and keeps its coverage. A failed rendering is kept too, as an empty
// glyph that paints nothing and is not tried again. References stay valid as the map grows, since
// unordered_map does not move its elements.
const CellPainter::Glyph& CellPainter::GlyphOf(char32_t ch) {
  if (const auto found = glyphs_.find(ch); found != glyphs_.end()) return found->second;
  Glyph glyph;
  // Rendered in white because only the alpha is kept; the cell's colour comes in at Blend, so one
  // cached glyph serves every foreground.
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
  if (rendered != nullptr) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb != nullptr) {
      glyph.width = argb->w;
      glyph.height = argb->h;
      glyph.coverage.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond the width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
          glyph.coverage[static_cast<std::size_t>(y * argb->w + x)] = static_cast<uint8_t>(row[x] >> 24);
        }
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
  }
  return glyphs_.emplace(ch, std::move(glyph)).first->second;
}

void CellPainter::PaintRow(const CellGrid& grid, int row, std::vector<uint32_t>& pixels, int width) {
  for (int column = 0; column < grid.Columns(); ++column) {
    const Cell& cell = grid.At(column, row);
    const uint32_t back = PixelOf(cell.background);
    const uint32_t fore = PixelOf(cell.foreground);
    CellCanvas canvas(pixels, width, column * kCellWidth, row * kCellHeight);
    // The background covers the whole cell first, erasing what was there and giving Blend its back
    // colour.
    canvas.Fill(0, 0, kCellWidth, kCellHeight, back);
    const char32_t ch = cell.ch;
    const auto box = std::find_if(std::begin(kBoxLines), std::end(kBoxLines),
                                  [ch](const Arms& arms) { return arms.ch == ch; });
    if (box != std::end(kBoxLines)) {
      DrawLines(canvas, *box, fore);
    } else if (const int eighths = BlockEighths(ch); eighths > 0) {
      // Filled from the left: 3 eighths of an 8 pixel cell are 3 pixels.
      canvas.Fill(0, 0, eighths * kCellWidth / 8, kCellHeight, fore);
    } else if (ch == U'░' || ch == U'▒' || ch == U'▓') {
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          if (ShadeOn(ch, x, y)) canvas.At(x, y) = fore;
        }
      }
    } else if (ch != U' ' && font_ != nullptr) {
      const Glyph& glyph = GlyphOf(ch);
      // Glyphs larger than the cell are cut at its right and bottom edges, because At does not
      // clip.
      for (int y = 0; y < glyph.height && baselineOffset_ + y < kCellHeight; ++y) {
        for (int x = 0; x < glyph.width && x < kCellWidth; ++x) {
          const uint8_t coverage = glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)];
          if (coverage != 0) {
            uint32_t& pixel = canvas.At(x, baselineOffset_ + y);
            pixel = Blend(pixel, fore, coverage);
          }
        }
      }
    }
    // The underline is the last row but one, row 14 of 16, drawn last so that it lies over the
    // character.
    if (cell.underline) canvas.Fill(0, kCellHeight - 2, kCellWidth, kCellHeight - 1, fore);
  }
}

}  // namespace platform::sdl
