// Regions against a brute-force picture of the same points: whatever adding,
// subtracting and intersecting rectangles do, the result covers exactly the
// points it should, and its rectangles never overlap.
#include "platform/region.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace platform {
namespace {

// Cells run from 0 to 23, but rectangle edges may also be 24, since a right or bottom edge lies
// one past the last point covered.
constexpr int kSize = 24;
using Picture = std::array<std::array<bool, kSize>, kSize>;

// Right and bottom are exclusive: RECT{2, 3, 4, 5} paints x 2 to 3 and y 3 to 4, four points.
// Clipping keeps the indices inside the array, and an empty or inverted rectangle paints nothing.
void Paint(Picture& picture, const RECT& r, bool value) {
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, kSize); ++y) {
    for (int x = std::max(r.left, 0); x < std::min(r.right, kSize); ++x) picture[y][x] = value;
  }
}

// Rebuilds a picture from the region's rectangles and compares it point by point, asking Contains
// separately so that both views of the region must agree. The rectangles are indexed without
// clipping, so they have to lie inside the grid.
void ExpectSame(const Region& region, const Picture& picture) {
  Picture covered{};
  for (const RECT& r : region.Rects()) {
    ASSERT_FALSE(IsRectEmpty(r));
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        ASSERT_FALSE(covered[y][x]) << "rectangles overlap at " << x << "," << y;
        covered[y][x] = true;
      }
    }
  }
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      ASSERT_EQ(covered[y][x], picture[y][x]) << "at " << x << "," << y;
      ASSERT_EQ(region.Contains(POINT{x, y}), picture[y][x]) << "at " << x << "," << y;
    }
  }
}

TEST(Region, RandomOperationsMatchThePicture) {
  // The fixed seed repeats the same sequence on each run with the same library, so a reported
  // round and step can be reached again.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, kSize);
  for (int round = 0; round < 200; ++round) {
    Region region;
    Picture picture{};
    for (int step = 0; step < 8; ++step) {
      int a = coordinate(random), b = coordinate(random), c = coordinate(random), d = coordinate(random);
      // Sorting each pair of draws keeps the edges in order. Equal draws, such as a = b = 7, give
      // an empty rectangle, so that case is mixed in too.
      const RECT r{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
      switch (random() % 3) {
        case 0:
          region.Add(r);
          Paint(picture, r, true);
          break;
        case 1:
          region.Subtract(r);
          Paint(picture, r, false);
          break;
        default: {
          region.Intersect(r);
          // Intersecting clears everything outside r, so the new picture starts blank and takes
          // over only the points within r.
          Picture kept{};
          for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) kept[y][x] = picture[y][x];
          }
          picture = kept;
        }
      }
      // A failed ASSERT inside ExpectSame returns from that function alone; this wrapper also
      // stops the test at the first bad step.
      ASSERT_NO_FATAL_FAILURE(ExpectSame(region, picture)) << "round " << round << " step " << step;
    }
  }
}

TEST(Region, EmptyRectanglesChangeNothing) {
  Region region(RECT{0, 0, 10, 10});
  // Zero width here and left beyond right in the next call. The count of one rectangle shows that
  // neither call split or added anything.
  region.Add(RECT{5, 5, 5, 20});
  region.Subtract(RECT{3, 3, 2, 8});
  EXPECT_EQ(region.Rects().size(), 1u);
  // These two share the edge x = 4, which belongs only to the second, so they have no point in
  // common.
  EXPECT_TRUE(IsRectEmpty(IntersectRects(RECT{0, 0, 4, 4}, RECT{4, 0, 8, 4})));
  const RECT bounds = Region(RECT{2, 3, 4, 5}).Bounds();
  EXPECT_EQ(bounds.left, 2);
  EXPECT_EQ(bounds.bottom, 5);
}

}  // namespace
}  // namespace platform
