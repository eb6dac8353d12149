// Pictures of a screen of pixels as PNG files (libpng): 8-bit RGB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::pixel {

// XRGB pixels (0x00RRGGBB), width x height, row after row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// False, with a reason, when the file cannot be written or read.
bool WritePng(const std::string& path, const Picture& picture, std::string* error);
bool ReadPng(const std::string& path, Picture* picture, std::string* error);

}  // namespace platform::pixel
