// SVG writing: one rectangle per run of pixels of one colour in a row.
#include "tools/icon_image/svg.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace icon_image {
namespace {

// The colour of a symbol as #rrggbb, or nothing for one that is not drawn.
std::optional<std::string> ColourOf(const rc::Picture& picture, char symbol) {
  for (const rc::PaletteEntry& entry : picture.palette) {
    if (entry.symbol != symbol) continue;
    if (entry.kind != rc::PixelKind::Color) return std::nullopt;
    char text[8];
    // COLORREF: red in the low byte.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(entry.color & 0xFF),
                  static_cast<unsigned>((entry.color >> 8) & 0xFF),
                  static_cast<unsigned>((entry.color >> 16) & 0xFF));
    return std::string(text);
  }
  return std::nullopt;
}

}  // namespace

std::string SquareSvg(const rc::Picture& picture) {
  const int side = std::max(picture.width, picture.height);
  const int left = (side - picture.width) / 2;
  const int top = (side - picture.height) / 2;
  const std::string sideText = std::to_string(side);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + sideText + "\" height=\"" +
                    sideText + "\" viewBox=\"0 0 " + sideText + " " + sideText +
                    "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < picture.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * picture.width;
    for (int x = 0; x < picture.width;) {
      const char symbol = picture.pixels[row + x];
      int end = x + 1;
      while (end < picture.width && picture.pixels[row + end] == symbol) ++end;
      if (const std::optional<std::string> colour = ColourOf(picture, symbol)) {
        svg += "  <rect x=\"" + std::to_string(left + x) + "\" y=\"" + std::to_string(top + y) +
               "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" + *colour + "\"/>\n";
      }
      x = end;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace icon_image
