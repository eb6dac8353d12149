// Tests of the text and number engine: the searches, the integer and decimal
// readers with their quirks, the powers of ten, and the tokenizer's delimiter
// sets and remembered position on fresh instances.
#include "supportlib/text_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/supportlib/text_test_support.h"

namespace {

using text_test::GuardedText;
using text_test::OffsetIn;
using text_test::Printable;
using text_test::SameBits;
using sdrlib::FindFirstChar;
using sdrlib::FindLastChar;
using sdrlib::PowerOfTen;
using sdrlib::ReadDecimal;
using sdrlib::ReadInteger;
using sdrlib::ReadIntegerAfterMinus;
using sdrlib::Tokenizer;

TEST(CharSearch, FindsFirstAndLastOccurrence) {
  struct Row {
    const char* text;
    unsigned char ch;
    std::ptrdiff_t first;
    std::ptrdiff_t last;
  };
  const Row rows[] = {
      {"A:\\DATA", ':', 1, 1},
      {"D:\\DATA\\1992.SDO", '\\', 2, 7},
      {"\\1992.SDO", '\\', 0, 0},
      {"abcabc", 'c', 2, 5},
      {"abc", 'x', -1, -1},
      {"", 'a', -1, -1},
      // The terminator: never found going forward, found first going back.
      {"abc", '\0', -1, 3},
      {"", '\0', -1, 0},
      // High code-page letters are ordinary single-byte characters.
      {"p\xE4iv\xE4", 0xE4, 1, 4},
      {"\xFF" "a\xFF", 0xFF, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Printable(row.text) + " ch " + std::to_string(row.ch));
    EXPECT_EQ(OffsetIn(row.text, FindFirstChar(row.text, row.ch)), row.first);
    EXPECT_EQ(OffsetIn(row.text, FindLastChar(row.text, row.ch)), row.last);
  }
}

TEST(CharSearch, NullTextFindsNothing) {
  EXPECT_EQ(FindFirstChar(nullptr, 'a'), nullptr);
  EXPECT_EQ(FindLastChar(nullptr, 'a'), nullptr);
  EXPECT_EQ(FindLastChar(nullptr, '\0'), nullptr);
}

TEST(CharSearch, BackwardSearchStopsAtTheFirstCharacter) {
  // The byte before the text matches; the search must not walk onto it.
  const char buffer[] = "\\abc";
  EXPECT_EQ(FindLastChar(buffer + 1, '\\'), nullptr);
}

TEST(ReadInteger, ReadsSignBaseAndDigits) {
  struct Row {
    const char* text;
    int32_t expected;
  };
  const Row rows[] = {
      {"42", 42},
      {"0x1F", 31},
      {"0X1f", 31},
      {"0x1A", 26},
      {"017", 15},
      {"-017", -15},
      {"0777", 511},
      {"08", 0},   // 8 is no octal digit
      {"09", 0},
      {"0778", 63},
      {"0", 0},
      {"0x", 0},
      {"", 0},
      {"abc", 0},
      {"z", 0},
      {"12abc", 12},
      {"1e5", 1},
      {"0xg", 0},
      // White space before the sign and again after the base prefix.
      {" \t\n\v\f\r42", 42},
      {"- 5", -5},
      {"0 17", 15},
      {"0x 1f", 31},
      {"  -0x10", -16},
      {"+42", 42},
      // One sign only.
      {"--5", 0},
      {"+-5", 0},
      {"-+5", 0},
      // 32-bit wrap, in both directions.
      {"4294967297", 1},
      {"4294967295", -1},
      {"2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN},
      {"-4294967295", 1},
      {"99999999999", 1215752191},
      {"0x1FFFFFFFF", -1},
      // Digits are judged on the low seven bits of the code, and every code
      // from "0" upwards has a value: ":" is 10, which a base of 16 takes.
      {"0x:", 10},
      {"0x@", 0},
      {"7\xB0", 70},
      {"\xB1\xB2", 12},
      {"\x80", 0},
      // A no-break space is no white space.
      {"\xA0" "5", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Printable(row.text));
    EXPECT_EQ(ReadInteger(row.text), row.expected);
  }
  EXPECT_EQ(ReadInteger(nullptr), 0);
}

TEST(ReadInteger, AfterMinusReadsAsIfTheMinusWereWritten) {
  struct Row {
    const char* text;
    int32_t expected;
  };
  // Where this differs from -ReadInteger(text): a second sign ends the
  // number, and the base is decided before the text's white space is skipped.
  const Row rows[] = {
      {"5", -5},
      {"12", -12},
      {" 5", -5},
      {"-5", 0},
      {"+5", 0},
      {" 0x10", 0},
      {" 017", -17},
      {"0x10", -16},
      {"x10", 0},
      {"", 0},
      {"2147483648", INT32_MIN},
      {"4294967297", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Printable(row.text));
    EXPECT_EQ(ReadIntegerAfterMinus(row.text), row.expected);
  }
  EXPECT_EQ(ReadIntegerAfterMinus(nullptr), 0);
}

// 10^63 as the stored powers make it, largest first.
constexpr double kLargestPower = 1e1 * (1e2 * (1e4 * (1e8 * (1e16 * (1e32 * 1.0)))));

TEST(PowerOfTen, MultipliesStoredPowersLargestFirst) {
  struct Row {
    int32_t n;
    double expected;
  };
  const Row rows[] = {
      {0, 1.0},
      {1, 10.0},
      {3, 1000.0},
      {22, 1e22},  // every step exact so far
      // Inexact products: the order of the factors decides the last bit
      // (taking the smallest first gives other bits for 25 and 39).
      {25, 1e1 * (1e8 * (1e16 * 1.0))},
      {39, 1e1 * (1e2 * (1e4 * (1e32 * 1.0)))},
      {63, kLargestPower},
      // Negative exponents divide once at the end.
      {-1, 1.0 / 1e1},
      {-22, 1.0 / 1e22},
      {-23, 1.0 / (1e1 * (1e2 * (1e4 * (1e16 * 1.0))))},
      {-63, 1.0 / kLargestPower},
      // Each stored power is used once at most.
      {64, kLargestPower},
      {1000, kLargestPower},
      {INT32_MAX, kLargestPower},
      {-64, 1.0 / kLargestPower},
      {INT32_MIN + 1, 1.0 / kLargestPower},
      {INT32_MIN, 1.0 / kLargestPower},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    EXPECT_TRUE(SameBits(PowerOfTen(row.n), row.expected));
  }
}

TEST(ReadDecimal, FollowsTheDigitByDigitArithmetic) {
  struct Row {
    const char* text;
    double expected;
  };
  const Row rows[] = {
      {"123.45", 5.0 / 100.0 + (4.0 / 10.0 + 123.0)},
      // Divided by s, not multiplied by its reciprocal (3 * 0.1 is not 0.3).
      {"0.3", 3.0 / 10.0},
      {"0.125", 5.0 / 1000.0 + (2.0 / 100.0 + (1.0 / 10.0 + 0.0))},
      // Here the digit-by-digit sum is not the correctly rounded 0.29.
      {"0.29", 9.0 / 100.0 + 2.0 / 10.0},
      {"-25.50", -25.5},
      {"+7", 7.0},
      {" \t\n\v\f\r3", 3.0},
      {"007", 7.0},  // no octal here
      {".5", 0.5},
      {"1.", 1.0},
      {"12,50", 12.0},
      {"1.2.3", 2.0 / 10.0 + 1.0},
      {"1\xB5", 1.0},
      {"\xB5", 0.0},
      {"\xA0" "5", 0.0},
      {"abc", 0.0},
      {"", 0.0},
      // The sign survives a missing number.
      {"-", -0.0},
      {"-abc", -0.0},
      {"-0", -0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Printable(row.text));
    EXPECT_TRUE(SameBits(ReadDecimal(row.text), row.expected));
  }
  EXPECT_TRUE(SameBits(ReadDecimal(nullptr), 0.0));
}

TEST(ReadDecimal, ScalesByTheExponent) {
  struct Row {
    const char* text;
    double expected;
  };
  const Row rows[] = {
      {"1.5e3", 1500.0},
      {"1.5 E+003", 1500.0},
      {"1E2", 100.0},
      {"1 e5", 1e5},
      {"1e 5", 1e5},
      {"2e-2", (1.0 / 1e2) * 2.0},
      {"1e-010", 1.0 / 1e10},  // leading zeros are skipped, so no octal
      {"1e010", 1e10},
      {"1e", 1.0},
      {"e5", 0.0},
      {"1e1.5", 10.0},
      {"1e100", kLargestPower},
      {"1e-400", 1.0 / kLargestPower},
      {"1e4294967297", 10.0},  // the exponent wraps in 32 bits
      {"-2.5e2", -250.0},
      // A "-" goes in front of what follows the zeros: a second sign, or a
      // base prefix after white space, then reads as no digits at all.
      {"1e- 5", 1.0 / 1e5},
      {"1e--5", 1.0},
      {"1e-+5", 1.0},
      {"1e- 0x10", 1.0},
      {"1e-0x10", 1.0},
      // After a "+" the rest is read as a whole, sign and all.
      {"1e+-5", 1.0 / 1e5},
      {"1e 0x10", 1e16},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Printable(row.text));
    EXPECT_TRUE(SameBits(ReadDecimal(row.text), row.expected));
  }
}

TEST(ReadDecimal, TooManyDigitsGiveInfinity) {
  const std::string digits(400, '9');
  EXPECT_TRUE(SameBits(ReadDecimal(digits.c_str()), HUGE_VAL));
  EXPECT_TRUE(SameBits(ReadDecimal(("-" + digits + "e-5").c_str()), -HUGE_VAL));
}

TEST(Tokenizer, WalksTokensAndCutsThemInPlace) {
  Tokenizer tokenizer;
  GuardedText text(",,a,,b,");
  EXPECT_STREQ(tokenizer.Next(text.text(), ","), "a");
  EXPECT_EQ(tokenizer.Next(nullptr, nullptr), text.text() + 5);
  EXPECT_STREQ(text.text() + 5, "b");
  EXPECT_EQ(tokenizer.Next(nullptr, nullptr), nullptr);
  EXPECT_EQ(tokenizer.Next(nullptr, nullptr), nullptr);
  // Only the delimiter after each token is cut.
  EXPECT_EQ(text.Bytes(), std::string(",,a\0,b\0\0", 8));
  EXPECT_TRUE(text.GuardsIntact());
}

TEST(Tokenizer, LastTokenEndingAtTheTerminatorEndsTheWalk) {
  Tokenizer tokenizer;
  GuardedText text("a,,b");
  EXPECT_STREQ(tokenizer.Next(text.text(), ","), "a");
  EXPECT_STREQ(tokenizer.Next(nullptr, ","), "b");
  EXPECT_EQ(tokenizer.Next(nullptr, ","), nullptr);
  EXPECT_EQ(tokenizer.Next(nullptr, nullptr), nullptr);
  EXPECT_EQ(text.Bytes(), std::string("a\0,b\0", 5));
  EXPECT_TRUE(text.GuardsIntact());
}

TEST(Tokenizer, TextWithoutTokensGivesNull) {
  for (const char* input : {"", ",,,"}) {
    SCOPED_TRACE(Printable(input));
    Tokenizer tokenizer;
    GuardedText text(input);
    EXPECT_EQ(tokenizer.Next(text.text(), ","), nullptr);
    EXPECT_EQ(tokenizer.Next(nullptr, nullptr), nullptr);
    EXPECT_EQ(text.Bytes(), std::string(input) + '\0');
    EXPECT_TRUE(text.GuardsIntact());
  }
}

TEST(Tokenizer, TextWithoutTokensEndsAnEarlierWalk) {
  Tokenizer tokenizer;
  char earlier[] = "a,b,c";
  EXPECT_STREQ(tokenizer.Next(earlier, ","), "a");
  char empty[] = ",,";
  EXPECT_EQ(tokenizer.Next(empty, ","), nullptr);
  EXPECT_EQ(tokenizer.Next(nullptr, nullptr), nullptr);
}

TEST(Tokenizer, NullTextBeforeAnyTextGivesNull) {
  Tokenizer tokenizer;
  EXPECT_EQ(tokenizer.Next(nullptr, ","), nullptr);
  EXPECT_EQ(tokenizer.Next(nullptr, nullptr), nullptr);
  // The delimiter set was still started.
  EXPECT_EQ(tokenizer.Mark(), 1);
  char text[] = "a,b";
  EXPECT_STREQ(tokenizer.Next(text, nullptr), "a");
}

TEST(Tokenizer, NullDelimitersKeepThePreviousSet) {
  Tokenizer tokenizer;
  char first[] = "a;b,c";
  EXPECT_STREQ(tokenizer.Next(first, ";"), "a");
  char second[] = "x,y;z";
  EXPECT_STREQ(tokenizer.Next(second, nullptr), "x,y");
  EXPECT_STREQ(tokenizer.Next(nullptr, nullptr), "z");
}

TEST(Tokenizer, EachSetReplacesTheLastOneMidWalk) {
  Tokenizer tokenizer;
  char text[] = "a,b;c,d";
  EXPECT_STREQ(tokenizer.Next(text, ","), "a");
  EXPECT_STREQ(tokenizer.Next(nullptr, ";"), "b");
  EXPECT_STREQ(tokenizer.Next(nullptr, ";"), "c,d");
}

TEST(Tokenizer, NoDelimitersBeforeTheFirstSet) {
  Tokenizer tokenizer;
  char text[] = "a b,c";
  EXPECT_STREQ(tokenizer.Next(text, nullptr), "a b,c");
  EXPECT_EQ(tokenizer.Mark(), 255);
}

TEST(Tokenizer, HighCodeDelimiters) {
  Tokenizer tokenizer;
  char text[] = "x\xA7y\xFFz";
  EXPECT_STREQ(tokenizer.Next(text, "\xA7\xFF"), "x");
  EXPECT_STREQ(tokenizer.Next(nullptr, nullptr), "y");
  EXPECT_STREQ(tokenizer.Next(nullptr, nullptr), "z");
}

TEST(Tokenizer, MarksCountFromOneAndStartOverAfter255) {
  Tokenizer tokenizer;
  EXPECT_EQ(tokenizer.Mark(), 255);
  for (int set = 1; set <= 600; ++set) {
    SCOPED_TRACE(set);
    // Alternate the delimiter, so that each set must drop the one before.
    const bool comma = set % 2 != 0;
    char text[] = "a,b;c";
    EXPECT_STREQ(tokenizer.Next(text, comma ? "," : ";"), comma ? "a" : "a,b");
    EXPECT_EQ(tokenizer.Mark(), (set - 1) % 255 + 1);
    EXPECT_EQ(tokenizer.IsDelimiter(','), comma);
    EXPECT_EQ(tokenizer.IsDelimiter(';'), !comma);
    EXPECT_FALSE(tokenizer.IsDelimiter('\0'));
  }
}

TEST(Tokenizer, StaleDelimiterDoesNotReturnWithItsMark) {
  // The comma is named once, by the set with mark k; 255 sets later that
  // mark is in use again and the comma must not count.
  for (int k : {1, 2, 128, 255}) {
    SCOPED_TRACE(k);
    Tokenizer tokenizer;
    for (int set = 1; set < 255 + k; ++set) {
      char scratch[] = "s";
      tokenizer.Next(scratch, set == k ? ",;" : ";");
    }
    char text[] = "a,b;c";
    EXPECT_STREQ(tokenizer.Next(text, ";"), "a,b");
    EXPECT_EQ(tokenizer.Mark(), k);
    EXPECT_FALSE(tokenizer.IsDelimiter(','));
  }
}

}  // namespace
