// The layer's formatter: each conversion, flag, width and precision, the
// characters that are no conversion, the argument-array form, and the bound:
// never a byte past the buffer, always a NUL, the length written returned.
#include "platform/wsprintf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// The fill byte is nonzero, so a stray terminating NUL outside the buffer shows up as well as a
// stray character.
constexpr char kGuard = '\x5A';
// Bytes kept on each side of the buffer; a stray write is noticed only if it lands within this
// distance.
constexpr int kMargin = 8;

// The formatted text, from a buffer of bufferSize between guard bytes; the
// checks of the bound are made on every call.
std::string FormatInto(int bufferSize, const char* format, va_list arguments) {
  // A size of 0 or less counts as 0 here, so the two margins meet and any write at the buffer
  // pointer hits a guard byte. With size 6 the vector has 22 bytes and the text may use indexes 8
  // to 13.
  std::vector<char> memory(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0) + 2 * kMargin,
                           kGuard);
  char* buffer = memory.data() + kMargin;
  // The size goes in as given, not raised to 0, so the formatter itself has to cope with zero and
  // negative sizes.
  const int length = wvsprintf(buffer, bufferSize, format, arguments);
  for (int i = 0; i < kMargin; ++i) {
    EXPECT_EQ(memory[static_cast<std::size_t>(i)], kGuard) << "written before the buffer";
    EXPECT_EQ(memory[memory.size() - 1 - static_cast<std::size_t>(i)], kGuard)
        << "written past the buffer";
  }
  // Without room there is no NUL to look for: buffer[0] is a guard byte, so the checks below must
  // not run.
  if (bufferSize < 1) {
    EXPECT_EQ(length, 0);
    return "";
  }
  EXPECT_GE(length, 0);
  EXPECT_LT(length, bufferSize);
  EXPECT_EQ(buffer[length], '\0');
  // Together with the check above, this puts the first NUL exactly at the returned length, so a
  // NUL written by a conversion would fail here.
  EXPECT_EQ(std::strlen(buffer), static_cast<std::size_t>(length)) << "a NUL inside the text";
  return std::string(buffer, static_cast<std::size_t>(length));
}

// Not checked by the compiler on purpose: the table holds formats that
// printf would not accept.
std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // 256 bytes hold each text of the tables whole, so a mismatch there comes from the conversion
  // and not from the cut.
  std::string text = FormatInto(256, format, arguments);
  va_end(arguments);
  return text;
}

std::string FormatSized(int bufferSize, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatInto(bufferSize, format, arguments);
  va_end(arguments);
  return text;
}

// The actual text is formatted while the table is being built. A failed guard check in FormatInto
// is therefore reported before Check runs, without the row's name.
struct Row {
  const char* name;
  std::string actual;
  std::string expected;
};

void Check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }
}

TEST(Wsprintf, Conversions) {
  // Argument types must match the formats by hand, hence the L and u suffixes. The expected long
  // values need a 64-bit long.
  Check({
      {"plain text", Format("Saldora"), "Saldora"},
      {"empty format", Format(""), ""},
      {"text", Format("Tiedosto %s.", "1992.SDO"), "Tiedosto 1992.SDO."},
      {"Windows-1252 passes unchanged", Format("%s", "nimet\xF6n"), "nimet\xF6n"},
      {"character", Format("[%c]", 'A'), "[A]"},
      {"high character", Format("%c", 0xE4), "\xE4"},
      {"signed", Format("%d %d %d", 0, 7, -7), "0 7 -7"},
      {"%i is %d", Format("%i", -12), "-12"},
      {"smallest int", Format("%d", INT_MIN), "-2147483648"},
      {"unsigned", Format("%u", 4000000000u), "4000000000"},
      {"unsigned of a negative int", Format("%u", -1), "4294967295"},
      {"hex lower", Format("%x", 0xBEEFu), "beef"},
      {"hex upper", Format("%X", 0xBEEFu), "BEEF"},
      {"long", Format("%ld", -5000000000L), "-5000000000"},
      {"smallest long", Format("%ld", LONG_MIN), "-9223372036854775808"},
      {"unsigned long", Format("%lu", ULONG_MAX), "18446744073709551615"},
      {"long hex", Format("%lx %lX", 0x123456789abcUL, 0xABCUL), "123456789abc ABC"},
      {"percent", Format("100%%"), "100%"},
      {"several in a row", Format("%d %d %d %d %d", 0, 10, 580, 390, 0), "0 10 580 390 0"},
  });
}

TEST(Wsprintf, WidthPrecisionAndFlags) {
  // Precision sets the digits first and width then fills the rest: %06.3d of 7 gives 007, then
  // three blanks. The hex prefix counts towards the width, so %#06x of 10 is 0x plus four digits,
  // 000a.
  Check({
      {"width pads on the left", Format("[%5d]", 42), "[   42]"},
      {"minus aligns left", Format("[%-5d]", 42), "[42   ]"},
      {"zero pads", Format("[%05d]", 42), "[00042]"},
      {"zeros go after the sign", Format("[%05d]", -42), "[-0042]"},
      {"minus wins over zero", Format("[%-05d]", 42), "[42   ]"},
      {"width narrower than the number", Format("[%2d]", 12345), "[12345]"},
      {"text width", Format("[%8s]", "Ruoka"), "[   Ruoka]"},
      {"text left", Format("[%-8s]", "Ruoka"), "[Ruoka   ]"},
      {"text precision cuts", Format("[%.3s]", "Ruokakauppa"), "[Ruo]"},
      {"precision longer than the text", Format("[%.30s]", "Ruoka"), "[Ruoka]"},
      {"width and precision on a text", Format("[%6.3s]", "Ruokakauppa"), "[   Ruo]"},
      {"precision of a number is its fewest digits", Format("[%.4d]", 7), "[0007]"},
      {"precision with a sign", Format("[%.3d]", -7), "[-007]"},
      {"precision makes zero padding blanks", Format("[%06.3d]", 7), "[   007]"},
      {"precision 0 of the value 0 prints no digit", Format("[%.0d]", 0), "[]"},
      {"character width", Format("[%3c][%-3c]", 'x', 'y'), "[  x][y  ]"},
      {"hex with prefix", Format("%#x %#X", 255u, 255u), "0xff 0XFF"},
      {"no prefix for zero", Format("%#x", 0u), "0"},
      {"zero-padded hex with prefix", Format("%#06x", 10u), "0x000a"},
      {"zero-padded long", Format("%08lX", 0xBEEFUL), "0000BEEF"},
      {"percent with a width is still a percent sign", Format("%5%"), "%"},
  });
}

TEST(Wsprintf, WhatIsNoConversionPrintsItselfAndTakesNoArgument) {
  // An unsupported letter must leave the argument list alone: in "%f|%s" the only argument still
  // has to reach %s. A format that ends inside a conversion drops everything from the percent sign
  // on.
  Check({
      {"floating point is not supported", Format("%f|%s", "next"), "f|next"},
      {"unknown letter", Format("%y%d", 3), "y3"},
      {"lone percent at the end", Format("50%"), "50"},
      {"flags and width before the end", Format("50%-08"), "50"},
      {"null text prints nothing", Format("[%s]", static_cast<const char*>(nullptr)), "[]"},
      {"null text keeps its width", Format("[%3s]", static_cast<const char*>(nullptr)), "[   ]"},
      {"NUL character prints only its padding", Format("[%2c]", 0), "[  ]"},
  });
}

TEST(Wsprintf, NeverWritesPastTheBufferAndAlwaysEndsTheText) {
  struct Case {
    int size;
    std::string expected;
  };
  // The size includes the NUL. Size 12 leaves 11 characters and loses the final 2; 13 is the first
  // size that holds the whole text.
  const Case cases[] = {
      {1, ""},
      {2, "S"},
      {8, "Saldora"},
      {9, "Saldora "},
      {12, "Saldora 199"},
      {13, "Saldora 1992"},
      {14, "Saldora 1992"},
      {64, "Saldora 1992"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(FormatSized(c.size, "%s %d", "Saldora", 1992), c.expected);
    // The same cut inside a padded, zero-filled and left-aligned conversion.
    EXPECT_EQ(FormatSized(c.size, "%-8s%04d", "Saldora", 1992),
              std::string("Saldora 1992").substr(0, c.expected.size()));
  }
}

TEST(Wsprintf, BuffersWithoutRoomGetNothing) {
  EXPECT_EQ(FormatSized(0, "%s", "Saldora"), "");
  EXPECT_EQ(FormatSized(-5, "%s", "Saldora"), "");
  // A null buffer yields 0 even when the size claims room.
  EXPECT_EQ(wsprintf(nullptr, 10, "%s", "Saldora"), 0);
  char buffer[4] = {kGuard, kGuard, kGuard, kGuard};
  // A null format still ends the text, so the caller can read the buffer as an empty string.
  EXPECT_EQ(wsprintf(buffer, sizeof buffer, nullptr), 0);
  EXPECT_EQ(buffer[0], '\0');
}

TEST(Wsprintf, HugeWidthsAndPrecisionsStayInTheBuffer) {
  // The width does not fit a 32-bit int. Only five characters fit before the NUL, so the padding
  // fills them and the digit is never reached.
  EXPECT_EQ(FormatSized(6, "%999999999999d", 5), "     ");
  // Aligned left, the digit comes first and the bar after the padding is cut off.
  EXPECT_EQ(FormatSized(6, "%-999999999999d|", 5), "5    ");
  EXPECT_EQ(FormatSized(6, "%.999999999999d", 5), "00000");
  // A text precision is only an upper limit, so here the buffer does the cutting.
  EXPECT_EQ(FormatSized(6, "%.999999999999s", "Saldora"), "Saldo");
}

TEST(Wsprintf, VariadicFormMatchesTheListForm) {
  char buffer[32];
  // 7 + 3 + 8 characters, without the NUL.
  EXPECT_EQ(wsprintf(buffer, sizeof buffer, "%s - %s", "Saldora", "1992.SDO"), 18);
  EXPECT_STREQ(buffer, "Saldora - 1992.SDO");
}

// Runs the array form between guard bytes, like FormatInto does for the list form. The result is
// copied into a string before the local buffer goes away.
std::string FormatArray(const char* format, std::vector<uintptr_t> arguments) {
  char buffer[64 + 2 * kMargin];
  std::memset(buffer, kGuard, sizeof buffer);
  const int length = wsprintfArray(buffer + kMargin, 64, format, arguments);
  for (int i = 0; i < kMargin; ++i) {
    EXPECT_EQ(buffer[i], kGuard);
    EXPECT_EQ(buffer[sizeof buffer - 1 - static_cast<std::size_t>(i)], kGuard);
  }
  EXPECT_EQ(std::strlen(buffer + kMargin), static_cast<std::size_t>(length));
  return buffer + kMargin;
}

TEST(Wsprintf, ArrayFormTakesOneValuePerConversion) {
  const char* path = "D:\\DATA\\1992.SDO";
  const auto pointer = reinterpret_cast<uintptr_t>(path);
  // 4294967301, whose low 32 bits are 5, so a cut to int and the whole value print differently.
  // This needs a 64-bit uintptr_t.
  const uintptr_t wide = (uintptr_t{1} << 32) + 5;
  // With {7} for "%d %s|%u", the missing second value reads as a null text and prints nothing, and
  // the third prints 0.
  Check({
      {"a text by its pointer", FormatArray("File %s not found.", {pointer}),
       "File D:\\DATA\\1992.SDO not found."},
      {"no conversion leaves the text", FormatArray("Not enough memory.", {pointer}),
       "Not enough memory."},
      {"%d takes the value cut to int", FormatArray("%d", {wide}), "5"},
      {"%d of all ones is -1", FormatArray("%d", {~uintptr_t{0}}), "-1"},
      {"%ld keeps the whole value", FormatArray("%ld", {wide}), "4294967301"},
      {"values in order", FormatArray("%d-%x-%c", {1, 255, 'z'}), "1-ff-z"},
      {"missing values read 0", FormatArray("%d %s|%u", {7}), "7 |0"},
      {"no values at all", FormatArray("[%s][%d]", {}), "[][0]"},
      {"a %% takes no value", FormatArray("%%%d", {3}), "%3"},
  });
}

}  // namespace
}  // namespace platform
