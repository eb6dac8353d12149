// The desktop icons drawn from a picture: the PNG read back by the tests'
// own reader and the SVG's rectangles.
#include "tools/icon_image/png.h"
#include "tools/icon_image/svg.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tools/rc/image.h"

namespace {

using Rgba = std::array<unsigned, 4>;

struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<std::string> chunkTypes;
  int storedBlocks = 0;
  std::vector<Rgba> pixels;  // row by row
  Rgba At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// An RGBA image of 8 bits in stored blocks: the bytes depend on the
// picture alone.
DecodedPng Decode(const std::string& png) {
  const test_support::ReadPng read = test_support::ReadPngFile(png, 4);
  EXPECT_EQ(read.bitDepth, 8);
  EXPECT_EQ(read.colourType, 6);
  EXPECT_EQ(read.data.fixedBlocks, 0);
  DecodedPng out;
  out.width = static_cast<int>(read.width);
  out.height = static_cast<int>(read.height);
  out.chunkTypes = read.chunkTypes;
  out.storedBlocks = read.data.storedBlocks;
  for (const std::string& row : read.rows) {
    for (std::size_t x = 0; x + 4 <= row.size(); x += 4) {
      Rgba pixel;
      for (std::size_t i = 0; i < 4; ++i) pixel[i] = static_cast<unsigned char>(row[x + i]);
      out.pixels.push_back(pixel);
    }
  }
  return out;
}

// Three by two: a black, a red and a transparent pixel over a white, a
// green and an inverting one.
rc::Picture SmallPicture() {
  return rc::ParsePicture(
      "size 3 2\ncolor r #FF0000\ncolor g #00C000\npixels\n#r.\nog~\n", "small.pic", false);
}

constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kBlack = {0, 0, 0, 255};
constexpr Rgba kRed = {255, 0, 0, 255};
constexpr Rgba kWhite = {255, 255, 255, 255};
constexpr Rgba kGreen = {0, 192, 0, 255};

TEST(IconPng, ScalesByWholePixelsAndCentres) {
  // A side of 8 scales 3 x 2 by 2 to 6 x 4, at 1, 2 in the square.
  const DecodedPng png = Decode(icon_image::SquarePng(SmallPicture(), 8));
  ASSERT_EQ(png.width, 8);
  ASSERT_EQ(png.height, 8);
  EXPECT_EQ(png.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  struct Case {
    int x;
    int y;
    Rgba colour;
  };
  const std::vector<Case> cases = {
      {0, 0, kClear}, {0, 2, kClear}, {7, 7, kClear}, {1, 1, kClear},  // the margin
      {1, 2, kBlack}, {2, 3, kBlack},                                  // one pixel, doubled
      {3, 2, kRed},   {4, 3, kRed},   {5, 2, kClear}, {6, 3, kClear},  // transparent
      {1, 4, kWhite}, {3, 5, kGreen}, {5, 4, kClear},                  // inverting: clear
      {2, 6, kClear},                                                  // below the picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pixel " + std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(png.At(c.x, c.y), c.colour);
  }
}

TEST(IconPng, SidesThatLeaveARemainder) {
  struct Case {
    int side;
    int scale;  // of the 3 x 2 picture
  };
  // 3 x 2 at sides 3, 5 and 7: scales 1, 1 and 2, and what is left over
  // becomes margin, split with the odd pixel after the picture.
  for (const Case& c : std::vector<Case>{{3, 1}, {5, 1}, {7, 2}}) {
    SCOPED_TRACE("side " + std::to_string(c.side));
    const DecodedPng png = Decode(icon_image::SquarePng(SmallPicture(), c.side));
    ASSERT_EQ(png.width, c.side);
    const int left = (c.side - 3 * c.scale) / 2;
    const int top = (c.side - 2 * c.scale) / 2;
    EXPECT_EQ(png.At(left, top), kBlack);
    EXPECT_EQ(png.At(left + 3 * c.scale - 1, top + 2 * c.scale - 1), kClear);
    EXPECT_EQ(png.At(left + c.scale, top + 2 * c.scale - 1), kGreen);
    if (left > 0) {
      EXPECT_EQ(png.At(left - 1, top), kClear);
    }
  }
}

TEST(IconPng, RefusesASideSmallerThanThePicture) {
  EXPECT_EQ(icon_image::SquarePng(SmallPicture(), 2), "");
  EXPECT_EQ(icon_image::SquarePng(SmallPicture(), 0), "");
  EXPECT_EQ(icon_image::SquarePng(SmallPicture(), -8), "");
}

// Rows of more than 65535 bytes in all need several stored blocks.
TEST(IconPng, LargeIconsSpanSeveralBlocks) {
  const DecodedPng png = Decode(icon_image::SquarePng(SmallPicture(), 300));
  EXPECT_EQ(png.storedBlocks, 6);  // 300 rows of 1201 bytes
  EXPECT_EQ(png.At(0, 50), kBlack);
  EXPECT_EQ(png.At(299, 299), kClear);
}

TEST(IconPng, TheProgramsIcon) {
  std::ifstream in(SALDORA_PROGRAM_ICON);
  std::ostringstream text;
  text << in.rdbuf();
  const rc::Picture picture = rc::ParsePicture(text.str(), SALDORA_PROGRAM_ICON, false);
  ASSERT_EQ(picture.width, 10);
  ASSERT_EQ(picture.height, 8);
  // 10 x 8 in 48 by 4: 40 x 32 at 4, 8.
  const DecodedPng png = Decode(icon_image::SquarePng(picture, 48));
  EXPECT_EQ(png.At(4, 8), kClear);        // the book's rounded corner
  EXPECT_EQ(png.At(8, 8), kBlack);        // its binding
  EXPECT_EQ(png.At(8, 12), kWhite);       // its left page
  EXPECT_EQ(png.At(12, 16), (Rgba{0, 128, 0, 255}));  // a green entry
  EXPECT_EQ(png.At(3, 20), kClear);       // the margin
}

TEST(IconSvg, OneRectanglePerRunOfAColour) {
  const rc::Picture picture =
      rc::ParsePicture("size 4 2\ncolor r #FF0000\npixels\nrr.#\n~oo.\n", "runs.pic", false);
  const std::string svg = icon_image::SquareSvg(picture);
  EXPECT_NE(svg.find("viewBox=\"0 0 4 4\""), std::string::npos) << svg;
  // The picture is centred: rows 1 and 2 of the square.
  const std::string rects[] = {
      R"(<rect x="0" y="1" width="2" height="1" fill="#ff0000"/>)",
      R"(<rect x="3" y="1" width="1" height="1" fill="#000000"/>)",
      R"(<rect x="1" y="2" width="2" height="1" fill="#ffffff"/>)",
  };
  std::size_t count = 0;
  for (std::size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) ++count;
  EXPECT_EQ(count, std::size(rects)) << svg;
  for (const std::string& rect : rects) EXPECT_NE(svg.find(rect), std::string::npos) << rect << "\n" << svg;
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
