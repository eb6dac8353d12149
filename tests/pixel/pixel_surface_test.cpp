// The surface of pixels and its fonts: clipping by regions at 1x and 2x,
// text's box, underline and cut, the shape outline, resizing, and the
// metrics the fonts give GetTextMetrics.
#include <gtest/gtest.h>

#include <string>

#include "platform/charset.h"
#include "tests/pixel/pixel_screen.h"

namespace pixel_test {
namespace {

using platform::COLORREF;
using platform::RECT;
using platform::Region;
using platform::RGB;
using platform::TextFont;

// Drawn pixels are told apart by exact equality with these three colours. A new surface is black,
// so black also marks a pixel that nothing has painted.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The parts are added one by one to an empty region, so rectangles that do not touch keep the gap
// between them.
Region Clip(std::initializer_list<RECT> parts) {
  Region region;
  for (const RECT& r : parts) region.Add(r);
  return region;
}

// The logical pixels of a colour within a rectangle.
int Count(const platform::pixel::PixelSurface& s, const RECT& r, COLORREF color) {
  // The right and bottom edges are excluded, so an empty rectangle such as {0, 0, 0, 0} counts
  // nothing. Coordinates are logical: at 2x a pixel still counts once.
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += s.PixelAt(x, y) == color ? 1 : 0;
  }
  return n;
}

// The clip only refers to its braced list, whose storage lives as long as the array of cases in
// the test. A copy of a case kept beyond that array would refer to a dead list.
struct FillCase {
  const char* what;
  RECT rect;
  std::initializer_list<RECT> clip;
  RECT filled;  // what must be red; all else stays black
  int scale;
};

// The rectangle, the clip and the 20 x 10 surface each limit the fill, and each case lets a
// different one cut. In "off the right" the rectangle runs from 18 to 40 and the clip allows it
// all, so it is the surface's edge that leaves columns 18 and 19.
TEST(PixelSurfaceTest, FillsOnlyWhereTheRectAndTheClipMeetAtEveryScale) {
  const FillCase cases[] = {
      {"inside", {2, 2, 6, 5}, {{0, 0, 20, 10}}, {2, 2, 6, 5}, 1},
      {"cut by the clip", {0, 0, 20, 10}, {{5, 3, 8, 6}}, {5, 3, 8, 6}, 1},
      {"off the left and top", {-5, -5, 3, 2}, {{-10, -10, 30, 30}}, {0, 0, 3, 2}, 1},
      // Past the right edge nothing wraps into the next row.
      {"off the right", {18, 4, 40, 5}, {{0, 0, 40, 40}}, {18, 4, 20, 5}, 1},
      {"entirely off", {25, 2, 30, 4}, {{0, 0, 40, 40}}, {0, 0, 0, 0}, 1},
      {"doubled", {3, 1, 4, 2}, {{0, 0, 20, 10}}, {3, 1, 4, 2}, 2},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh black surface, or red left by the case before would be counted too.
    PixelScreen screen(20, 10, c.scale);
    ASSERT_TRUE(screen.Loaded()) << screen.Error();
    auto& surface = screen.Surface();
    surface.FillRect(c.rect, kRed, Clip(c.clip));
    const int area = (c.filled.right - c.filled.left) * (c.filled.bottom - c.filled.top);
    // The two counts work as a pair: the first finds how much red there is anywhere, the second
    // how much lies in the expected place. Only when both equal the area is the expected rectangle
    // full and the rest free of red.
    EXPECT_EQ(Count(surface, RECT{0, 0, 20, 10}, kRed), area);
    EXPECT_EQ(Count(surface, c.filled, kRed), area);
    // Every device pixel of a logical one takes the colour.
    int device = 0;
    for (int y = 0; y < surface.DeviceHeight(); ++y) {
      for (int x = 0; x < surface.DeviceWidth(); ++x) device += surface.DevicePixel(x, y) == kRed ? 1 : 0;
    }
    // For "doubled" the area is 1 and the scale 2, so exactly 2 x 2 = 4 device pixels must be red.
    // The logical counts alone need not notice a pixel that is painted only in part.
    EXPECT_EQ(device, area * c.scale * c.scale);
  }
}

// The fill covers all 30 columns, so a clip reduced to its bounding box would paint columns 10 to
// 19 as well. Each part is 10 x 10, hence the 100s.
TEST(PixelSurfaceTest, AClipOfTwoPartsLeavesTheGapBetweenThem) {
  PixelScreen screen(30, 10);
  ASSERT_TRUE(screen.Loaded()) << screen.Error();
  screen.Surface().FillRect(RECT{0, 0, 30, 10}, kRed, Clip({{0, 0, 10, 10}, {20, 0, 30, 10}}));
  EXPECT_EQ(Count(screen.Surface(), RECT{0, 0, 10, 10}, kRed), 100);
  EXPECT_EQ(Count(screen.Surface(), RECT{10, 0, 20, 10}, kRed), 0);
  EXPECT_EQ(Count(screen.Surface(), RECT{20, 0, 30, 10}, kRed), 100);
}

TEST(PixelSurfaceTest, OpaqueTextFillsItsBoxAndInkStaysInsideTheClip) {
  PixelScreen screen(200, 40);
  ASSERT_TRUE(screen.Loaded()) << screen.Error();
  auto& surface = screen.Surface();
  // Drawing and measuring take one byte per character. In UTF-8 each "ä" is two bytes, so the
  // unconverted word would count as 13 characters instead of 11.
  const std::string text = platform::Utf8ToAnsi("Määritykset");
  const int width = screen.Fonts().TextWidth(text, TextFont::kDialog);
  const int height = screen.Fonts().Metrics(TextFont::kDialog).height;
  // Red ink on white paper, on a surface that starts black.
  const platform::TextStyle style{kRed, true, kWhite, -1, TextFont::kDialog};
  surface.DrawText(10, 5, text, style, Clip({{0, 0, 200, 40}}));
  const RECT box{10, 5, 10 + width, 5 + height};
  EXPECT_GT(Count(surface, box, kRed), 0);
  // A pixel of a blended shade, or one left black, matches neither colour and makes the sum fall
  // short. The text must therefore be drawn without mixed edges and its paper must fill the whole
  // box.
  EXPECT_EQ(Count(surface, box, kWhite) + Count(surface, box, kRed), width * height) << "only ink and paper";
  EXPECT_EQ(Count(surface, RECT{0, 0, 200, 40}, kWhite), Count(surface, box, kWhite)) << "no paper outside";

  // The same text cut at its middle: nothing right of the cut.
  PixelScreen cut(200, 40);
  // The clip and the counts below use the same width / 2, so an odd width is rounded alike in
  // both.
  cut.Surface().DrawText(10, 5, text, style, Clip({{0, 0, 10 + width / 2, 40}}));
  EXPECT_EQ(Count(cut.Surface(), RECT{10 + width / 2, 0, 200, 40}, kWhite), 0);
  EXPECT_EQ(Count(cut.Surface(), RECT{10 + width / 2, 0, 200, 40}, kRed), 0);
  // Without this check, a call that drew nothing at all would pass the two zero counts above.
  EXPECT_GT(Count(cut.Surface(), RECT{0, 0, 10 + width / 2, 40}, kRed), 0);
}

// None of the letters in "Avaa" goes below the baseline and no paper is filled, so red in the
// underline's row can only be the underline. A letter with a descender, such as "g", could break
// the zero counts.
TEST(PixelSurfaceTest, TheMnemonicIsUnderlinedUnderItsOwnCharacterOnly) {
  PixelScreen screen(200, 40);
  ASSERT_TRUE(screen.Loaded()) << screen.Error();
  const auto& fonts = screen.Fonts();
  const platform::FontMetrics& m = fonts.Metrics(TextFont::kSystem);
  // "Avaa" with its second letter marked: the line under "v" alone.
  screen.Surface().DrawText(0, 0, "Avaa", platform::TextStyle{kRed, false, 0, 1, TextFont::kSystem},
                            Clip({{0, 0, 200, 40}}));
  const int from = fonts.Advance(TextFont::kSystem, 'A');
  const int to = from + fonts.Advance(TextFont::kSystem, 'v');
  // The text's top is at 0, so the ascent is the first row under the baseline and the line lies
  // one row lower. Text drawn at another height would need its top added here.
  const int line = m.ascent + 1;
  EXPECT_EQ(Count(screen.Surface(), RECT{from, line, to, line + 1}, kRed), to - from);
  EXPECT_EQ(Count(screen.Surface(), RECT{0, line, from, line + 1}, kRed), 0);
  EXPECT_EQ(Count(screen.Surface(), RECT{to, line, 200, line + 1}, kRed), 0);
}

TEST(PixelSurfaceTest, AShapesOutlineLeavesItsInside) {
  PixelScreen screen(20, 20);
  ASSERT_TRUE(screen.Loaded()) << screen.Error();
  screen.Surface().FillShape(RECT{2, 2, 12, 8}, kRed, Clip({{0, 0, 20, 20}}));
  screen.Surface().FrameShape(RECT{2, 2, 12, 8}, kWhite, Clip({{0, 0, 20, 20}}));
  // The rectangle is 10 wide and 6 high. Its outline, one pixel thick and within the bounds, has
  // two rows of 10 and two sides of 4 between them, 28 in all; the inside keeps 8 x 4 = 32 red
  // pixels.
  EXPECT_EQ(Count(screen.Surface(), RECT{0, 0, 20, 20}, kWhite), 2 * 10 + 2 * 4);
  EXPECT_EQ(Count(screen.Surface(), RECT{3, 3, 11, 7}, kRed), 8 * 4);
}

TEST(PixelSurfaceTest, ResizingKeepsWhatStillFits) {
  PixelScreen screen(10, 10, 2);
  ASSERT_TRUE(screen.Loaded()) << screen.Error();
  auto& surface = screen.Surface();
  surface.FillRect(RECT{0, 0, 10, 10}, kRed, Clip({{0, 0, 10, 10}}));
  // The surface gets wider and lower at once. At 2x a row grows from 20 to 32 device pixels, so
  // the old rows must be moved to their new places for the picture to survive. Of the logical
  // pixels 10 x 4 stay red, and the 6 x 4 new ones are black.
  surface.Resize(16, 4);
  EXPECT_EQ(surface.DeviceWidth(), 32);
  EXPECT_EQ(surface.Pixels().size(), 32u * 8u);
  EXPECT_EQ(Count(surface, RECT{0, 0, 10, 4}, kRed), 40);
  EXPECT_EQ(Count(surface, RECT{10, 0, 16, 4}, kBlack), 24);
}

// Metrics are in logical pixels, so a layout measured at 1x must hold at 2x.
TEST(PixelFontsTest, MetricsComeFromTheFacesAndDoNotChangeWithTheScale) {
  PixelScreen one(1, 1, 1);
  PixelScreen two(1, 1, 2);
  ASSERT_TRUE(one.Loaded()) << one.Error();
  ASSERT_TRUE(two.Loaded()) << two.Error();
  for (TextFont font : {TextFont::kSystem, TextFont::kFixed, TextFont::kDialog}) {
    SCOPED_TRACE(static_cast<int>(font));
    const platform::FontMetrics& m = one.Fonts().Metrics(font);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GT(m.descent, 0);
    EXPECT_GE(m.internalLeading, 0);
    EXPECT_LT(m.internalLeading, m.height);
    EXPECT_GT(m.averageWidth, 0);
    EXPECT_GE(m.maxWidth, m.averageWidth);
    const platform::FontMetrics& doubled = two.Fonts().Metrics(font);
    EXPECT_EQ(doubled.height, m.height);
    EXPECT_EQ(doubled.averageWidth, m.averageWidth);
    // A whole string is measured too, since rounding that differs in single characters can hide in
    // the average but adds up over 14 of them.
    EXPECT_EQ(two.Fonts().TextWidth("Tilitapahtumat", font), one.Fonts().TextWidth("Tilitapahtumat", font));
  }
  EXPECT_TRUE(one.Fonts().Metrics(TextFont::kFixed).fixedPitch);
  EXPECT_FALSE(one.Fonts().Metrics(TextFont::kDialog).fixedPitch);
  EXPECT_EQ(one.Fonts().Metrics(TextFont::kSystem).weight, 700);
}

TEST(PixelFontsTest, EveryCharacterOfTheFixedFontTakesOneWidthAndShowsAGlyph) {
  PixelScreen screen(1, 1);
  ASSERT_TRUE(screen.Loaded()) << screen.Error();
  const auto& fonts = screen.Fonts();
  const int width = fonts.Metrics(TextFont::kFixed).averageWidth;
  // The loop starts after the space, which has no ink. The counter is an int because an unsigned
  // char would never reach 256.
  for (int c = 33; c < 256; ++c) {
    if (c == 0x7F || c == 0xA0 || c == 0xAD) continue;  // invisible
    SCOPED_TRACE(c);
    const auto ch = static_cast<unsigned char>(c);
    EXPECT_EQ(fonts.Advance(TextFont::kFixed, ch), width);
    // Windows-1252's letters, and its five unused codes as the replacement
    // character, all have ink.
    EXPECT_GT(fonts.GlyphOf(TextFont::kFixed, ch).coverage.size(), 0u);
  }
}

}  // namespace
}  // namespace pixel_test
