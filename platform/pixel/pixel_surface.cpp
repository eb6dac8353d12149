// Drawing on the buffer of pixels: rectangles, text blended by its glyphs'
// coverage, and the cell look's symbols drawn as shapes in a cell's box.
#include "platform/pixel/pixel_surface.h"

#include <algorithm>

namespace platform::pixel {

// Draws into one buffer of device pixels while callers speak in logical ones. Fills and text pass
// through ForEachClipped, which cuts them to the clip and the surface and multiplies by the scale;
// the device-level helpers then write without bounds checks of their own. Frames, underlines and
// symbols are built from FillRect. The buffer is sized from the scale, width and height, so those
// members must stay declared before it, and the fonts, held by reference, must outlive the
// surface.
PixelSurface::PixelSurface(int width, int height, const PixelFonts& fonts)
    : fonts_(fonts), scale_(fonts.Scale()), width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(DeviceWidth()) * static_cast<std::size_t>(DeviceHeight()), 0) {}

// Keeps the top left part that both sizes share and leaves new area black. At scale 2, going from
// 100 x 50 to 80 x 60 keeps 160 x 100 device pixels, read at a row length of 200 and written at
// 160. The old width must therefore stay in place until the copy is done.
void PixelSurface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<uint32_t> resized(static_cast<std::size_t>(width * scale_) * static_cast<std::size_t>(height * scale_), 0);
  const int keepWidth = std::min(width, width_) * scale_;
  const int keepHeight = std::min(height, height_) * scale_;
  for (int y = 0; y < keepHeight; ++y) {
    const auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * DeviceWidth();
    std::copy(from, from + keepWidth, resized.begin() + static_cast<std::ptrdiff_t>(y) * width * scale_);
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(resized);
}

// Outside the buffer the answer is 0, the same as for a black pixel.
COLORREF PixelSurface::DevicePixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= DeviceWidth() || y >= DeviceHeight()) return 0;
  return FromXrgb(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(DeviceWidth()) +
                          static_cast<std::size_t>(x)]);
}

// Calls visit once for each clip rectangle that leaves something to draw. At scale 2, a rect of
// {2, 1, 10, 5} and a clip part of {0, 0, 4, 4} give {2, 1, 4, 4}, passed on as {4, 2, 8, 8}.
// Blended text relies on the parts not overlapping, as a pixel in two of them would be blended
// twice.
template <class Visit>
void PixelSurface::ForEachClipped(const RECT& rect, const Region& clip, Visit visit) const {
  const RECT screen{0, 0, width_, height_};
  for (const RECT& part : clip.Rects()) {
    const RECT cut = IntersectRects(IntersectRects(rect, part), screen);
    if (IsRectEmpty(cut)) continue;
    visit(RECT{cut.left * scale_, cut.top * scale_, cut.right * scale_, cut.bottom * scale_});
  }
}

// The rectangle must already lie inside the buffer, as ForEachClipped makes sure.
void PixelSurface::FillDevice(const RECT& device, uint32_t color) {
  for (int y = device.top; y < device.bottom; ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * DeviceWidth();
    std::fill(row + device.left, row + device.right, color);
  }
}

void PixelSurface::FillRect(const RECT& rect, COLORREF color, const Region& clip) {
  const uint32_t xrgb = ToXrgb(color);
  ForEachClipped(rect, clip, [&](const RECT& device) { FillDevice(device, xrgb); });
}

// Pixels have no cells to round to: a shape is its rectangle.
void PixelSurface::FillShape(const RECT& rect, COLORREF color, const Region& clip) {
  FillRect(rect, color, clip);
}

void PixelSurface::FrameShape(const RECT& rect, COLORREF color, const Region& clip) {
  // Without this test an empty rectangle would still get edges, since each edge is made one
  // logical pixel thick from a single side.
  if (IsRectEmpty(rect)) return;
  FillRect(RECT{rect.left, rect.top, rect.right, rect.top + 1}, color, clip);
  FillRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, color, clip);
  FillRect(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, color, clip);
  FillRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, color, clip);
}

namespace {

// Mixes each channel by alpha out of 255; adding 127 rounds to the nearest value instead of down.
// Under 0, over 10 and alpha 100 give 1127 / 255 = 4, where plain division would give 3.
uint32_t Blend(uint32_t under, uint32_t over, unsigned alpha) {
  auto channel = [&](int shift) {
    const unsigned a = (under >> shift) & 0xFF;
    const unsigned b = (over >> shift) & 0xFF;
    return ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

// The pen and line positions are in device pixels, and the glyph's own offsets are added to them.
// The clip must lie inside the buffer, because the row pointer is not checked; a glyph wholly
// outside the clip leaves the loops with nothing to do.
void PixelSurface::BlendGlyph(const Glyph& glyph, int penX, int lineY, uint32_t color, const RECT& deviceClip) {
  const int left = penX + glyph.left;
  const int top = lineY + glyph.top;
  const int x0 = std::max(left, deviceClip.left);
  const int x1 = std::min(left + glyph.width, deviceClip.right);
  const int y0 = std::max(top, deviceClip.top);
  const int y1 = std::min(top + glyph.rows, deviceClip.bottom);
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = pixels_.data() + static_cast<std::ptrdiff_t>(y) * DeviceWidth();
    // Coverage is one byte per device pixel, counted from the glyph's uncut corner, so a glyph cut
    // at the left or top starts partway into its data.
    const uint8_t* coverage = glyph.coverage.data() + static_cast<std::ptrdiff_t>(y - top) * glyph.width;
    for (int x = x0; x < x1; ++x) {
      const unsigned alpha = coverage[x - left];
      if (alpha == 0) continue;
      row[x] = alpha == 255 ? color : Blend(row[x], color, alpha);
    }
  }
}

void PixelSurface::DrawText(int x, int y, std::string_view ansi, const TextStyle& style, const Region& clip) {
  if (ansi.empty()) return;
  const FontMetrics& metrics = fonts_.Metrics(style.font);
  const int width = fonts_.TextWidth(ansi, style.font);
  const RECT line{x, y, x + width, y + metrics.height};
  // The background has to come first, because the glyphs' edges blend with whatever is already in
  // the buffer.
  if (style.opaque) FillRect(line, style.background, clip);
  const uint32_t color = ToXrgb(style.foreground);
  // Glyphs may reach past their advance (a wide capital's overhang): they
  // are cut to the region, not to the text's box.
  ForEachClipped(RECT{0, 0, width_, height_}, clip,
                 [&](const RECT& device) {
                   // The whole string is walked again for each clip rectangle, and BlendGlyph
                   // keeps only what falls inside it. The pen counts logical pixels and is scaled
                   // only for drawing.
                   int pen = x;
                   for (char c : ansi) {
                     const auto ch = static_cast<unsigned char>(c);
                     BlendGlyph(fonts_.GlyphOf(style.font, ch), pen * scale_, y * scale_, color, device);
                     pen += fonts_.Advance(style.font, ch);
                   }
                 });
  // A negative index means no underline, and one past the text is ignored. The line spans that
  // character's advance, one logical pixel thick.
  if (style.underlineIndex >= 0 && static_cast<std::size_t>(style.underlineIndex) < ansi.size()) {
    const int from = x + fonts_.TextWidth(ansi.substr(0, static_cast<std::size_t>(style.underlineIndex)), style.font);
    const int to = from + fonts_.Advance(style.font, static_cast<unsigned char>(ansi[style.underlineIndex]));
    const int under = y + metrics.ascent + 1;
    FillRect(RECT{from, under, to, under + 1}, style.foreground, clip);
  }
}

void PixelSurface::DrawSymbol(int x, int y, Symbol symbol, COLORREF foreground, COLORREF background,
                              const Region& clip) {
  const RECT box{x, y, x + kCellWidth, y + kCellHeight};
  // Covers the whole cell first, so a symbol replaces what was there.
  FillRect(box, background, clip);
  const int midX = x + kCellWidth / 2;
  const int midY = y + kCellHeight / 2;
  auto fill = [&](int left, int top, int right, int bottom) {
    FillRect(RECT{left, top, right, bottom}, foreground, clip);
  };
  auto horizontal = [&](int left, int right, int at) { fill(left, at, right, at + 1); };
  auto vertical = [&](int top, int bottom, int at) { fill(at, top, at + 1, bottom); };
  // The two lines lie at midY - 2 and midY + 1, which leaves two logical pixels of background
  // between them.
  auto doubleHorizontal = [&](int left, int right) {
    horizontal(left, right, midY - 2);
    horizontal(left, right, midY + 1);
  };
  auto doubleVertical = [&](int top, int bottom) {
    vertical(top, bottom, midX - 2);
    vertical(top, bottom, midX + 1);
  };
  switch (symbol) {
    case Symbol::kHorizontal: horizontal(box.left, box.right, midY); break;
    case Symbol::kVertical: vertical(box.top, box.bottom, midX); break;
    case Symbol::kTopLeft: horizontal(midX, box.right, midY); vertical(midY, box.bottom, midX); break;
    // Right and bottom ends are exclusive, hence midX + 1 to take in the corner pixel itself.
    case Symbol::kTopRight: horizontal(box.left, midX + 1, midY); vertical(midY, box.bottom, midX); break;
    case Symbol::kBottomLeft: horizontal(midX, box.right, midY); vertical(box.top, midY + 1, midX); break;
    case Symbol::kBottomRight: horizontal(box.left, midX + 1, midY); vertical(box.top, midY + 1, midX); break;
    case Symbol::kDoubleHorizontal: doubleHorizontal(box.left, box.right); break;
    case Symbol::kDoubleVertical: doubleVertical(box.top, box.bottom); break;
    // Both arms reach the outer line of the other pair, so the corner closes. Where an arm ends at
    // midX + 2 or midY + 2, that end is exclusive and takes in the line at + 1.
    case Symbol::kDoubleTopLeft: doubleHorizontal(midX - 2, box.right); doubleVertical(midY - 2, box.bottom); break;
    case Symbol::kDoubleTopRight: doubleHorizontal(box.left, midX + 2); doubleVertical(midY - 2, box.bottom); break;
    case Symbol::kDoubleBottomLeft: doubleHorizontal(midX - 2, box.right); doubleVertical(box.top, midY + 2); break;
    case Symbol::kDoubleBottomRight: doubleHorizontal(box.left, midX + 2); doubleVertical(box.top, midY + 2); break;
    case Symbol::kArrowUp:
    case Symbol::kArrowDown:
      // Rows of 1, 3, 5 and 7 pixels from the tip to the base. Up starts at midY - 2 and down at
      // midY + 1, so both fill the same four rows.
      for (int i = 0; i < 4; ++i) {
        const int row = symbol == Symbol::kArrowUp ? midY - 2 + i : midY + 1 - i;
        horizontal(midX - i, midX + i + 1, row);
      }
      break;
    case Symbol::kArrowLeft:
    case Symbol::kArrowRight:
      for (int i = 0; i < 4; ++i) {
        const int column = symbol == Symbol::kArrowLeft ? midX - 2 + i : midX + 1 - i;
        vertical(midY - i, midY + i + 1, column);
      }
      break;
    case Symbol::kTrack:
      // A checkerboard of single logical pixels. The shift follows the surface's row, not the
      // cell's, so cells stacked in one column continue the pattern across their seam.
      for (int row = box.top; row < box.bottom; ++row) {
        for (int column = box.left + (row & 1); column < box.right; column += 2) fill(column, row, column + 1, row + 1);
      }
      break;
    // The margin, one pixel at the sides and two above and below, keeps the background visible
    // around the thumb.
    case Symbol::kThumb: fill(box.left + 1, box.top + 2, box.right - 1, box.bottom - 2); break;
    case Symbol::kFullBlock: fill(box.left, box.top, box.right, box.bottom); break;
  }
}

}  // namespace platform::pixel
