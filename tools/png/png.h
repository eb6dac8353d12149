// PNG files: the chunks, their CRCs and the zlib stream of the image data,
// for the pictures the build and the developers' scripts draw (the desktop
// icons, the README's screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png {

enum class Deflate {
  kStored,   // blocks as they are: bytes that depend on nothing but the data
  kFixed,    // LZ77 with the fixed Huffman codes: small for flat pictures
};

struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitDepth = 8;
  uint8_t colourType = 6;    // 2 RGB, 3 palette, 6 RGBA
  std::string palette;       // PLTE's RGB triples for colour type 3
  // Each row with its filter type byte first, as IDAT compresses them.
  std::vector<unsigned char> rows;
};

// The whole file: signature, IHDR, PLTE where there is a palette, one IDAT,
// IEND.
std::string Encode(const Image& image, Deflate deflate);

// The zlib streams themselves, for tests that read them back.
std::string ZlibStream(const std::vector<unsigned char>& data, Deflate deflate);

}  // namespace png
