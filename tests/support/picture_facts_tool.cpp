// Reads a BMP screenshot of the desktop window and prints what the window
// tests check of it, on one line: the width and height in pixels, how many
// pixels are the pure green and the pure red of the reports' bars, and a
// digest of all pixels, which tells two pictures apart. Given two pictures
// of one size, it prints instead how many pixels differ and the bounds of
// them (left top right bottom, right and bottom past the last). Given a
// point, it prints that pixel as RRGGBB.
//
// usage: picture_facts FILE.bmp [OTHER.bmp | X Y]
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* Load(const char* path) {
  SDL_Surface* loaded = SDL_LoadBMP(path);
  if (loaded == nullptr) {
    std::fprintf(stderr, "picture_facts: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  return picture;
}

uint32_t PixelOf(const SDL_Surface* picture, int x, int y) {
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * picture->pitch);
  return row[x] & 0xFFFFFFu;
}

int Difference(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) {
    std::fputs("picture_facts: the pictures differ in size\n", stderr);
    return 1;
  }
  long count = 0;
  int left = a->w, top = a->h, right = 0, bottom = 0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      if (PixelOf(a, x, y) == PixelOf(b, x, y)) continue;
      ++count;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (count == 0) left = top = 0;
  std::printf("%ld %d %d %d %d\n", count, left, top, right, bottom);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fputs("usage: picture_facts FILE.bmp [OTHER.bmp | X Y]\n", stderr);
    return 2;
  }
  SDL_Surface* picture = Load(argv[1]);
  if (picture == nullptr) return 1;
  if (argc == 4) {
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const bool inside = x >= 0 && y >= 0 && x < picture->w && y < picture->h;
    if (inside) std::printf("%06X\n", static_cast<unsigned>(PixelOf(picture, x, y)));
    SDL_FreeSurface(picture);
    return inside ? 0 : 1;
  }
  if (argc == 3) {
    SDL_Surface* other = Load(argv[2]);
    if (other == nullptr) return 1;
    const int status = Difference(picture, other);
    SDL_FreeSurface(other);
    SDL_FreeSurface(picture);
    return status;
  }
  long green = 0;
  long red = 0;
  uint64_t digest = 1469598103934665603ull;  // FNV-1a
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      const uint32_t pixel = PixelOf(picture, x, y);
      if (pixel == 0x00FF00u) ++green;
      if (pixel == 0xFF0000u) ++red;
      digest = (digest ^ pixel) * 1099511628211ull;
    }
  }
  std::printf("%d %d %ld %ld %016llx\n", picture->w, picture->h, green, red,
              static_cast<unsigned long long>(digest));
  SDL_FreeSurface(picture);
  return 0;
}
