// The cell look's drawing of controls on a grid of its own: which cells a
// rectangle covers, mnemonics, and how labels, buttons, group boxes, fields
// and icons fit the room they have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cell_controls_look.h"
#include "platform/gdi.h"
#include "platform/resource_data.h"
#include "platform/surface.h"
#include "tests/platform/control_test_support.h"

namespace platform::testing {
namespace {

// Each test paints straight into a small grid through the surface and then reads the cells back,
// with no windows or messages involved. The grid is declared before the surface because the
// surface is built on it and members are initialised in order of declaration.
class CellLookControlsTest : public ::testing::Test {
 protected:
  static constexpr int kColumns = 24;
  static constexpr int kRows = 5;

  // A rectangle of whole cells.
  static RECT Cells(int column, int row, int columns, int rows) {
    return RECT{column * kCellWidth, row * kCellHeight, (column + columns) * kCellWidth,
                (row + rows) * kCellHeight};
  }
  std::string Text(int column, int row, int count) const { return CellText(grid, column, row, count); }
  // The column of the one underlined cell of a row, or -1.
  int Underlined(int row) const {
    // A second mark in the row is reported as a failure here, so a caller that gets a column back
    // also learns whether it was the sole one.
    int found = -1;
    for (int column = 0; column < kColumns; ++column) {
      if (grid.At(column, row).underline) {
        EXPECT_EQ(found, -1) << "two marks in row " << row;
        found = column;
      }
    }
    return found;
  }
  // Called at the start of each case, since the grid outlives the loop and a shorter text would
  // otherwise leave the end of a longer one behind.
  void Clear() { grid.Resize(kColumns, kRows); }

  CellGrid grid{kColumns, kRows};
  CellSurface surface{grid};
  // Covers the whole grid, 192 x 80 pixels, so clipping plays no part in these tests.
  Region all{RECT{0, 0, kColumns * kCellWidth, kRows * kCellHeight}};
  ControlColors colors{RGB(0, 0, 0), RGB(192, 192, 192)};
};

TEST_F(CellLookControlsTest, ARectangleCoversTheCellsWhoseCentresLieInIt) {
  // Dialog units are 2 pixels each way; cells are 8 x 16 pixels.
  struct Case {
    const char* name;
    RECT rect;
    CellSpan columns, rows;
    int textRow;
  };
  // A column counts when its centre, 8 * column + 4, is at or after the left edge and before the
  // right one. For the label, 12 to 96 takes in centres 12 to 92, which are columns 1 to 11. Rows
  // work alike with 16 * row + 8. The two buttons have the same height of 36 pixels, yet one gets
  // two rows and the other three, because their tops fall differently against the centres. Text
  // goes to the middle row, or to the upper of two.
  const Case cases[] = {
      {"label 42 x 8 at 6, 25", {12, 50, 96, 66}, {1, 11}, {3, 1}, 3},
      {"edit 164 x 12 at 50, 23", {100, 46, 428, 70}, {12, 41}, {3, 1}, 3},
      {"button 55 x 18 at 159, 73", {318, 146, 428, 182}, {40, 13}, {9, 2}, 9},
      {"button 55 x 18 at 159, 51", {318, 102, 428, 138}, {40, 13}, {6, 3}, 7},
      {"whole cells", {16, 32, 48, 48}, {2, 4}, {2, 1}, 2},
      {"too thin for any row", {0, 0, 40, 6}, {0, 5}, {0, 0}, 0},
      {"left of the screen", {-10, 0, 12, 16}, {-1, 2}, {0, 1}, 0},
      {"a left edge on a centre", {-12, 0, 12, 16}, {-2, 3}, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellSpan columns = CoveredColumns(c.rect);
    const CellSpan rows = CoveredRows(c.rect);
    EXPECT_EQ(columns.first, c.columns.first);
    EXPECT_EQ(columns.count, c.columns.count);
    EXPECT_EQ(rows.first, c.rows.first);
    EXPECT_EQ(rows.count, c.rows.count);
    // A rectangle that covers no row has no row for its text, so the value in the table is not
    // compared then.
    if (rows.count > 0) {
      EXPECT_EQ(TextRowOf(c.rect), c.textRow);
    }
  }
}

TEST_F(CellLookControlsTest, AnAmpersandMarksTheMnemonicAndTwoMakeOne) {
  struct Case {
    const char* text;
    const char* shown;
    // An index into the shown text, after the ampersands are gone, or -1 for none.
    int mnemonic;
  };
  // In "&&&x" the first two ampersands make one and the third marks the x, at index 1 of "&x".
  // When two letters are marked, as in "&a&b", the first wins and the second ampersand just
  // disappears. An ampersand with nothing after it is dropped.
  const Case cases[] = {
      {"&OK", "OK", 0},          {"Tili&nimi:", "Tilinimi:", 4}, {"Plain", "Plain", -1},
      {"A && B", "A & B", -1},   {"&&&x", "&x", 1},              {"&a&b", "ab", 0},
      {"last&", "last", -1},     {"", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const MnemonicText stripped = StripMnemonic(c.text);
    EXPECT_EQ(stripped.text, c.shown);
    EXPECT_EQ(stripped.mnemonic, c.mnemonic);
  }
}

// A text of n cells gets brackets with inner blanks when there are n + 4 cells, tight brackets
// when there are n + 2, and none below that, where it is cut to fit. A default button shows > and
// < in place of the blanks, and keeps those rather than the brackets when room is short.
TEST_F(CellLookControlsTest, APushButtonsBracketsNarrowToItsRoom) {
  struct Case {
    const char* text;
    bool isDefault;
    int columns;
    const char* shown;  // the button's cells
    int underline;      // column of the mnemonic, -1 none
  };
  // Cells left over are shared with the odd one on the right: "[ OK ]" in 9 leaves three, one
  // before and two after. The underline moves with the text, so the O of "OK" is at column 3 there
  // and at 0 once the brackets are gone.
  const Case cases[] = {
      {"&OK", false, 6, "[ OK ]", 2},
      {"&OK", false, 9, " [ OK ]  ", 3},
      {"&OK", false, 5, "[OK] ", 1},
      {"&OK", false, 2, "OK", 0},
      {"&OK", false, 1, "O", 0},
      {"&OK", true, 6, "[>OK<]", 2},
      {"&OK", true, 5, ">OK< ", 1},
      {"&OK", true, 3, "OK ", 0},
      {"&Ensimm\xE4inen", false, 13, "[Ensimmäinen]", 1},
      {"<<", false, 6, "[ << ]", -1},
      {"P&oista", false, 4, "Pois", 1},
      {"Tiedot&x", false, 4, "Tied", -1},  // the mark fell off the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.isDefault ? " default" : "") + " in " + std::to_string(c.columns));
    Clear();
    ButtonFace face;
    face.kind = c.isDefault ? ButtonFace::Kind::kDefaultPush : ButtonFace::Kind::kPush;
    face.text = c.text;
    // The button starts at column 0, so columns of the grid and of the button are the same numbers
    // in the table.
    PaintCellButton(surface, Cells(0, 1, c.columns, 1), face, colors, all);
    EXPECT_EQ(Text(0, 1, c.columns), c.shown);
    EXPECT_EQ(Text(c.columns, 1, 1), " ");  // nothing beyond the button
    EXPECT_EQ(Underlined(1), c.underline);
  }
}

// The mark takes three cells and a blank follows it, so "Grafiikka" needs 9 + 4 = 13 cells and
// "Summa" 9. With less room the text is cut from its end, and then the mark itself.
TEST_F(CellLookControlsTest, ChoicesShowTheirMarkBeforeTheirText) {
  struct Case {
    const char* name;
    ButtonFace::Kind kind;
    bool checked;
    int columns;
    const char* shown;
  };
  const Case cases[] = {
      {"check box", ButtonFace::Kind::kCheckBox, false, 13, "[ ] Grafiikka"},
      {"checked check box", ButtonFace::Kind::kCheckBox, true, 13, "[X] Grafiikka"},
      {"radio button", ButtonFace::Kind::kRadio, false, 9, "( ) Summa"},
      {"chosen radio button", ButtonFace::Kind::kRadio, true, 9, "(•) Summa"},
      {"no room for all the text", ButtonFace::Kind::kCheckBox, true, 7, "[X] Gra"},
      {"room for the mark only", ButtonFace::Kind::kRadio, true, 2, "(•"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    ButtonFace face;
    face.kind = c.kind;
    face.checked = c.checked;
    face.text = c.kind == ButtonFace::Kind::kCheckBox ? "Grafiikka" : "Summa";
    PaintCellButton(surface, Cells(1, 0, c.columns, 1), face, colors, all);
    EXPECT_EQ(Text(1, 0, c.columns), c.shown);
    EXPECT_EQ(Text(1 + c.columns, 0, 1), " ");
  }
}

// Text in the top edge has the columns between the two corners. " Lajittelu " fills 11 of 14 and
// the line goes on for three; " Tililajit  " is 12 cells for 10 and loses its trailing blanks. A
// box one row high has no room for a frame and becomes a plain rule, with a blank on each side of
// its text.
TEST_F(CellLookControlsTest, AGroupBoxIsAFrameWithItsTextInTheTopEdge) {
  struct Case {
    const char* text;
    int columns, rows;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {" &Lajittelu ", 16, 4, {"┌ Lajittelu ───┐", "│              │", "│              │", "└──────────────┘"}},
      {" &Tililajit  ", 12, 3, {"┌ Tililajit┐", "│          │", "└──────────┘"}},
      {"Tililajit", 9, 2, {"┌Tililaj┐", "└───────┘"}},
      {"", 5, 2, {"┌───┐", "└───┘"}},
      {"Ryhm\xE4", 12, 1, {" Ryhmä ─────"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Clear();
    ButtonFace face;
    face.kind = ButtonFace::Kind::kGroupBox;
    face.text = c.text;
    PaintCellButton(surface, Cells(0, 0, c.columns, c.rows), face, colors, all);
    std::vector<std::string> lines;
    // Whole rows are compared, so the sides and the empty inside of the frame are checked along
    // with its top.
    for (int row = 0; row < c.rows; ++row) lines.push_back(Text(0, row, c.columns));
    EXPECT_EQ(lines, c.lines);
  }
}

// A dialog's columns widen where a text needs more cells than its template
// gives: each row of a case is a control, given and expected as the first
// column and the count of columns it covers, the client's width last.
TEST_F(CellLookControlsTest, ADialogsColumnsWidenWhereATextNeedsMoreCellsAndKeepTheirOrder) {
  using Kind = DialogItemRoom::Kind;
  struct Item {
    Kind kind;
    const char* text;
    // The position the template gives, in cells; the two fields after it say where the control has
    // to end up.
    int column, columns, rows;
    int expectedColumn, expectedColumns;
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    int width, expectedWidth;
  };
  // In the second case "Tilin nimi:" is 11 cells and its label grows from 9 to 12, so all that
  // stands to its right moves by three. In the third, both radio buttons need 8 + 4 = 12 cells and
  // have 10; as they share columns, the dialog grows by two and not four. In the fifth, the button
  // gains one cell and the check box three, which together make 30 into 34.
  const Case cases[] = {
      {"texts that fit move nothing",
       {{Kind::kLabel, "&Summa:", 1, 9, 1, 1, 9}, {Kind::kOther, "", 10, 10, 1, 10, 10}},
       24, 24},
      {"a label two cells short grows by three, pushing the field after it and the edge",
       {{Kind::kLabel, "Tilin &nimi:", 1, 9, 1, 1, 12},
        {Kind::kOther, "", 10, 23, 1, 13, 23},
        {Kind::kPushButton, "E&xit", 34, 13, 2, 37, 13}},
       48, 51},
      {"a radio button and the group box around it widen together",
       {{Kind::kGroupBox, " &Tililajit  ", 1, 12, 6, 1, 14},
        {Kind::kChoice, "Tulotili", 2, 10, 1, 2, 12},
        {Kind::kChoice, "Menotili", 2, 10, 1, 2, 12},
        {Kind::kOther, "", 14, 9, 6, 16, 9}},
       24, 26},
      {"a label of two rows wraps instead",
       {{Kind::kLabel, "Tiedoston &Nimi:", 1, 10, 2, 1, 10}, {Kind::kOther, "", 11, 12, 1, 11, 12}},
       24, 24},
      {"a push button needs its brackets, a check box its mark",
       {{Kind::kPushButton, "&Ensimm\xE4inen", 0, 12, 2, 0, 13},
        {Kind::kChoice, "&Grafiikka", 14, 10, 1, 15, 13}},
       30, 34},
      {"an empty label needs nothing",
       {{Kind::kLabel, "", 0, 2, 1, 0, 2}, {Kind::kOther, "", 2, 3, 1, 2, 3}}, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DialogItemRoom> items;
    for (const Item& item : c.items) {
      items.push_back(DialogItemRoom{item.kind, item.text, Cells(item.column, 0, item.columns, item.rows)});
    }
    // The rectangles are changed in place and the added width comes back in pixels. The caller has
    // to widen the client area by that much for the moved controls to fit.
    const int growth = CellFitDialogTexts(items, c.width * kCellWidth);
    EXPECT_EQ(c.width + growth / kCellWidth, c.expectedWidth);
    // Growth by part of a cell would shift edges against the cell centres, and controls could then
    // cover a different count of columns.
    EXPECT_EQ(growth % kCellWidth, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const CellSpan columns = CoveredColumns(items[i].rect);
      EXPECT_EQ(columns.first, c.items[i].expectedColumn) << "item " << i;
      EXPECT_EQ(columns.count, c.items[i].expectedColumns) << "item " << i;
      EXPECT_EQ(CoveredRows(items[i].rect).count, c.items[i].rows) << "item " << i << ": rows are left alone";
    }
  }
}

// Lines break at a space or at a newline, and each is aligned by itself. A word too long for the
// row is cut, and lines beyond the last row are not shown, as with "kolme". When centring leaves
// an odd cell it goes to the right: "kaksi" in 6 starts at column 0.
TEST_F(CellLookControlsTest, LabelsBreakAtSpacesAndAlignInTheirRows) {
  struct Case {
    const char* text;
    StaticFace::Align align;
    int columns, rows;
    std::vector<std::string> lines;
    // Counted within the broken line, not the whole text: the N of "Nimi:" is character 10 of the
    // text but column 0 of row 1.
    int underlineRow, underlineColumn;
  };
  using Align = StaticFace::Align;
  const Case cases[] = {
      {"Tiedoston &Nimi:", Align::kLeft, 10, 2, {"Tiedoston ", "Nimi:     "}, 1, 0},
      {"Tilitapahtumia:", Align::kLeft, 14, 1, {"Tilitapahtumia"}, -1, -1},
      {"1 / 3", Align::kCenter, 7, 1, {" 1 / 3 "}, -1, -1},
      {"Menot", Align::kRight, 7, 1, {"  Menot"}, -1, -1},
      {"yksi kaksi kolme", Align::kCenter, 6, 2, {" yksi ", "kaksi "}, -1, -1},
      {"rivi\nja &toinen", Align::kLeft, 10, 2, {"rivi      ", "ja toinen "}, 1, 3},
      {"Ti&lit:", Align::kLeft, 8, 1, {"Tilit:  "}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Clear();
    StaticFace face;
    face.text = c.text;
    face.align = c.align;
    PaintCellStatic(surface, Cells(0, 0, c.columns, c.rows), face, colors, all);
    std::vector<std::string> lines;
    for (int row = 0; row < c.rows; ++row) lines.push_back(Text(0, row, c.columns));
    EXPECT_EQ(lines, c.lines);
    for (int row = 0; row < c.rows; ++row) {
      EXPECT_EQ(Underlined(row), row == c.underlineRow ? c.underlineColumn : -1) << "row " << row;
    }
  }
}

// The selection runs from character 6 up to but not including 8, which is "ja". The field starts
// at column 2, so those are columns 8 and 9, and column 10 is plain again.
TEST_F(CellLookControlsTest, AFieldFillsItsWidthAndShowsItsSelectionWhileFocused) {
  const COLORREF paper = RGB(255, 255, 255);
  const ControlColors field{RGB(0, 0, 0), paper};
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    Clear();
    EditFace face;
    face.visibleText = "Ruoka ja kauppa";
    face.selectionStart = 6;
    face.selectionEnd = 8;
    face.focused = focused;
    PaintCellEdit(surface, Cells(2, 1, 10, 1), face, field, all);
    // Read one cell wider on each side, to show that the cut text does not spill out of the field.
    // It is the same with and without the focus.
    EXPECT_EQ(Text(1, 1, 12), " Ruoka ja k ");
    EXPECT_EQ(grid.At(11, 1).background, paper);
    EXPECT_EQ(grid.At(12, 1).background, COLORREF{0});  // outside the field
    const COLORREF selected = focused ? GetSysColor(COLOR_HIGHLIGHT) : paper;
    EXPECT_EQ(grid.At(8, 1).background, selected);
    EXPECT_EQ(grid.At(9, 1).background, selected);
    EXPECT_EQ(grid.At(10, 1).background, paper);
  }
}

// Four by two pixels on two cells give each cell a block of two by two. The left block is R, R, R,
// B and comes out as pure red, not a blend; the right block is all transparent and shows the
// control's background.
TEST_F(CellLookControlsTest, AnIconIsScaledOntoTheCellsItCovers) {
  constexpr PaletteEntry palette[] = {{'R', PixelKind::Color, RGB(255, 0, 0)},
                                      {'B', PixelKind::Color, RGB(0, 0, 255)},
                                      {'.', PixelKind::Transparent, 0}};
  const PictureTemplate picture{ResourceName{1, {}}, 4, 2, 0, 0, palette, "RR..RB.."};
  StaticFace face;
  face.icon = &picture;
  PaintCellStatic(surface, Cells(0, 0, 2, 1), face, colors, all);
  EXPECT_EQ(grid.At(0, 0).background, RGB(255, 0, 0));  // three of its four pixels are red
  EXPECT_EQ(grid.At(1, 0).background, colors.background);  // transparent
}

}  // namespace
}  // namespace platform::testing
