// Drawing on the cell surface where cells and pixels disagree: filled
// shapes whose right edge falls inside a cell, shapes one text row high,
// and underscores drawn over text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {
namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kPaper = RGB(192, 192, 192);

class CellSurfaceTest : public ::testing::Test {
 protected:
  CellSurfaceTest() : grid(12, 4), surface(grid), all(RECT{0, 0, surface.Width(), surface.Height()}) {
    surface.FillRect(RECT{0, 0, surface.Width(), surface.Height()}, kPaper, all);
  }

  // A row's characters, as UTF-8.
  std::string Row(int row) const { return grid.RowText(row); }

  CellGrid grid;
  CellSurface surface;
  Region all;
};

TEST_F(CellSurfaceTest, ShapesRightEdgeInsideACellShowsItsEighths) {
  struct Case {
    int left;
    int right;
    const char* row;  // row 1 of the grid
  };
  // Rows 16 + 2 .. 32 - 3: one text row shortened by leading and descent.
  const std::vector<Case> cases = {
      {16, 16, "            "},  // empty: nothing
      {16, 17, "  ▏         "},
      {16, 18, "  ▎         "},
      {16, 19, "  ▍         "},
      {16, 20, "  ▌         "},
      {16, 21, "  ▋         "},
      {16, 22, "  ▊         "},
      {16, 23, "  ▉         "},
      {16, 24, "  █         "},
      {16, 61, "  █████▋    "},
      {16, 96, "  ██████████"},   // to the grid's right end
      {16, 200, "  ██████████"},  // past it: cut off
      {19, 29, "  █▋        "},   // a left edge goes to the nearest cell boundary
      {21, 29, "   ▋        "},
      {21, 23, "            "},   // less than the boundary it snaps to
      {-20, 12, "█▌          "},  // left of the grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + ".." + std::to_string(c.right));
    surface.FillRect(RECT{0, 0, surface.Width(), surface.Height()}, kPaper, all);
    surface.FillShape(RECT{c.left, 16 + 2, c.right, 32 - 3}, kGreen, all);
    EXPECT_EQ(Row(1), c.row);
    EXPECT_EQ(Row(0), std::string(12, ' ')) << "the shape stays in its row";
    EXPECT_EQ(Row(2), std::string(12, ' ')) << "the shape stays in its row";
  }
}

TEST_F(CellSurfaceTest, ShapesCellsHaveItsColourAndTheLastCellKeepsItsBackground) {
  surface.FillShape(RECT{16, 18, 45, 29}, kRed, all);
  for (int column = 2; column <= 4; ++column) {
    SCOPED_TRACE(column);
    const Cell& cell = grid.At(column, 1);
    EXPECT_EQ(cell.ch, kFullBlockCharacter);
    EXPECT_EQ(cell.foreground, kRed);
    EXPECT_EQ(cell.background, kRed);
  }
  const Cell& end = grid.At(5, 1);
  EXPECT_EQ(BlockEighths(end.ch), 5);
  EXPECT_EQ(end.foreground, kRed);
  EXPECT_EQ(end.background, kPaper);
  EXPECT_EQ(grid.At(6, 1).background, kPaper);
}

TEST_F(CellSurfaceTest, ShapeRowsFollowTheCellCentres) {
  struct Case {
    int top;
    int bottom;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {2, 13, {0}},          // a legend's rectangle: one row
      {16 + 2, 32 - 3, {1}},
      {8, 9, {0}},           // the centre line only
      {9, 24, {}},           // between two centres
      {2, 45, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
    surface.FillRect(RECT{0, 0, surface.Width(), surface.Height()}, kPaper, all);
    surface.FillShape(RECT{0, c.top, 16, c.bottom}, kGreen, all);
    for (int row = 0; row < grid.Rows(); ++row) {
      const bool filled = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
      EXPECT_EQ(grid.At(0, row).ch == kFullBlockCharacter, filled) << "row " << row;
    }
  }
}

TEST_F(CellSurfaceTest, ShapeIsClippedByTheCellsItsRegionHolds) {
  Region clip(RECT{0, 0, 32, 64});
  surface.FillShape(RECT{0, 16, 60, 32}, kGreen, clip);
  EXPECT_EQ(Row(1), "████        ");
  surface.FillShape(RECT{0, 32, 29, 48}, kGreen, Region(RECT{0, 0, 24, 64}));
  EXPECT_EQ(Row(2), "███         ") << "the right edge's cell lies outside the clip";
}

TEST(LeftBlocks, EighthsAndCharactersMatch) {
  const std::u32string blocks = U"▏▎▍▌▋▊▉█";
  for (int eighths = 1; eighths <= 8; ++eighths) {
    SCOPED_TRACE(eighths);
    EXPECT_EQ(LeftBlock(eighths), blocks[eighths - 1]);
    EXPECT_EQ(BlockEighths(blocks[eighths - 1]), eighths);
  }
  for (char32_t other : {U' ', U'▐', U'▒', U'▓', U'_', U'#', U'\u2590', U'\u2587'}) {
    EXPECT_EQ(BlockEighths(other), 0) << static_cast<unsigned>(other);
  }
}

TEST_F(CellSurfaceTest, TransparentUnderscoresUnderlineTheTextTheyCover) {
  const TextStyle transparent{RGB(0, 0, 0), false, 0, -1};
  surface.DrawText(8, 16, "Tili  mk", transparent, all);
  surface.DrawText(8, 16, "__________", transparent, all);
  EXPECT_EQ(Row(1), " Tili__mk__ ") << "blanks show the underscores";
  const std::string underlined = " XXXX  XX   ";
  for (int column = 0; column < grid.Columns(); ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(grid.At(column, 1).underline, underlined[column] == 'X');
  }
  EXPECT_EQ(grid.At(1, 1).ch, U'T');
  EXPECT_EQ(grid.At(1, 1).background, kPaper);

  // With an opaque background the underscores replace what they cover.
  const TextStyle opaque{RGB(0, 0, 0), true, RGB(255, 255, 255), -1};
  surface.DrawText(8, 32, "Tili", transparent, all);
  surface.DrawText(8, 32, "___", opaque, all);
  EXPECT_EQ(Row(2), " ___i       ");
  EXPECT_FALSE(grid.At(1, 2).underline);

  // Text drawn afresh over an underlined cell replaces it whole.
  surface.DrawText(8, 16, "K", transparent, all);
  EXPECT_EQ(grid.At(1, 1).ch, U'K');
  EXPECT_FALSE(grid.At(1, 1).underline);
}

}  // namespace
}  // namespace platform
