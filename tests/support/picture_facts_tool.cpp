// Reads a BMP screenshot of the desktop window and prints what the window
// tests check of it, on one line: the width and height in pixels, how many
// pixels are the pure green and the pure red of the reports' bars, and a
// digest of all pixels, which tells two pictures apart.
//
// usage: picture_facts FILE.bmp
#include <SDL.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: picture_facts FILE.bmp\n", stderr);
    return 2;
  }
  SDL_Surface* loaded = SDL_LoadBMP(argv[1]);
  if (loaded == nullptr) {
    std::fprintf(stderr, "picture_facts: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (picture == nullptr) return 1;
  long green = 0;
  long red = 0;
  uint64_t digest = 1469598103934665603ull;  // FNV-1a
  SDL_LockSurface(picture);
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * picture->pitch);
    for (int x = 0; x < picture->w; ++x) {
      const uint32_t pixel = row[x] & 0xFFFFFFu;
      if (pixel == 0x00FF00u) ++green;
      if (pixel == 0xFF0000u) ++red;
      digest = (digest ^ pixel) * 1099511628211ull;
    }
  }
  SDL_UnlockSurface(picture);
  std::printf("%d %d %ld %ld %016llx\n", picture->w, picture->h, green, red,
              static_cast<unsigned long long>(digest));
  SDL_FreeSurface(picture);
  return 0;
}
