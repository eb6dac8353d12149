// Turns a BMP screenshot of the desktop window (SALDORA_SCREENSHOT) into
// a PNG of the README's, with the pixel library's writer, which keeps a
// picture of the look's few colours as a small palette file.
//
// usage: window_png SHOT.bmp OUTPUT.png
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/pixel/pixel_png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SHOT.bmp OUTPUT.png\n", argv[0]);
    return 2;
  }
  SDL_Surface* loaded = SDL_LoadBMP(argv[1]);
  if (loaded == nullptr) {
    std::fprintf(stderr, "window_png: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (shot == nullptr) {
    std::fprintf(stderr, "window_png: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  platform::pixel::Picture picture;
  picture.width = shot->w;
  picture.height = shot->h;
  picture.pixels.reserve(static_cast<std::size_t>(shot->w) * static_cast<std::size_t>(shot->h));
  for (int y = 0; y < shot->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * shot->pitch);
    for (int x = 0; x < shot->w; ++x) picture.pixels.push_back(row[x] & 0xFFFFFFu);
  }
  SDL_FreeSurface(shot);
  std::string error;
  if (!platform::pixel::WritePng(argv[2], picture, &error)) {
    std::fprintf(stderr, "window_png: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
