// PNG writing: one IHDR, one IDAT of stored (uncompressed) deflate blocks,
// one IEND. The small icons are a few kilobytes even so (the large sizes
// are the SVG's), and without a compressor the bytes depend on the picture
// alone.
#include "tools/icon_image/png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace icon_image {
namespace {

// The CRC-32 of PNG chunks (and zip): polynomial 0xEDB88320, reflected.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const std::vector<unsigned char>& bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (unsigned char byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  PutBigEndian(out, Crc(typed));
}

// A zlib stream of stored blocks: the header of a 32 KiB window without a
// dictionary, blocks of at most 65535 bytes with their length and its
// complement in little-endian, the Adler-32 of the data in big-endian.
std::string StoredZlib(const std::vector<unsigned char>& data) {
  std::string out = {'\x78', '\x01'};
  constexpr std::size_t kBlock = 65535;
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kBlock, data.size() - at);
    const bool last = at + length == data.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>((length >> 8) & 0xFF);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(reinterpret_cast<const char*>(data.data()) + at, length);
    at += length;
  } while (at < data.size());
  PutBigEndian(out, Adler32(data));
  return out;
}

}  // namespace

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

  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(side));
  PutBigEndian(header, static_cast<uint32_t>(side));
  // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no
  // interlace.
  header += std::string{'\x08', '\x06', '\x00', '\x00', '\x00'};

  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(rows));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace icon_image
