// PNG writing. The compressor is the simplest one that makes screenshots
// small: one block with the fixed Huffman codes of deflate, matches found
// through hash chains of three-byte prefixes. Runs of one colour and rows
// that repeat the row above are most of a terminal's picture, and both are
// matches at distance 1 or one row back.
#include "tools/png/png.h"

#include <algorithm>
#include <array>

namespace png {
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

// Stored blocks of at most 65535 bytes, each with its length and the
// length's complement in little-endian.
void PutStoredBlocks(std::string& out, const std::vector<unsigned char>& data) {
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
}

// Deflate's bits go out from the least significant end of each byte;
// Huffman codes are defined from their most significant bit, so they are
// reversed on the way in.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  void Flush() {
    if (used_ > 0) out_ += static_cast<char>(byte_);
    byte_ = 0;
    used_ = 0;
  }

 private:
  void Bit(uint32_t bit) {
    byte_ |= bit << used_;
    if (++used_ == 8) Flush();
  }
  std::string& out_;
  uint32_t byte_ = 0;
  int used_ = 0;
};

// The fixed literal/length code: 0-143 in 8 bits from 0x30, 144-255 in 9
// from 0x190, 256-279 in 7 from 0, 280-287 in 8 from 0xC0.
void PutLiteral(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xC0 + symbol - 280, 8);
  }
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                               33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void PutMatch(BitWriter& bits, int length, int distance) {
  int l = static_cast<int>(kLengthBase.size()) - 1;
  while (kLengthBase[l] > length) --l;
  PutLiteral(bits, 257 + l);
  bits.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = static_cast<int>(kDistanceBase.size()) - 1;
  while (kDistanceBase[d] > distance) --d;
  bits.Code(static_cast<uint32_t>(d), 5);
  bits.Bits(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

void PutFixedBlock(std::string& out, const std::vector<unsigned char>& data) {
  constexpr int kWindow = 32768;
  constexpr int kMinMatch = 3;
  constexpr int kMaxMatch = 258;
  constexpr int kChainLimit = 64;
  constexpr int kHashBits = 15;
  BitWriter bits(out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // of the fixed codes
  const int size = static_cast<int>(data.size());
  std::vector<int> head(1u << kHashBits, -1);
  std::vector<int> previous(data.size(), -1);
  auto hash = [&](int at) {
    return ((data[at] << 10) ^ (data[at + 1] << 5) ^ data[at + 2]) & ((1 << kHashBits) - 1);
  };
  auto insert = [&](int at) {
    if (at + kMinMatch > size) return;
    const int h = hash(at);
    previous[at] = head[h];
    head[h] = at;
  };
  int at = 0;
  while (at < size) {
    int bestLength = 0;
    int bestDistance = 0;
    if (at + kMinMatch <= size) {
      const int limit = std::min(kMaxMatch, size - at);
      int chain = kChainLimit;
      for (int candidate = head[hash(at)]; candidate >= 0 && at - candidate <= kWindow && chain-- > 0;
           candidate = previous[candidate]) {
        int length = 0;
        while (length < limit && data[candidate + length] == data[at + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = at - candidate;
          if (length == limit) break;
        }
      }
    }
    if (bestLength >= kMinMatch) {
      PutMatch(bits, bestLength, bestDistance);
      for (int i = 0; i < bestLength; ++i) insert(at + i);
      at += bestLength;
    } else {
      PutLiteral(bits, data[at]);
      insert(at);
      ++at;
    }
  }
  PutLiteral(bits, 256);  // the end of the block
  bits.Flush();
}

}  // namespace

std::string ZlibStream(const std::vector<unsigned char>& data, Deflate deflate) {
  // A 32 KiB window, no dictionary; the check bits make the pair a
  // multiple of 31.
  std::string out = {'\x78', '\x01'};
  if (deflate == Deflate::kStored) {
    PutStoredBlocks(out, data);
  } else {
    PutFixedBlock(out, data);
  }
  PutBigEndian(out, Adler32(data));
  return out;
}

std::string Encode(const Image& image, Deflate deflate) {
  std::string header;
  PutBigEndian(header, image.width);
  PutBigEndian(header, image.height);
  // Deflate, adaptive filtering, no interlace.
  header += static_cast<char>(image.bitDepth);
  header += static_cast<char>(image.colourType);
  header += std::string{'\x00', '\x00', '\x00'};

  std::string file = "\x89PNG\r\n\x1a\n";
  PutChunk(file, "IHDR", header);
  if (!image.palette.empty()) PutChunk(file, "PLTE", image.palette);
  PutChunk(file, "IDAT", ZlibStream(image.rows, deflate));
  PutChunk(file, "IEND", "");
  return file;
}

}  // namespace png
