// The cell's attributes as a terminal draws them: reverse swaps the two
// colours, dim halves the way from the background to the foreground, bold
// strikes the glyph over again one pixel to the right (the console fonts
// have no bold face), underline fills the cell's lowest row.
#include "tools/screen_png/render.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "tools/png/png.h"

namespace screen_png {

using screen_capture::Rgb;

Picture Draw(const std::vector<screen_capture::Row>& rows, const Font& font, const Look& look) {
  std::size_t columns = 0;
  for (const screen_capture::Row& row : rows) columns = std::max(columns, row.size());
  Picture picture;
  picture.width = static_cast<int>(columns) * font.Width();
  picture.height = static_cast<int>(rows.size()) * font.Height();
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, look.background);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const screen_capture::Cell& cell = rows[r][c];
      Rgb foreground = screen_capture::RgbOf(cell.foreground, look.foreground);
      Rgb background = screen_capture::RgbOf(cell.background, look.background);
      if (cell.reverse) std::swap(foreground, background);
      if (cell.dim) {
        foreground = {(foreground.red + background.red) / 2, (foreground.green + background.green) / 2,
                      (foreground.blue + background.blue) / 2};
      }
      const int left = static_cast<int>(c) * font.Width();
      const int top = static_cast<int>(r) * font.Height();
      for (int y = 0; y < font.Height(); ++y) {
        for (int x = 0; x < font.Width(); ++x) {
          bool set = font.Pixel(cell.ch, x, y) || (cell.bold && font.Pixel(cell.ch, x - 1, y));
          if (cell.underline && y == font.Height() - 1) set = true;
          picture.pixels[static_cast<std::size_t>(top + y) * picture.width + left + x] = set ? foreground : background;
        }
      }
    }
  }
  return picture;
}

std::string EncodePng(const Picture& picture, std::string* error) {
  if (picture.width < 1 || picture.height < 1) {
    *error = "the screen holds no cell";
    return "";
  }
  png::Image image;
  image.width = static_cast<uint32_t>(picture.width);
  image.height = static_cast<uint32_t>(picture.height);
  image.bitDepth = 8;
  image.colourType = 3;
  // The palette in the order the colours first appear, so that the same
  // screen gives the same bytes.
  std::map<std::tuple<int, int, int>, int> indexOf;
  image.rows.reserve(static_cast<std::size_t>(picture.height) * (1 + picture.width));
  for (int y = 0; y < picture.height; ++y) {
    image.rows.push_back(0);  // no filter: a palette's runs and repeats compress as they are
    for (int x = 0; x < picture.width; ++x) {
      const Rgb rgb = picture.At(x, y);
      const auto key = std::make_tuple(rgb.red, rgb.green, rgb.blue);
      auto found = indexOf.find(key);
      if (found == indexOf.end()) {
        if (indexOf.size() == 256) {
          *error = "the screen has more than 256 colours";
          return "";
        }
        found = indexOf.emplace(key, static_cast<int>(indexOf.size())).first;
        image.palette += static_cast<char>(rgb.red);
        image.palette += static_cast<char>(rgb.green);
        image.palette += static_cast<char>(rgb.blue);
      }
      image.rows.push_back(static_cast<unsigned char>(found->second));
    }
  }
  return png::Encode(image, png::Deflate::kFixed);
}

}  // namespace screen_png
