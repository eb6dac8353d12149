// A PNG reader of the tests' own, for what the project's writer writes:
// the chunks and their CRCs, the zlib header and Adler-32, deflate's stored
// blocks and blocks of the fixed Huffman codes, and the rows of filter 0.
// Written from the formats, sharing nothing with the writer, so that it
// does not share its faults; anything it does not expect fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

inline uint32_t PngBigEndian(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

// Bit by bit, not by table.
inline uint32_t SlowCrc(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0);
  }
  return ~crc;
}

struct Inflated {
  bool ok = false;
  std::string error;
  std::string bytes;
  int storedBlocks = 0;
  int fixedBlocks = 0;
};

// A zlib stream: its header, its blocks, its Adler-32 and nothing after.
inline Inflated Inflate(const std::string& zlib) {
  Inflated out;
  std::size_t at = 0;     // the byte
  int bit = 0;            // the next bit in it, from the least significant
  bool broken = false;
  auto next = [&]() -> uint32_t {
    if (at >= zlib.size()) {
      broken = true;
      return 0;
    }
    const uint32_t value = (static_cast<unsigned char>(zlib[at]) >> bit) & 1;
    if (++bit == 8) {
      bit = 0;
      ++at;
    }
    return value;
  };
  auto bits = [&](int count) {  // a number, its least significant bit first
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= next() << i;
    return value;
  };
  auto code = [&](int count, uint32_t value) {  // a Huffman code goes on from its top bit
    for (int i = 0; i < count; ++i) value = value << 1 | next();
    return value;
  };
  auto fail = [&](const std::string& why) {
    out.error = why;
    return out;
  };
  if (zlib.size() < 6) return fail("shorter than a header and a checksum");
  if ((static_cast<unsigned char>(zlib[0]) & 0x0F) != 8) return fail("not deflate");
  if ((static_cast<unsigned char>(zlib[0]) * 256 + static_cast<unsigned char>(zlib[1])) % 31 != 0) {
    return fail("the header's check bits");
  }
  if ((zlib[1] & 0x20) != 0) return fail("a preset dictionary");
  at = 2;

  // The bases of the length and distance codes from their extra bits.
  int lengthBase[29];
  int lengthExtra[29];
  for (int i = 0, base = 3; i < 28; ++i) {
    lengthExtra[i] = i < 8 ? 0 : (i - 4) / 4;
    lengthBase[i] = base;
    base += 1 << lengthExtra[i];
  }
  lengthBase[28] = 258;
  lengthExtra[28] = 0;
  int distanceBase[30];
  int distanceExtra[30];
  for (int i = 0, base = 1; i < 30; ++i) {
    distanceExtra[i] = i < 4 ? 0 : (i - 2) / 2;
    distanceBase[i] = base;
    base += 1 << distanceExtra[i];
  }

  bool last = false;
  while (!last) {
    last = next() == 1;
    const uint32_t type = bits(2);
    if (broken) return fail("ends inside a block's header");
    if (type == 0) {
      if (bit != 0) {
        bit = 0;
        ++at;
      }
      if (at + 4 > zlib.size()) return fail("ends inside a stored block's length");
      const unsigned length = static_cast<unsigned char>(zlib[at]) | static_cast<unsigned char>(zlib[at + 1]) << 8;
      const unsigned complement =
          static_cast<unsigned char>(zlib[at + 2]) | static_cast<unsigned char>(zlib[at + 3]) << 8;
      if ((length ^ 0xFFFFu) != complement) return fail("a stored block's length and its complement");
      if (at + 4 + length > zlib.size()) return fail("ends inside a stored block");
      out.bytes += zlib.substr(at + 4, length);
      at += 4 + length;
      ++out.storedBlocks;
    } else if (type == 1) {
      ++out.fixedBlocks;
      for (;;) {
        int symbol;
        uint32_t c = code(7, 0);
        if (c <= 0x17) {
          symbol = 256 + static_cast<int>(c);
        } else if ((c = code(1, c)) >= 0x30 && c <= 0xBF) {
          symbol = static_cast<int>(c) - 0x30;
        } else if (c >= 0xC0 && c <= 0xC7) {
          symbol = 280 + static_cast<int>(c) - 0xC0;
        } else {
          symbol = 144 + static_cast<int>(code(1, c)) - 0x190;
        }
        if (broken) return fail("ends inside a block of the fixed codes");
        if (symbol < 256) {
          out.bytes += static_cast<char>(symbol);
          continue;
        }
        if (symbol == 256) break;
        if (symbol > 285) return fail("a length code that deflate does not have");
        const int length = lengthBase[symbol - 257] + static_cast<int>(bits(lengthExtra[symbol - 257]));
        const auto d = static_cast<int>(code(5, 0));
        if (d > 29) return fail("a distance code that deflate does not have");
        const int distance = distanceBase[d] + static_cast<int>(bits(distanceExtra[d]));
        if (broken) return fail("ends inside a match");
        if (distance > 32768) return fail("a distance beyond the window");
        if (static_cast<std::size_t>(distance) > out.bytes.size()) return fail("a distance before the start");
        for (int i = 0; i < length; ++i) out.bytes += out.bytes[out.bytes.size() - distance];
      }
      // The Adler-32 begins at the next whole byte.
      if (last && bit != 0) {
        bit = 0;
        ++at;
      }
    } else {
      return fail("a block of dynamic codes or of the reserved type");
    }
  }
  uint32_t a = 1, b = 0;
  for (char c : out.bytes) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  if (at + 4 != zlib.size()) return fail("the checksum is not the stream's last four bytes");
  if (PngBigEndian(zlib, at) != (b << 16 | a)) return fail("the Adler-32");
  out.ok = true;
  return out;
}

struct ReadPng {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::string palette;
  std::vector<std::string> chunkTypes;
  Inflated data;
  std::vector<std::string> rows;  // each without its filter byte
};

// bytesPerPixel: of the colour type the caller expects.
inline ReadPng ReadPngFile(const std::string& png, int bytesPerPixel) {
  ReadPng out;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string zlib;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = PngBigEndian(png, at);
    const std::string typed = png.substr(at + 4, 4 + length);
    EXPECT_EQ(PngBigEndian(png, at + 8 + length), SlowCrc(typed)) << "the CRC of " << typed.substr(0, 4);
    const std::string type = typed.substr(0, 4);
    const std::string data = typed.substr(4);
    out.chunkTypes.push_back(type);
    if (type == "IHDR") {
      out.width = PngBigEndian(data, 0);
      out.height = PngBigEndian(data, 4);
      out.bitDepth = static_cast<unsigned char>(data.at(8));
      out.colourType = static_cast<unsigned char>(data.at(9));
      EXPECT_EQ(data.substr(10), std::string("\x00\x00\x00", 3)) << "deflate, filtering 0, no interlace";
    }
    if (type == "PLTE") out.palette = data;
    if (type == "IDAT") zlib += data;
    at += 12 + length;
  }
  out.data = Inflate(zlib);
  EXPECT_TRUE(out.data.ok) << out.data.error;
  const std::size_t rowBytes = 1 + static_cast<std::size_t>(bytesPerPixel) * out.width;
  EXPECT_EQ(out.data.bytes.size(), rowBytes * out.height);
  if (out.data.bytes.size() != rowBytes * out.height) return out;
  for (uint32_t y = 0; y < out.height; ++y) {
    EXPECT_EQ(out.data.bytes[y * rowBytes], 0) << "row " << y << " is unfiltered";
    out.rows.push_back(out.data.bytes.substr(y * rowBytes + 1, rowBytes - 1));
  }
  return out;
}

}  // namespace test_support
