// Drawing on the cell surface where cells and pixels disagree: filled
// shapes whose right edge falls inside a cell, shapes one text row high,
// underscores drawn over text, and rectangles, texts and clip regions at
// any pixel, against the rule of cell centres tested cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/surface.h"

namespace platform {
namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kPaper = RGB(192, 192, 192);

// The constructor relies on the order of the members: the surface needs the grid, and the region
// takes its size from the surface. The grid is 12 x 4 cells, 96 x 64 pixels, and starts out filled
// with paper so that a kept background can be told from a default one.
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
    // The grid is shared by all the cases, so the paper is laid again before each.
    surface.FillRect(RECT{0, 0, surface.Width(), surface.Height()}, kPaper, all);
    surface.FillShape(RECT{c.left, 16 + 2, c.right, 32 - 3}, kGreen, all);
    EXPECT_EQ(Row(1), c.row);
    EXPECT_EQ(Row(0), std::string(12, ' ')) << "the shape stays in its row";
    EXPECT_EQ(Row(2), std::string(12, ' ')) << "the shape stays in its row";
  }
}

// From 16 to 45 there are full cells in columns 2 to 4 and 5 pixels in column 5. In that last cell
// the block covers part of the width and the background shows in the rest, so it has to stay the
// paper's colour.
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

// Rows have their centres at 8, 24 and 40. The top edge counts as inside and the bottom edge does
// not, so 8 to 9 fills row 0 while 9 to 24 misses both neighbours.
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

// Clipping takes or leaves whole cells, by their centres. With the clip ending at 24, column 3 has
// its centre at 28 and the five-eighths block that belongs there is left out; it is not squeezed
// into column 2.
TEST_F(CellSurfaceTest, ShapeIsClippedByTheCellsItsRegionHolds) {
  Region clip(RECT{0, 0, 32, 64});
  surface.FillShape(RECT{0, 16, 60, 32}, kGreen, clip);
  EXPECT_EQ(Row(1), "████        ");
  surface.FillShape(RECT{0, 32, 29, 48}, kGreen, Region(RECT{0, 0, 24, 64}));
  EXPECT_EQ(Row(2), "███         ") << "the right edge's cell lies outside the clip";
}

// The two functions are each other's inverse for 1 to 8 eighths, and a character that is no left
// block gives 0. U+2587 and U+2590 stand directly before and after the range of left blocks, so
// they catch a bound that is off by one.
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

// The text is drawn first and the underscores over it. A cell with a letter keeps the letter and
// gains the underline, and a blank cell gets a real underscore: the two blanks in "Tili  mk" and
// the two cells after it.
TEST_F(CellSurfaceTest, TransparentUnderscoresUnderlineTheTextTheyCover) {
  const TextStyle transparent{RGB(0, 0, 0), false, 0, -1};
  surface.DrawText(8, 16, "Tili  mk", transparent, all);
  surface.DrawText(8, 16, "__________", transparent, all);
  EXPECT_EQ(Row(1), " Tili__mk__ ") << "blanks show the underscores";
  // One mark for each column of the grid; the cells that show an underscore character are not
  // underlined as well.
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

// The rule of every drawing, one cell at a time: a cell is drawn when its
// centre lies in the rectangle (or on the text's row and columns) and in
// the clip region.
struct CellByCell {
  CellGrid& grid;

  // The centre of column c and row r is at pixel (8c + 4, 16r + 8).
  static POINT Centre(int column, int row) {
    return POINT{column * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2};
  }
  // Division in C++ rounds toward zero, which would put pixels left of or above the grid in cell
  // 0. This rounds down for a positive b: -10 / 8 gives -1 with a remainder, so the result is -2.
  static int Floor(int a, int b) { return a / b - ((a % b != 0) && (a < 0)); }
  // The bounds come before the region, so callers may pass cells outside the grid, as shapes and
  // texts that start left of it do.
  bool Visible(int column, int row, const Region& clip) const {
    return column >= 0 && row >= 0 && column < grid.Columns() && row < grid.Rows() &&
           clip.Contains(Centre(column, row));
  }
  void FillRect(const RECT& rect, COLORREF color, const Region& clip) {
    if (IsRectEmpty(rect)) return;
    for (int row = 0; row < grid.Rows(); ++row) {
      for (int column = 0; column < grid.Columns(); ++column) {
        if (PtInRect(rect, Centre(column, row)) && Visible(column, row, clip)) {
          grid.Put(column, row, Cell{U' ', color, color, false});
        }
      }
    }
  }
  void FillShape(const RECT& rect, COLORREF color, const Region& clip) {
    if (IsRectEmpty(rect)) return;
    // Adding half a cell rounds to the nearest boundary, with the exact middle going right: 19
    // gives column 2, and 20 gives column 3.
    const int firstColumn = Floor(rect.left + kCellWidth / 2, kCellWidth);
    const int wholeEnd = Floor(rect.right, kCellWidth);
    // From 0 to 7 even for a negative edge, because the division rounds down: -3 lies in column -1
    // and leaves 5.
    const int partEighths = rect.right - wholeEnd * kCellWidth;
    for (int row = 0; row < grid.Rows(); ++row) {
      const int centre = Centre(0, row).y;
      if (centre < rect.top || centre >= rect.bottom) continue;
      for (int column = firstColumn; column < wholeEnd; ++column) {
        if (Visible(column, row, clip)) grid.Put(column, row, Cell{kFullBlockCharacter, color, color, false});
      }
      // When the left edge has been rounded past the cell of the right edge, there is nothing to
      // show and the part is dropped. The cell's background is read from the grid and put back,
      // since the block leaves some of it in view.
      if (partEighths > 0 && wholeEnd >= firstColumn && Visible(wholeEnd, row, clip)) {
        grid.Put(wholeEnd, row, Cell{LeftBlock(partEighths), color, grid.At(wholeEnd, row).background, false});
      }
    }
  }
  void DrawText(int x, int y, const std::string& text, const TextStyle& style, const Region& clip) {
    // Text goes by the cell that holds its starting pixel, not by centres. At x = -9 the first
    // character falls in column -2, so the third is the first one that can be seen.
    const int row = Floor(y, kCellHeight);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int column = Floor(x, kCellWidth) + static_cast<int>(i);
      if (!Visible(column, row, clip)) continue;
      // Copied before the cell is overwritten, because transparent text takes over its background
      // and an underscore keeps the whole of it.
      const Cell old = grid.At(column, row);
      if (text[i] == '_' && !style.opaque && old.ch != U' ') {
        Cell underlined = old;
        underlined.underline = true;
        grid.Put(column, row, underlined);
      } else {
        // The cast keeps letters above 127, such as \xE4, from turning negative where char is
        // signed. An underline index of -1 matches no character.
        grid.Put(column, row, Cell{AnsiToUnicode(static_cast<unsigned char>(text[i])), style.foreground,
                                   style.opaque ? style.background : old.background,
                                   static_cast<int>(i) == style.underlineIndex});
      }
    }
  }
};

TEST(CellSurfaceRuns, EveryDrawingMatchesTheRuleOfCellCentresAtAnyPixel) {
  // A fixed seed makes each run draw the same things, so a failing round can be repeated.
  std::mt19937 random(2718);
  // Gives -20 up to limit + 19, so edges fall on both sides of the grid and at any pixel within a
  // cell.
  auto pixel = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit + 40)) - 20; };
  auto rectangle = [&](int width, int height) {
    const int left = pixel(width);
    const int top = pixel(height);
    // The size can come out as zero or negative, down to -10, so empty rectangles are tried too. A
    // braced list is evaluated from left to right, which keeps the random numbers in a fixed
    // order.
    return RECT{left, top, left + pixel(width / 2) + 10, top + pixel(height / 2) + 10};
  };
  CellGrid drawn(13, 6);
  CellGrid expected(13, 6);
  CellSurface surface(drawn);
  CellByCell reference{expected};
  const int width = surface.Width();
  const int height = surface.Height();
  const TextStyle styles[] = {{RGB(0, 0, 0), false, 0, -1}, {RGB(0, 0, 128), true, RGB(255, 255, 255), 1}};
  // Underscores alone, letters mixed with an underscore, and an empty text, so that both branches
  // of the underscore rule and the case of no characters turn up.
  const std::string texts[] = {"Tili", "__", "Kes\xE4m\xF6kki ja _", ""};
  for (int round = 0; round < 400; ++round) {
    // Clip regions of several rectangles, with holes cut in them.
    Region clip;
    // Counts down to 0 inclusive, which adds one to four rectangles. The hole has to be cut after
    // them, or a later rectangle could fill it again.
    for (int n = random() % 4; n >= 0; --n) clip.Add(rectangle(width, height));
    if (random() % 2 == 0) clip.Subtract(rectangle(width, height));
    const RECT rect = rectangle(width, height);
    const COLORREF color = RGB(random() % 256, 0, 0);
    const std::string& text = texts[random() % std::size(texts)];
    const TextStyle& style = styles[random() % std::size(styles)];
    // The three kinds of drawing take turns on grids that are not wiped between rounds, so
    // transparent text and underscores meet whatever earlier rounds left there.
    switch (round % 3) {
      case 0:
        surface.FillRect(rect, color, clip);
        reference.FillRect(rect, color, clip);
        break;
      case 1:
        surface.FillShape(rect, color, clip);
        reference.FillShape(rect, color, clip);
        break;
      default:
        surface.DrawText(rect.left, rect.top, text, style, clip);
        reference.DrawText(rect.left, rect.top, text, style, clip);
        break;
    }
    for (int row = 0; row < drawn.Rows(); ++row) {
      for (int column = 0; column < drawn.Columns(); ++column) {
        // Stops at the first difference. The grids carry over to the next round, so one wrong cell
        // would go on failing and hide where it began.
        ASSERT_EQ(drawn.At(column, row), expected.At(column, row))
            << "round " << round << ", cell " << column << "," << row << ", rect " << rect.left << ","
            << rect.top << "," << rect.right << "," << rect.bottom;
      }
    }
  }
}

TEST(CellGridRuns, ARunMarksItsRowOnlyWhenACellChanges) {
  CellGrid grid(6, 3);
  // Clears the marks first, so that those seen below can come from the runs alone.
  grid.ClearDamage();
  const Cell blank{};
  grid.PutRun(1, -3, 10, blank);  // every cell already is blank; the run is cut to the row
  EXPECT_FALSE(grid.RowDamaged(1));
  // Differs from a blank in its colours but not in its character, so a comparison of characters
  // alone would miss the change.
  const Cell red{U' ', RGB(255, 0, 0), RGB(255, 0, 0), false};
  // Reaches past the last column, 5, so columns 4 and 5 are the ones that change.
  grid.PutRun(1, 4, 9, red);
  grid.PutRun(5, 0, 5, red);  // no such row
  EXPECT_TRUE(grid.RowDamaged(1));
  EXPECT_FALSE(grid.RowDamaged(0));
  EXPECT_FALSE(grid.RowDamaged(2));
  for (int column = 0; column < 6; ++column) EXPECT_EQ(grid.At(column, 1) == red, column >= 4) << column;
}

}  // namespace
}  // namespace platform
