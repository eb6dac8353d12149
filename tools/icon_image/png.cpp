// The icons as PNG: RGBA rows in stored (uncompressed) deflate blocks. The
// small icons are a few kilobytes even so (the large sizes are the SVG's),
// and without a compressor the bytes depend on the picture alone.
#include "tools/icon_image/png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/png/png.h"

namespace icon_image {

std::string SquarePng(const rc::Picture& picture, int side) {
  if (picture.width < 1 || picture.height < 1 || side < picture.width || side < picture.height) {
    return "";
  }
  const int scale = side / std::max(picture.width, picture.height);
  const int left = (side - scale * picture.width) / 2;
  const int top = (side - scale * picture.height) / 2;

  // Each row begins with its filter type, 0: the bytes as they are.
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<std::size_t>(side) * (1 + 4 * static_cast<std::size_t>(side)));
  for (int y = 0; y < side; ++y) {
    rows.push_back(0);
    for (int x = 0; x < side; ++x) {
      std::array<unsigned char, 4> rgba = {0, 0, 0, 0};
      const int px = x - left;
      const int py = y - top;
      if (px >= 0 && py >= 0 && px < scale * picture.width && py < scale * picture.height) {
        const char symbol = picture.pixels[static_cast<std::size_t>(py / scale) * picture.width + px / scale];
        for (const rc::PaletteEntry& entry : picture.palette) {
          if (entry.symbol != symbol || entry.kind != rc::PixelKind::Color) continue;
          // COLORREF: red in the low byte.
          rgba = {static_cast<unsigned char>(entry.color & 0xFF),
                  static_cast<unsigned char>((entry.color >> 8) & 0xFF),
                  static_cast<unsigned char>((entry.color >> 16) & 0xFF), 0xFF};
        }
      }
      rows.insert(rows.end(), rgba.begin(), rgba.end());
    }
  }

  png::Image image;
  image.width = static_cast<uint32_t>(side);
  image.height = static_cast<uint32_t>(side);
  image.bitDepth = 8;
  image.colourType = 6;
  image.rows = std::move(rows);
  return png::Encode(image, png::Deflate::kStored);
}

}  // namespace icon_image
