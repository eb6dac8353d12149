// The PNG writer: its zlib streams read back by the tests' own inflater,
// both kinds of block, at the edges of deflate's lengths, distances and
// window; and the file's chunks.
#include "tools/png/png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"

namespace {

std::vector<unsigned char> Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<unsigned char> bytes(size);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

std::vector<unsigned char> Twice(std::vector<unsigned char> bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(bytes[i]);
  return bytes;
}

// Runs of every length a match may have, each after a byte of its own.
std::vector<unsigned char> RunsOfEveryLength() {
  std::vector<unsigned char> bytes;
  for (int length = 1; length <= 300; ++length) {
    bytes.push_back(static_cast<unsigned char>(length));
    bytes.insert(bytes.end(), static_cast<std::size_t>(length), static_cast<unsigned char>(length + 1));
  }
  return bytes;
}

TEST(PngZlib, ReadsBackAsWritten) {
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
  };
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"one byte", {0x41}},
      {"every byte value", [] {
         std::vector<unsigned char> all;
         for (int b = 0; b < 256; ++b) all.push_back(static_cast<unsigned char>(b));
         return all;
       }()},
      {"a run of one byte past several stored blocks", std::vector<unsigned char>(200000, 7)},
      {"random bytes: literals alone", Random(70000, 1)},
      {"runs of every length", RunsOfEveryLength()},
      // The same 32768 bytes again: the longest distance there is.
      {"a repeat at the window's end", Twice(Random(32768, 2))},
      // One byte further: the repeat lies outside the window.
      {"a repeat just past the window", Twice(Random(32769, 3))},
      {"a repeat of a short pattern", Twice(Twice(Twice(Random(5, 4))))},
  };
  for (const Case& c : cases) {
    for (png::Deflate deflate : {png::Deflate::kStored, png::Deflate::kFixed}) {
      SCOPED_TRACE(std::string(c.what) + (deflate == png::Deflate::kStored ? ", stored" : ", compressed"));
      const test_support::Inflated read = test_support::Inflate(png::ZlibStream(c.data, deflate));
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_EQ(read.bytes, std::string(c.data.begin(), c.data.end()));
      if (deflate == png::Deflate::kFixed) {
        EXPECT_EQ(read.fixedBlocks, 1);
      } else {
        EXPECT_EQ(read.storedBlocks, c.data.empty() ? 1 : static_cast<int>((c.data.size() + 65534) / 65535));
      }
    }
  }
}

// What the screenshots are made of: long runs and rows that repeat.
TEST(PngZlib, CompressesAFlatPictureToAFewBytesPerRow) {
  std::vector<unsigned char> rows;
  for (int y = 0; y < 384; ++y) {
    rows.push_back(0);
    for (int x = 0; x < 640; ++x) rows.push_back(x / 8 % 2 == 0 && y % 16 < 14 ? 1 : 0);
  }
  const std::string zlib = png::ZlibStream(rows, png::Deflate::kFixed);
  EXPECT_LT(zlib.size(), rows.size() / 50);
  EXPECT_EQ(test_support::Inflate(zlib).bytes, std::string(rows.begin(), rows.end()));
}

TEST(PngFile, ChunksOfAPaletteImage) {
  png::Image image;
  image.width = 3;
  image.height = 2;
  image.bitDepth = 8;
  image.colourType = 3;
  image.palette = std::string("\xFF\x00\x00\x00\x00\xFF", 6);
  image.rows = {0, 0, 1, 0, 0, 1, 1, 0};
  const test_support::ReadPng read = test_support::ReadPngFile(png::Encode(image, png::Deflate::kFixed), 1);
  EXPECT_EQ(read.chunkTypes, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  EXPECT_EQ(read.width, 3u);
  EXPECT_EQ(read.height, 2u);
  EXPECT_EQ(read.bitDepth, 8);
  EXPECT_EQ(read.colourType, 3);
  EXPECT_EQ(read.palette, image.palette);
  EXPECT_EQ(read.rows, (std::vector<std::string>{std::string("\x00\x01\x00", 3), std::string("\x01\x01\x00", 3)}));

  image.palette.clear();
  image.colourType = 0;
  EXPECT_EQ(test_support::ReadPngFile(png::Encode(image, png::Deflate::kStored), 1).chunkTypes,
            (std::vector<std::string>{"IHDR", "IDAT", "IEND"}))
      << "no palette, no PLTE";
}

}  // namespace
