// The terminal output's pure parts: the colour table at each colour depth,
// the characters shown without box drawing, and the cells a refresh writes.
#include "platform/terminal_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"

namespace platform {
namespace {

using terminal::CellColors;
using terminal::CharacterSet;
using terminal::ColorDepth;

// The expected index into the eight basic colours is kept apart from the brightness: full red is 1
// and bright, a dark red is 1 and not.
struct ColorCase {
  std::string label;
  COLORREF color;
  int eight;
  bool bright;
  int palette256;
};

// The expected palette numbers come from the xterm layout. The colour cube is 16 + 36r + 6g + b
// with levels 0 to 5, so pure red is 16 + 180 = 196 and teal, at level 2 twice, is 16 + 12 + 2 =
// 30. The gray ramp starts at 232 with 8 and goes up by 10: 128 is met exactly by 244, and 192 is
// closest to the 188 of 250. Among the eight, gray is bright black, not a dark white.
TEST(TerminalOutput, NearestColours) {
  const std::vector<ColorCase> cases = {
      {"pure red", RGB(255, 0, 0), 1, true, 196},
      {"pure green", RGB(0, 255, 0), 2, true, 46},
      {"black", RGB(0, 0, 0), 0, false, 16},
      {"white", RGB(255, 255, 255), 7, true, 231},
      {"silver, the button face", RGB(192, 192, 192), 7, false, 250},
      {"gray, the gray text", RGB(128, 128, 128), 0, true, 244},
      {"navy, the highlight", RGB(0, 0, 128), 4, false, 18},
      {"teal, the desktop", RGB(0, 128, 128), 6, false, 30},
      {"a dark red", RGB(150, 10, 20), 1, false, 88},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts as the opposite of what is expected, so a function that forgets to write the flag
    // fails the case.
    bool bright = !c.bright;
    EXPECT_EQ(terminal::NearestOfEight(c.color, &bright), c.eight);
    EXPECT_EQ(bright, c.bright);
    EXPECT_EQ(terminal::NearestOf256(c.color), c.palette256);
  }
  // A COLORREF keeps red in its lowest byte, so this value is stored as 0x563412. The terminal
  // wants red on top, and the bytes must change places.
  EXPECT_EQ(terminal::DirectColor(RGB(0x12, 0x34, 0x56)), 0x123456);
}

// Counts between two depths fall to the lower one: 88 colours are used as eight, and two count as
// none.
TEST(TerminalOutput, DepthOfTheTerminalsColours) {
  const std::vector<std::pair<int, ColorDepth>> cases = {
      {0, ColorDepth::kNone},   {2, ColorDepth::kNone},   {8, ColorDepth::kEight},
      {16, ColorDepth::kEight}, {88, ColorDepth::kEight}, {256, ColorDepth::k256},
      {0x1000000, ColorDepth::kDirect},
  };
  for (const auto& [colors, depth] : cases) {
    SCOPED_TRACE(colors);
    EXPECT_EQ(terminal::DepthOf(colors), depth);
  }
}

// The character is a letter on purpose: filled block shapes follow other rules when there are no
// colours.
Cell MakeCell(COLORREF foreground, COLORREF background, bool underline = false) {
  return Cell{U'x', foreground, background, underline};
}

// The expected attributes are given by position after the two colours: bold, reverse, dim,
// underline. Trailing ones may be left out.
struct CellCase {
  std::string label;
  Cell cell;
  ColorDepth depth;
  CellColors expected;
};

// Cells are built from the system colours, so a change to those colours also changes these
// numbers. With eight colours a bright foreground is shown by bold, as in {7, 4, true}, and a
// bright background simply loses its brightness: the white window is 7, like the silver button.
// Without colours the difference has to come from attributes: reversed for a highlight or a
// caption, dimmed for gray text. The underline of a mnemonic is kept at either depth tried.
TEST(TerminalOutput, SystemColoursOfTheLookAtEachDepth) {
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const COLORREF grayText = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
  const COLORREF captionText = GetSysColor(COLOR_CAPTIONTEXT);
  const COLORREF workspace = GetSysColor(COLOR_BACKGROUND);
  const std::vector<CellCase> cases = {
      {"window text, 256", MakeCell(windowText, window), ColorDepth::k256, {16, 231}},
      {"highlight, 256", MakeCell(highlightText, highlight), ColorDepth::k256, {231, 18}},
      {"gray text on a button, 256", MakeCell(grayText, face), ColorDepth::k256, {244, 250}},
      {"desktop, 256", MakeCell(windowText, workspace), ColorDepth::k256, {16, 30}},
      {"window text, 8", MakeCell(windowText, window), ColorDepth::kEight, {0, 7}},
      {"highlight, 8: bright white in bold", MakeCell(highlightText, highlight), ColorDepth::kEight,
       {7, 4, true}},
      {"gray text, 8: bright black in bold", MakeCell(grayText, face), ColorDepth::kEight,
       {0, 7, true}},
      {"caption, direct", MakeCell(captionText, caption), ColorDepth::kDirect, {0xFFFFFF, 0x000080}},
      {"window text, none", MakeCell(windowText, window), ColorDepth::kNone, {}},
      {"highlight, none: reversed", MakeCell(highlightText, highlight), ColorDepth::kNone,
       {-1, -1, false, true}},
      {"caption, none: reversed", MakeCell(captionText, caption), ColorDepth::kNone,
       {-1, -1, false, true}},
      {"gray text, none: dimmed", MakeCell(grayText, face), ColorDepth::kNone,
       {-1, -1, false, false, true}},
      {"a mnemonic, none", MakeCell(windowText, face, true), ColorDepth::kNone,
       {-1, -1, false, false, false, true}},
      {"a mnemonic, 256", MakeCell(windowText, face, true), ColorDepth::k256,
       {16, 250, false, false, false, true}},
      {"a red bar, 8", MakeCell(RGB(255, 0, 0), RGB(255, 0, 0)), ColorDepth::kEight, {1, 1, true}},
      {"a green bar, 256", MakeCell(RGB(0, 255, 0), RGB(0, 255, 0)), ColorDepth::k256, {46, 46}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.label);
    const CellColors got = terminal::ColorsOf(c.cell, c.depth);
    // Compared field by field, so that a failure names the attribute that differs.
    EXPECT_EQ(got.foreground, c.expected.foreground);
    EXPECT_EQ(got.background, c.expected.background);
    EXPECT_EQ(got.bold, c.expected.bold);
    EXPECT_EQ(got.reverse, c.expected.reverse);
    EXPECT_EQ(got.dim, c.expected.dim);
    EXPECT_EQ(got.underline, c.expected.underline);
  }
}

// The codeset decides first: without UTF-8 even the Linux console gets ASCII. The terminal's name
// matters only after that, to tell a console that has letters but no box drawing.
TEST(TerminalOutput, CharacterSetOfTheLocaleAndTerminal) {
  struct Case {
    const char* codeset;
    const char* term;
    CharacterSet expected;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "xterm-256color", CharacterSet::kUnicode},
      {"UTF-8", "tmux-256color", CharacterSet::kUnicode},
      {"UTF-8", "linux", CharacterSet::kNoBoxDrawing},
      {"ANSI_X3.4-1968", "xterm", CharacterSet::kAscii},
      {"ISO-8859-1", "linux", CharacterSet::kAscii},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codeset) + " " + c.term);
    EXPECT_EQ(terminal::ChooseCharacterSet(c.codeset, c.term), c.expected);
  }
}

TEST(TerminalOutput, AsciiFallback) {
  // The two strings are paired by position and must stay the same length, because the loop runs
  // over the first and indexes the second. The partial blocks round to a whole cell: one to three
  // eighths become a space, and from one half on they become "#".
  const std::u32string symbols = U"┌┐└┘─│═║╔╗╚╝▲▼◄►░▒▓█•▏▎▍▌▋▊▉";
  const std::u32string ascii = U"++++-|=|++++^v<>.:##*   ####";
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(terminal::ShownCharacter(symbols[i], CharacterSet::kUnicode), symbols[i]);
    EXPECT_EQ(terminal::ShownCharacter(symbols[i], CharacterSet::kNoBoxDrawing), ascii[i]);
    EXPECT_EQ(terminal::ShownCharacter(symbols[i], CharacterSet::kAscii), ascii[i]);
  }
  struct Case {
    char32_t ch;
    char32_t unicode;
    char32_t noBoxes;
    char32_t ascii;
  };
  // Control characters become "?" in all three sets, even the one with full Unicode, since writing
  // them out could upset the screen. The accented letter shows the difference between the two
  // smaller sets: only the ASCII one loses it.
  const std::vector<Case> others = {
      {U'a', U'a', U'a', U'a'},
      {U'ä', U'ä', U'ä', U'?'},
      {U'€', U'€', U'€', U'?'},
      {U'\x01', U'?', U'?', U'?'},
      {U'\x85', U'?', U'?', U'?'},
  };
  for (const Case& c : others) {
    SCOPED_TRACE(static_cast<unsigned>(c.ch));
    EXPECT_EQ(terminal::ShownCharacter(c.ch, CharacterSet::kUnicode), c.unicode);
    EXPECT_EQ(terminal::ShownCharacter(c.ch, CharacterSet::kNoBoxDrawing), c.noBoxes);
    EXPECT_EQ(terminal::ShownCharacter(c.ch, CharacterSet::kAscii), c.ascii);
  }
}

// A filled shape's cell: its character in the shape's colour over the
// cell's background (the shape's own colour but at its right edge).
Cell Fill(char32_t ch, COLORREF color, COLORREF background) { return Cell{ch, color, background, false}; }

// Without colours, green and white stay solid, while red and black become a half-tone. A half-tone
// has no partial blocks, so a red edge is rounded: four eighths give a full half-tone cell and
// three eighths a space. The character set comes after that, which is why red in ASCII ends as ":"
// and green as "#".
TEST(TerminalOutput, FilledShapesWithoutColoursShowTheirColourByDensity) {
  const COLORREF green = RGB(0, 255, 0);
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF paper = RGB(192, 192, 192);
  struct Case {
    std::string label;
    Cell cell;
    ColorDepth depth;
    CharacterSet set;
    char32_t shown;
  };
  const std::vector<Case> cases = {
      {"green, in colour", Fill(U'█', green, green), ColorDepth::k256, CharacterSet::kUnicode, U'█'},
      {"red, in colour", Fill(U'█', red, red), ColorDepth::kEight, CharacterSet::kUnicode, U'█'},
      {"red's end, in colour", Fill(U'▍', red, paper), ColorDepth::k256, CharacterSet::kUnicode, U'▍'},
      {"green, no colours", Fill(U'█', green, green), ColorDepth::kNone, CharacterSet::kUnicode, U'█'},
      {"green's end, no colours", Fill(U'▎', green, paper), ColorDepth::kNone, CharacterSet::kUnicode, U'▎'},
      {"red, no colours", Fill(U'█', red, red), ColorDepth::kNone, CharacterSet::kUnicode, U'▒'},
      {"red's end of half a cell", Fill(U'▌', red, paper), ColorDepth::kNone, CharacterSet::kUnicode, U'▒'},
      {"red's end of three eighths", Fill(U'▍', red, paper), ColorDepth::kNone, CharacterSet::kUnicode, U' '},
      {"black, no colours", Fill(U'█', RGB(0, 0, 0), 0), ColorDepth::kNone, CharacterSet::kUnicode, U'▒'},
      {"white, no colours", Fill(U'█', RGB(255, 255, 255), 0), ColorDepth::kNone, CharacterSet::kUnicode, U'█'},
      {"green, no colours, ASCII", Fill(U'█', green, green), ColorDepth::kNone, CharacterSet::kAscii, U'#'},
      {"red, no colours, ASCII", Fill(U'█', red, red), ColorDepth::kNone, CharacterSet::kAscii, U':'},
      {"red's end, no colours, console", Fill(U'▊', red, paper), ColorDepth::kNone, CharacterSet::kNoBoxDrawing,
       U':'},
      {"green's end, in colour, console", Fill(U'▊', green, paper), ColorDepth::kEight,
       CharacterSet::kNoBoxDrawing, U'#'},
      {"green's short end, in colour, ASCII", Fill(U'▏', green, paper), ColorDepth::k256, CharacterSet::kAscii,
       U' '},
      {"text keeps its characters", Fill(U'T', red, paper), ColorDepth::kNone, CharacterSet::kUnicode, U'T'},
      {"a shade is no shape's fill", Fill(U'░', red, paper), ColorDepth::kNone, CharacterSet::kUnicode, U'░'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // This overload takes the whole cell and the depth, as the character alone does not tell which
    // colour it has to stand for.
    EXPECT_EQ(terminal::ShownCharacter(c.cell, c.set, c.depth), c.shown);
  }
  // Their density shows the colour, so they are neither dimmed nor
  // reversed as text of those colours would be.
  for (const Cell& cell : {Fill(U'▋', green, paper), Fill(U'█', RGB(255, 255, 255), RGB(0, 0, 0))}) {
    EXPECT_EQ(terminal::ColorsOf(cell, ColorDepth::kNone), CellColors{});
  }
  // The same green on the same paper, but as a letter, is still dimmed. So the exemption above
  // depends on the character, not on the colours.
  EXPECT_TRUE(terminal::ColorsOf(Cell{U'g', green, paper, false}, ColorDepth::kNone).dim);
}

using Positions = std::vector<terminal::ShownCells::Position>;

// A cell is written only if its row is damaged and it differs from what was last shown; after a
// Forget or a change of size neither condition counts.
TEST(TerminalOutput, OnlyChangedCellsOfDamagedRowsAreWritten) {
  CellGrid grid(3, 2);
  grid.ClearDamage();
  terminal::ShownCells shown;
  // The damage was cleared just before, so all 3 * 2 cells come out only because nothing has been
  // shown yet.
  EXPECT_EQ(shown.Update(grid).size(), 6u) << "the first refresh writes everything";
  EXPECT_TRUE(shown.Update(grid).empty());

  grid.Put(1, 1, Cell{U'a', 0, 0, false});
  grid.Put(2, 1, grid.At(2, 1));  // damaged, unchanged
  // The row's damage alone is not enough: the cell put back unchanged at 2,1 must not be written
  // again.
  EXPECT_EQ(shown.Update(grid), (Positions{{1, 1}}));
  grid.ClearDamage();
  EXPECT_TRUE(shown.Update(grid).empty());

  // A cell that changed in an undamaged row is not the grid's change to show.
  grid.Put(0, 0, Cell{U'b', 0, 0, false});
  // Clearing the damage before the update hides the change from it, so the new cell stays
  // unwritten until something makes the whole screen be sent again.
  grid.ClearDamage();
  EXPECT_TRUE(shown.Update(grid).empty());

  // Forgetting what was shown brings back the state of the first refresh: all six cells are
  // written although no row is damaged, including the one at 0,0 that was passed over.
  shown.Forget();
  EXPECT_EQ(shown.Update(grid).size(), 6u) << "after a resume";
  grid.Resize(2, 2);
  EXPECT_EQ(shown.Update(grid).size(), 4u) << "after a resize";
}

}  // namespace
}  // namespace platform
