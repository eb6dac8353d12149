// A screen of pixels as a front end keeps one: the real fonts at a scale,
// a surface of a size in logical pixels and the pixel look, made in that
// order and living together. A front end starts the window system on it:
//
//   platform::pixel::PixelScreen screen(width, height, scale);
//   if (!screen.Loaded()) { /* screen.Error() says which font is missing */ }
//   platform::StartWindowSystem(display, input, screen.Surface(), screen.Look());
//
// and then shows screen.Surface().Pixels() (DeviceWidth() x DeviceHeight()
// XRGB pixels) within each damaged rectangle times the scale, gives mouse
// positions divided by the scale, and on a new window size calls
// screen.Surface().Resize() before it sends kResize with the logical size.
#pragma once

#include <string>

#include "platform/pixel/pixel_fonts.h"
#include "platform/pixel/pixel_look.h"
#include "platform/pixel/pixel_png.h"
#include "platform/pixel/pixel_surface.h"

namespace platform::pixel {

class PixelScreen {
 public:
  PixelScreen(int width, int height, int scale = 1)
      : loaded_(fonts_.Load(scale, &error_)), surface_(width, height, fonts_), look_(fonts_) {}
  PixelScreen(const PixelScreen&) = delete;
  PixelScreen& operator=(const PixelScreen&) = delete;

  // False when a font could not be loaded; Error() says why. The surface
  // and the look then work, with text of no width.
  bool Loaded() const { return loaded_; }
  const std::string& Error() const { return error_; }
  const PixelFonts& Fonts() const { return fonts_; }
  PixelSurface& Surface() { return surface_; }
  const PixelLook& Look() const { return look_; }

  // The device pixels as a picture, for a PNG file.
  Picture Snapshot() const { return Picture{surface_.DeviceWidth(), surface_.DeviceHeight(), surface_.Pixels()}; }

 private:
  PixelFonts fonts_;
  std::string error_;
  bool loaded_;
  PixelSurface surface_;
  PixelLook look_;
};

}  // namespace platform::pixel
