// The screenshots' painter: the capture of tmux read into cells, the
// console fonts read with their Unicode tables, the cells drawn in their
// colours and attributes, and the picture as a PNG of a palette.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tools/screen_png/capture.h"
#include "tools/screen_png/font.h"
#include "tools/screen_png/render.h"

namespace {

using screen_capture::Cell;
using screen_capture::kDefault;
using screen_capture::kDirect;
using screen_capture::Rgb;

// Each call makes a Reader of its own, so attributes still switched on at the end of one capture
// do not colour the next one.
std::vector<screen_capture::Row> Read(const std::string& text) {
  std::istringstream in(text);
  return screen_capture::Reader().Read(in);
}

// --- The capture ----------------------------------------------------------------

TEST(ScreenCapture, AttributesOfTheCellAfterTheSequences) {
  struct Case {
    const char* capture;  // the cell is the last character
    int foreground;
    int background;
    bool bold;
    bool dim;
    bool underline;
    bool reverse;
  };
  // A direct colour is expected as kDirect with red in the top of three bytes: 255;128;0 becomes
  // 0xFF8000. The bright codes land in the upper half of the first sixteen: 97 is 97 - 90 + 8 =
  // 15, and 104 is 104 - 100 + 8 = 12.
  const std::vector<Case> cases = {
      {"x", kDefault, kDefault, false, false, false, false},
      {"\x1b[31mx", 1, kDefault, false, false, false, false},
      {"\x1b[97;104mx", 15, 12, false, false, false, false},
      {"\x1b[38;5;18m\x1b[48;5;231mx", 18, 231, false, false, false, false},
      {"\x1b[38;2;1;2;3;48;2;255;128;0mx", kDirect | 0x010203, kDirect | 0xFF8000, false, false, false, false},
      {"\x1b[1;2;4;7mx", kDefault, kDefault, true, true, true, true},
      {"\x1b[1;2;4;7m\x1b[22;24;27mx", kDefault, kDefault, false, false, false, false},
      {"\x1b[31;41m\x1b[39;49mx", kDefault, kDefault, false, false, false, false},
      // Every form of a reset; a colon's sub-parameter is not one.
      {"\x1b[1;31;44m\x1b[mx", kDefault, kDefault, false, false, false, false},
      {"\x1b[1;31;44m\x1b[0mx", kDefault, kDefault, false, false, false, false},
      {"\x1b[1;31m\x1b[;4mx", kDefault, kDefault, false, false, true, false},
      {"\x1b[4m\x1b[4:0mx", kDefault, kDefault, false, false, false, false},
      // Sequences that are no SGR change nothing and take no cell.
      {"\x1b[31m\x1b[2J\x1b[10;5H\x1b(Bx", 1, kDefault, false, false, false, false},
      // A colour sequence cut short names no colour.
      {"\x1b[31m\x1b[38;5mx", kDefault, kDefault, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Dropping the first character takes the leading ESC out of the failure message. For the plain
    // "x" it leaves an empty text, which substr allows because the position equals the length.
    SCOPED_TRACE(std::string(c.capture).substr(1));
    const auto rows = Read(c.capture);
    ASSERT_EQ(rows.size(), 1u);
    // Exactly one cell shows that the sequences themselves took none; it also keeps the indexing
    // below in range.
    ASSERT_EQ(rows[0].size(), 1u);
    const Cell& cell = rows[0][0];
    EXPECT_EQ(cell.ch, U'x');
    EXPECT_EQ(cell.foreground, c.foreground);
    EXPECT_EQ(cell.background, c.background);
    EXPECT_EQ(cell.bold, c.bold);
    EXPECT_EQ(cell.dim, c.dim);
    EXPECT_EQ(cell.underline, c.underline);
    EXPECT_EQ(cell.reverse, c.reverse);
  }
}

TEST(ScreenCapture, RowsAndCharacters) {
  // Attributes hold from one line to the next; a carriage return takes no
  // cell; the last line's newline makes no empty row; UTF-8 of two and
  // three bytes is one cell, a broken sequence one U+FFFD.
  const auto rows = Read("\x1b[7mä\r\n╔═\n\xC3x\xFF\n");
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].size(), 1u);
  EXPECT_EQ(rows[0][0].ch, U'ä');
  ASSERT_EQ(rows[1].size(), 2u);
  EXPECT_EQ(rows[1][0].ch, U'╔');
  EXPECT_EQ(rows[1][1].ch, U'═');
  // The reverse switched on in row 0 was never switched off, so it must still hold here.
  EXPECT_TRUE(rows[1][1].reverse);
  // 0xC3 announces a second byte, but an x follows: the lead alone becomes U+FFFD and the x must
  // survive as a cell of its own. 0xFF can start no character at all.
  ASSERT_EQ(rows[2].size(), 3u);
  EXPECT_EQ(rows[2][0].ch, U'\uFFFD');
  EXPECT_EQ(rows[2][1].ch, U'x');
  EXPECT_EQ(rows[2][2].ch, U'\uFFFD');
  EXPECT_TRUE(Read("").empty());
  EXPECT_EQ(Read("\n\n").size(), 2u) << "empty rows in the middle stay";
}

TEST(ScreenCapture, TheColoursOf256) {
  struct Case {
    int color;
    Rgb rgb;
  };
  // From 16 to 231 the number is 16 + 36r + 6g + b with levels 0, 95, 135, 175, 215, 255: 18 is b
  // = 2, so blue 135, and 196 is r = 5, so red 255. From 232 on come greys of 8 + 10n, so 255
  // gives 8 + 230 = 238.
  const std::vector<Case> cases = {
      {0, {0, 0, 0}},        {7, {192, 192, 192}},   {9, {255, 0, 0}},     {16, {0, 0, 0}},
      {18, {0, 0, 135}},     {21, {0, 0, 255}},      {196, {255, 0, 0}},   {231, {255, 255, 255}},
      {232, {8, 8, 8}},      {255, {238, 238, 238}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(screen_capture::RgbOf256(c.color), c.rgb);
  }
  // The second argument is what kDefault stands for; a direct colour carries its own three bytes
  // and ignores it.
  EXPECT_EQ(screen_capture::RgbOf(kDefault, {1, 2, 3}), (Rgb{1, 2, 3}));
  EXPECT_EQ(screen_capture::RgbOf(kDirect | 0x102030, {}), (Rgb{0x10, 0x20, 0x30}));
}

// --- The fonts --------------------------------------------------------------

void PutLittle16(std::string& out, unsigned value) {
  // Low byte first, whatever the host's own order: 0xFFFE is written as FE FF.
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}
void PutLittle32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A PSF 1 font of 256 glyphs of 8 x 4 with a table: glyph 1 is 'A', and a
// sequence of A and a combining ring names it too; glyph 2 is U+FFFD;
// glyph 3 is ◀.
std::string Psf1(bool withTable = true) {
  // The two magic bytes, the mode, where 2 announces a Unicode table, and the bytes per glyph.
  // Rows are one byte wide, so that last value is the height too.
  std::string font = {'\x36', '\x04', static_cast<char>(withTable ? 2 : 0), '\x04'};
  std::string glyphs(256 * 4, '\0');
  // One byte per row, the highest bit leftmost: 0x80 lights x = 0, 0x40 x = 1, 0x20 x = 2, and
  // 0xFF the whole row.
  const std::string a = {'\x80', '\x40', '\x20', '\xFF'};
  const std::string box = {'\xFF', '\x81', '\x81', '\xFF'};
  const std::string left = {'\x01', '\x07', '\x1F', '\x07'};
  // A glyph starts at its number times 4, so offsets 4, 8 and 12 are glyphs 1, 2 and 3; the others
  // stay blank.
  glyphs.replace(4, 4, a);
  glyphs.replace(8, 4, box);
  glyphs.replace(12, 4, left);
  font += glyphs;
  if (!withTable) return font;
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph == 1) {
      PutLittle16(font, 'A');
      // 0xFFFE opens a sequence, so the B and U+030A after it name the glyph only together. B
      // alone must not find it.
      PutLittle16(font, 0xFFFE);
      PutLittle16(font, 'B');
      PutLittle16(font, 0x030A);
    }
    if (glyph == 2) PutLittle16(font, 0xFFFD);
    if (glyph == 3) PutLittle16(font, 0x25C0);
    // Entries carry no number and belong to glyphs by position, so even a glyph without a name
    // needs its 0xFFFF; leaving one out would shift all later names.
    PutLittle16(font, 0xFFFF);
  }
  return font;
}

// A PSF 2 font of two glyphs of 10 x 2, rows of two bytes: 'ä' lights its
// rightmost pixel at the top, '?' its leftmost at the bottom.
std::string Psf2(uint32_t width = 10, uint32_t glyphBytes = 4) {
  std::string font;
  // Eight words make the 32 bytes that the third word gives as the header's size. The fourth, 1,
  // announces the table; then come the glyph count, the bytes per glyph, the height and the width.
  for (uint32_t word : {0x864AB572u, 0u, 32u, 1u, 2u, glyphBytes, 2u, width}) PutLittle32(font, word);
  // A brace list keeps the zero bytes, where a plain literal would end at the first one. Byte 1
  // belongs to the top row, and its 0x40 is x = 8 + 1 = 9.
  font += std::string{'\x00', '\x40', '\x00', '\x00'};
  font += std::string{'\x00', '\x00', '\x80', '\x00'};
  // The names are UTF-8 here, and 0xFF, which UTF-8 never uses, ends each glyph's entry.
  font += "\xC3\xA4\xFF?\xFF";
  return font;
}

// A refusal is reported with the parser's own message, but the empty optional is still returned,
// so callers must assert on it before using the font.
std::optional<screen_png::Font> Parse(const std::string& bytes) {
  std::string error;
  std::optional<screen_png::Font> font = screen_png::Font::Parse(bytes, &error);
  EXPECT_TRUE(font.has_value()) << error;
  return font;
}

TEST(ConsoleFont, GlyphsByTheirCharacters) {
  const std::optional<screen_png::Font> font = Parse(Psf1());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Width(), 8);
  EXPECT_EQ(font->Height(), 4);
  struct Case {
    char32_t ch;
    int x;
    int y;
    bool set;
  };
  const std::vector<Case> cases = {
      {U'A', 0, 0, true},       {U'A', 1, 0, false},      {U'A', 1, 1, true},  {U'A', 7, 3, true},
      {U'A', 8, 0, false},      {U'A', -1, 0, false},     {U'A', 0, 4, false},  // outside the cell
      {U'\u25C0', 7, 0, true},  {U'\u25C0', 6, 0, false},
      {U'\u25C4', 7, 0, true},  {U'\u25C4', 6, 0, false},  // ◄ drawn as ◀, its look-alike
      {U'Z', 0, 1, true},       {U'Z', 1, 1, false},        // no glyph: U+FFFD's box
      {U'B', 1, 1, false},      // named only in a sequence
      {U' ', 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<unsigned>(c.ch)) + " at " + std::to_string(c.x) + ", " +
                 std::to_string(c.y));
    EXPECT_EQ(font->Pixel(c.ch, c.x, c.y), c.set);
  }
  EXPECT_TRUE(font->Has(U'A'));
  // Pixel falls back to a substitute glyph for B, while Has tells that the font has none of its
  // own.
  EXPECT_FALSE(font->Has(U'B'));
}

TEST(ConsoleFont, WideGlyphsOfAUtf8Table) {
  const std::optional<screen_png::Font> font = Parse(Psf2());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Width(), 10);
  EXPECT_TRUE(font->Pixel(U'ä', 9, 0));
  EXPECT_FALSE(font->Pixel(U'ä', 8, 0));
  EXPECT_TRUE(font->Pixel(U'?', 0, 1));
  // No U+FFFD: a missing character is drawn as '?'.
  EXPECT_TRUE(font->Pixel(U'x', 0, 1));
}

TEST(ConsoleFont, WithoutATableAGlyphIsItsNumber) {
  const std::optional<screen_png::Font> font = Parse(Psf1(false));
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->Pixel(U'\x01', 0, 0));
  EXPECT_FALSE(font->Pixel(U'A', 0, 0)) << "glyph 65 is blank";
  // U+0100 is number 256, one past the last glyph.
  EXPECT_FALSE(font->Has(U'\u0100'));
}

TEST(ConsoleFont, Refusals) {
  std::string withoutItsTable = Psf1();
  // The 20 bytes kept of the table are exactly the entries of glyphs 0 to 3 (2 + 10 + 4 + 4). The
  // cut falls on the end of an entry, so only the absence of the other 252 entries gives it away.
  withoutItsTable.resize(4 + 256 * 4 + 20);
  std::string psf2Cut = Psf2();
  // The header, the first glyph's four bytes and half of the second glyph.
  psf2Cut.resize(32 + 6);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Bytes with zeros among them need the explicit length 4. In the last case, ten pixels take two
  // bytes a row and two rows take four, so a glyph size of 3 contradicts the width and height.
  const std::vector<Case> cases = {
      {"nothing", ""},
      {"a gzipped font", std::string("\x1f\x8b\x08\x00", 4)},
      {"PSF 1 cut in its glyphs", Psf1().substr(0, 500)},
      {"PSF 1 cut in its table", withoutItsTable},
      {"PSF 1 of no height", std::string("\x36\x04\x00\x00", 4)},
      {"PSF 2 cut in its glyphs", psf2Cut},
      {"PSF 2 of no width", Psf2(0, 0)},
      {"PSF 2 whose glyphs are of another size", Psf2(10, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new string for each case, so that no earlier message can pass for this one's.
    std::string error;
    EXPECT_FALSE(screen_png::Font::Parse(c.bytes, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

// --- Drawing ---------------------------------------------------------------------

TEST(ScreenPicture, CellsInTheirColoursAndAttributes) {
  const std::optional<screen_png::Font> font = Parse(Psf1());
  ASSERT_TRUE(font);
  const screen_png::Look look;
  const Rgb red = {255, 0, 0};
  const Rgb blue = {0, 0, 255};
  // Row 0: A in red on blue, reversed A, bold A, dim A; row 1: underlined
  // blank, and nothing after it.
  const auto rows = Read(
      "\x1b[38;2;255;0;0;48;2;0;0;255mA\x1b[7mA\x1b[0;1mA\x1b[0;2;38;2;255;0;0mA\n"
      "\x1b[0;4m \n");
  const screen_png::Picture picture = screen_png::Draw(rows, *font, look);
  ASSERT_EQ(picture.width, 4 * 8);
  ASSERT_EQ(picture.height, 2 * 4);
  struct Case {
    const char* what;
    int x;
    int y;
    Rgb rgb;
  };
  // Cells are 8 x 4 pixels, so x = 8, 16 and 24 begin the second, third and fourth cell, and y = 7
  // is the lowest line of row 1. The top of the A lights only its first pixel, which makes bold's
  // second strike visible at 17. Dim red is 255 halved and rounded down, 127.
  const std::vector<Case> cases = {
      {"a glyph's pixel", 0, 0, red},
      {"its ground", 1, 0, blue},
      {"reversed: the glyph in the ground's colour", 8, 0, blue},
      {"reversed: the ground in the glyph's", 9, 0, red},
      {"bold: the glyph's pixel", 16, 0, look.foreground},
      {"bold: struck again one to the right", 17, 0, look.foreground},
      {"bold: not two to the right", 18, 0, look.background},
      {"dim: halfway to the ground", 24, 0, Rgb{127, 0, 0}},
      {"underlined: the lowest row", 3, 7, look.foreground},
      {"underlined: not above it", 3, 6, look.background},
      {"a row shorter than the longest: the terminal's ground", 9, 7, look.background},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(picture.At(c.x, c.y), c.rgb);
  }
}

TEST(ScreenPicture, AsAPngOfAPalette) {
  const std::optional<screen_png::Font> font = Parse(Psf1());
  ASSERT_TRUE(font);
  const screen_png::Picture picture =
      screen_png::Draw(Read("\x1b[38;5;196;48;5;21mA\x1b[0m A\n"), *font, screen_png::Look{});
  std::string error;
  const std::string file = screen_png::EncodePng(picture, &error);
  ASSERT_FALSE(file.empty()) << error;
  const test_support::ReadPng read = test_support::ReadPngFile(file, 1);
  EXPECT_EQ(read.colourType, 3);
  EXPECT_EQ(read.data.fixedBlocks, 1);
  ASSERT_EQ(read.width, 24u);
  ASSERT_EQ(read.height, 4u);
  EXPECT_EQ(read.palette.size(), 4u * 3) << "red, blue, and the terminal's two";
  for (std::size_t y = 0; y < read.rows.size(); ++y) {
    for (std::size_t x = 0; x < read.rows[y].size(); ++x) {
      // A plain char may be signed; without the cast an index from 128 up would turn into a huge
      // size_t.
      const std::size_t index = static_cast<unsigned char>(read.rows[y][x]);
      // The highest of the three palette bytes read below is checked first, so a bad index fails
      // here and is not read past the end.
      ASSERT_LT(3 * index + 2, read.palette.size());
      const Rgb shown = {static_cast<unsigned char>(read.palette[3 * index]),
                         static_cast<unsigned char>(read.palette[3 * index + 1]),
                         static_cast<unsigned char>(read.palette[3 * index + 2])};
      EXPECT_EQ(shown, picture.At(static_cast<int>(x), static_cast<int>(y))) << x << ", " << y;
    }
  }
}

TEST(ScreenPicture, RefusesWhatAPaletteCannotHold) {
  const std::optional<screen_png::Font> font = Parse(Psf1());
  ASSERT_TRUE(font);
  std::string error;
  // No rows make a picture without pixels, which is refused with an empty result and a message.
  EXPECT_EQ(screen_png::EncodePng(screen_png::Draw({}, *font, screen_png::Look{}), &error), "");
  EXPECT_FALSE(error.empty());

  // 257 grounds of their own, and the glyphs' colour.
  std::string capture;
  // The number is split over red and blue to keep all grounds distinct: 255 gives 0;0;255 and 256
  // gives 1;0;0. The blank after each sequence is the cell that shows it.
  for (int i = 0; i < 257; ++i) capture += "\x1b[48;2;" + std::to_string(i / 256) + ";0;" + std::to_string(i % 256) + "m ";
  // The refusal above left its message here, and the check below must see only the new one.
  error.clear();
  EXPECT_EQ(screen_png::EncodePng(screen_png::Draw(Read(capture), *font, screen_png::Look{}), &error), "");
  EXPECT_NE(error.find("256"), std::string::npos) << error;
}

}  // namespace
