// The desktop window's picture of a screen of cells: each cell of 8 x 16
// pixels painted with its background, its character in DejaVu Sans Mono
// (found through fontconfig) and its underline; the lines and blocks of
// frames, scroll bars and bars drawn as shapes, so that they meet from cell
// to cell.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"

namespace platform::sdl {

class CellPainter {
 public:
  CellPainter() = default;
  ~CellPainter();
  CellPainter(const CellPainter&) = delete;
  CellPainter& operator=(const CellPainter&) = delete;

  // Finds and opens the font; false, with the reason in error, when there
  // is none.
  bool Open(std::string& error);

  // Paints one row of the grid into pixels (0x00RRGGBB, width pixels a
  // row, as many rows as the grid has times the cell height).
  void PaintRow(const CellGrid& grid, int row, std::vector<uint32_t>& pixels, int width);

 private:
  struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
  };
  const Glyph& GlyphOf(char32_t ch);

  TTF_Font* font_ = nullptr;
  int baselineOffset_ = 0;  // where a glyph's line starts within its cell
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// 0x00RRGGBB of a COLORREF (0x00BBGGRR).
constexpr uint32_t PixelOf(COLORREF color) {
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

}  // namespace platform::sdl
