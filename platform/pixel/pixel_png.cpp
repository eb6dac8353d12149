// PNG through libpng's simplified interface.
#include "platform/pixel/pixel_png.h"

#include <png.h>

#include <cstring>
#include <map>

namespace platform::pixel {

// Turns a picture of XRGB pixels into a PNG file and back, through libpng's png_image. Writing
// first collects the distinct colours, then takes one of two paths: a colour map with one index
// byte per pixel, or plain RGB triples. Reading asks for RGB whatever form the file holds. The
// picture to write must hold width times height pixels, since libpng takes the row length from the
// width.
bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  // A screen of the look's few colours, and their blends at the edges of
  // text, mostly needs no more than a palette: a third of the bytes.
  std::map<uint32_t, uint8_t> palette;
  for (uint32_t p : picture.pixels) {
    // The 257th colour already rules a palette out. A loop that ends without this break has every
    // colour of the picture in the map.
    if (palette.size() > 256) break;
    palette.emplace(p & 0xFFFFFF, 0);
  }
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> colormap;
  int written = 0;
  if (palette.size() <= 256) {
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    uint8_t index = 0;
    for (auto& [color, at] : palette) {
      // Colours come in ascending order, and index n belongs to the triple at byte 3n of the
      // colour map. With 256 colours the last index is 255; the wrap to 0 after it is not used.
      at = index++;
      colormap.push_back(static_cast<uint8_t>(color >> 16));
      colormap.push_back(static_cast<uint8_t>(color >> 8));
      colormap.push_back(static_cast<uint8_t>(color));
    }
    bytes.reserve(picture.pixels.size());
    for (uint32_t p : picture.pixels) bytes.push_back(palette[p & 0xFFFFFF]);
    written = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, colormap.data());
  } else {
    image.format = PNG_FORMAT_RGB;
    bytes.reserve(picture.pixels.size() * 3);
    for (uint32_t p : picture.pixels) {
      bytes.push_back(static_cast<uint8_t>(p >> 16));
      bytes.push_back(static_cast<uint8_t>(p >> 8));
      bytes.push_back(static_cast<uint8_t>(p));
    }
    written = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
  }
  if (written == 0) {
    if (error != nullptr) *error = path + ": " + image.message;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Picture* picture, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    if (error != nullptr) *error = path + ": " + image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    if (error != nullptr) *error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // Reached only after a complete read, so a failure leaves the caller's picture as it was.
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  picture->pixels.resize(static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height));
  for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
    picture->pixels[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
  }
  return true;
}

}  // namespace platform::pixel
