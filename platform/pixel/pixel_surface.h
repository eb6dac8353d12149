// A surface of pixels in memory: 32-bit XRGB (0x00RRGGBB, SDL's
// SDL_PIXELFORMAT_RGB888), with text in the real fonts. Its size is in the
// screen's logical pixels, which is what the window model sees; the buffer
// holds scale x scale device pixels for each of them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixel/pixel_fonts.h"
#include "platform/surface.h"

namespace platform::pixel {

class PixelSurface final : public Surface {
 public:
  // width x height logical pixels, drawn in fonts (loaded at their scale).
  PixelSurface(int width, int height, const PixelFonts& fonts);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The new size keeps what was drawn where it still lies.
  void Resize(int width, int height);

  void FillRect(const RECT& rect, COLORREF color, const Region& clip) override;
  void FillShape(const RECT& rect, COLORREF color, const Region& clip) override;
  void FrameShape(const RECT& rect, COLORREF color, const Region& clip) override;
  void DrawText(int x, int y, std::string_view ansi, const TextStyle& style, const Region& clip) override;
  void DrawSymbol(int x, int y, Symbol symbol, COLORREF foreground, COLORREF background,
                  const Region& clip) override;

  // The device pixels: DeviceWidth() x DeviceHeight(), row after row.
  int Scale() const { return scale_; }
  int DeviceWidth() const { return width_ * scale_; }
  int DeviceHeight() const { return height_ * scale_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // A device pixel as a COLORREF, for tests.
  COLORREF DevicePixel(int x, int y) const;
  // A logical pixel (its top left device pixel).
  COLORREF PixelAt(int x, int y) const { return DevicePixel(x * scale_, y * scale_); }

 private:
  // Device-pixel rectangles of a logical rectangle cut to each of the clip's.
  template <class Visit>
  void ForEachClipped(const RECT& rect, const Region& clip, Visit visit) const;
  void FillDevice(const RECT& device, uint32_t color);
  void BlendGlyph(const Glyph& glyph, int penX, int lineY, uint32_t color, const RECT& deviceClip);

  const PixelFonts& fonts_;
  int scale_;
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

// COLORREF (0x00BBGGRR) and the buffer's XRGB (0x00RRGGBB).
constexpr uint32_t ToXrgb(COLORREF c) {
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         static_cast<uint32_t>(GetBValue(c));
}
constexpr COLORREF FromXrgb(uint32_t p) {
  return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

}  // namespace platform::pixel
