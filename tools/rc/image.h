// The text image format of icons and cursors. A file is read line by line:
//
//   ; a comment: lines whose first non-blank character is ';', and blank
//   ; lines, are skipped before "pixels"
//   size 16 16            width and height, 1 to 256 each (required)
//   hotspot 0 0           cursors only: the pixel that is the mouse position
//   color r #FF0000       a symbol and what it stands for: #RRGGBB,
//   color - transparent   "transparent" or "invert" (the screen inverted)
//   pixels                then exactly `height` rows of `width` symbols
//   ..##..
//
// A symbol is one printable ASCII character other than a blank. Four are
// predefined and may be redefined: '.' transparent, '#' black, 'o' white,
// '~' invert. Keywords are case-insensitive; symbols are not. After the rows
// only blank lines may follow. The file must be ASCII (or UTF-8 that is
// ASCII); line ends may be LF or CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class PixelKind { Transparent, Color, Invert };

struct PaletteEntry {
  char symbol = 0;
  PixelKind kind = PixelKind::Transparent;
  uint32_t color = 0;  // 0x00BBGGRR, as the platform's COLORREF
};

struct Picture {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<PaletteEntry> palette;
  std::string pixels;  // row by row from the top
};

// Reads an image; file names it in errors. A hot spot is refused unless
// cursor is set.
Picture ParsePicture(std::string_view text, const std::string& file, bool cursor);

}  // namespace rc
