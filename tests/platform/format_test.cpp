// FormatText: each conversion with its flags, width and precision against
// literal texts, the typed arguments that a wrong format cannot overrun,
// the bound of the buffer between guard bytes, and the same bytes under a
// locale whose decimal sign is a comma.
#include "platform/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/comma_locale.h"

namespace platform {
namespace {

// Not zero, so a stray terminating NUL shows up as well as a stray character. No expected text
// contains this byte, 'Z' in ASCII; a stray write of the same value would go unnoticed.
constexpr char kGuard = '\x5A';
constexpr int kMargin = 8;

// The text formatted into a buffer of bufferSize between guard bytes; the
// bound is checked on every call.
template <class... Arguments>
std::string FormatSized(int bufferSize, const char* format, const Arguments&... arguments) {
  // A size of zero or less leaves just the two margins; without the clamp a negative size would
  // turn into a huge std::size_t. For bufferSize 8 the vector holds 24 bytes: 0 to 7 guard, 8 to
  // 15 buffer, 16 to 23 guard.
  std::vector<char> memory(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0) + 2 * kMargin, kGuard);
  char* buffer = memory.data() + kMargin;
  const int length = FormatText(buffer, bufferSize, format, arguments...);
  // One index walks both margins, the front one upwards and the back one down from the last byte:
  // with 24 bytes, i = 0 checks bytes 0 and 23, i = 7 checks 7 and 16.
  for (int i = 0; i < kMargin; ++i) {
    EXPECT_EQ(memory[static_cast<std::size_t>(i)], kGuard) << "written before the buffer";
    EXPECT_EQ(memory[memory.size() - 1 - static_cast<std::size_t>(i)], kGuard) << "written past the buffer";
  }
  // Without room there is no terminator to look for, and buffer[0] is already a guard byte, so
  // this case has to leave before the checks below.
  if (bufferSize < 1) {
    EXPECT_EQ(length, 0);
    return "";
  }
  // The length counts what was stored, without the NUL, so it stays below bufferSize even when the
  // text was cut. This differs from snprintf, which returns the length the whole text would have
  // had.
  EXPECT_GE(length, 0);
  EXPECT_LT(length, bufferSize);
  EXPECT_EQ(buffer[length], '\0');
  EXPECT_EQ(std::strlen(buffer), static_cast<std::size_t>(length)) << "a NUL inside the text";
  return std::string(buffer, static_cast<std::size_t>(length));
}

// 4096 bytes exceed the longest text formatted here, 1092 characters, so nothing is cut and the
// rows see the full result. The guard checks still run.
template <class... Arguments>
std::string Format(const char* format, const Arguments&... arguments) {
  return FormatSized(4096, format, arguments...);
}

// Both texts are std::string, so EXPECT_EQ compares contents, not pointers. The formatting is done
// while the table is being built, so a failed guard check in FormatSized is reported without the
// row's name.
struct Row {
  const char* name;
  std::string actual;
  std::string expected;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, each under
// its own name.
void Check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }
}

// The program's own formats of the list line, the reports and the dialogs.
std::vector<Row> ProgramFormats() {
  // The table is formatted anew on each call and must not be cached: the comma locale test relies
  // on its rows being made under that locale. Width is a minimum: the first row fills
  // 3+2+9+1+34+1+12+1+1+17 = 81 columns, while the second grows to 85, one for the fourth digit of
  // 1234 and three for the 15 characters of 123456789012.50.
  return {
      {"list line, expense",
       Format("%3d  %-9s %-34s %12.2f%s %-17s", 1, "01.05.92", "Vuokra tammikuu", 3450.0, "-", "Vuokra"),
       "  1  01.05.92  Vuokra tammikuu                         3450.00- Vuokra           "},
      {"list line, wide values push the rest right",
       Format("%3d  %-9s %-34s %12.2f%s %-17s", 1234, "31.12.92", "x", 123456789012.5, " ", "Palkka"),
       "1234  31.12.92  x                                  123456789012.50  Palkka           "},
      {"report row", Format("%-19s %12.2f %7.2f", "Ruoka", 421.4, 12.3456), "Ruoka                     421.40   12.35"},
      {"two-column row", Format("%-19s %31.2f %7.2f", "Vuokra", 3450.0, 100.0),
       "Vuokra                                      3450.00  100.00"},
      {"year totals", Format("Yhteens\xE4  : %20.2f %12.2f %12.2f", 19700.0, 3971.35, 15728.65),
       "Yhteens\xE4  :             19700.00      3971.35     15728.65"},
      {"negative balance", Format("Loppusaldo: %20.2f", -1234.5), "Loppusaldo:             -1234.50"},
      {"average with its divisor", Format("Keskim/pv: %14.2f (%3d pv)", 10.0 / 3, 366),
       "Keskim/pv:           3.33 (366 pv)"},
      {"count", Format("%d kpl", 30), "30 kpl"},
      {"counter", Format("%d / %d", 3, 17), "3 / 17"},
      {"amount field", Format("%.2f", 99.95), "99.95"},
      {"date probe", Format("%d.%d.%d", 1, 1, 92), "1.1.92"},
      {"date text", Format("%02d%s%02d%s%02d", 5, ".", 1, ".", 92), "05.01.92"},
      {"message with a path", Format("Ei voi avata:\n%s", "/koti/1992.SDO"), "Ei voi avata:\n/koti/1992.SDO"},
  };
}

TEST(FormatText, TheProgramsFormats) { Check(ProgramFormats()); }

// The long rows expect a 64-bit long. A precision on an integer sets its least number of digits
// and turns off zero padding, so %06.3d of 7 gives 007 behind three blanks, and %.0d of 0 gives no
// digits. A %c of 0 must not store a NUL, which would fail the strlen check in FormatSized; it
// counts as empty, so %2c yields two blanks rather than one.
TEST(FormatText, IntegersAndTexts) {
  Check({
      {"plain text", Format("Saldora"), "Saldora"},
      {"percent", Format("100%%"), "100%"},
      {"signed", Format("%d %i %d", 0, -7, 7), "0 -7 7"},
      {"smallest int", Format("%d", INT_MIN), "-2147483648"},
      {"long", Format("%ld", LONG_MIN), "-9223372036854775808"},
      {"unsigned", Format("%u %lu", 4000000000u, ULONG_MAX), "4000000000 18446744073709551615"},
      {"unsigned of a negative int wraps at 32 bits", Format("%u", -1), "4294967295"},
      {"unsigned of a negative long wraps at 64 bits", Format("%lu", -1L), "18446744073709551615"},
      {"hex", Format("%x %X %#x", 255u, 255u, 255u), "ff FF 0xff"},
      {"width and zeros", Format("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]"},
      {"plus and blank flags", Format("[%+d][% d][%+d][% d][%+ d]", 5, 5, -5, -5, 5), "[+5][ 5][-5][-5][+5]"},
      {"precision of an integer", Format("[%.3d][%06.3d][%.0d]", 7, 7, 0), "[007][   007][]"},
      {"text width and precision", Format("[%8s][%-8s][%.3s][%6.3s]", "Ruoka", "Ruoka", "Ruoka", "Ruoka"),
       "[   Ruoka][Ruoka   ][Ruo][   Ruo]"},
      {"Windows-1252 passes unchanged", Format("%s", "nimet\xF6n"), "nimet\xF6n"},
      {"a std::string", Format("%s!", std::string("Menot")), "Menot!"},
      {"characters", Format("[%c][%3c][%-3c]", 'A', 'x', 'y'), "[A][  x][y  ]"},
      {"a high character", Format("%c", static_cast<unsigned char>(0xE4)), "\xE4"},
      {"%c of 0 prints only its padding", Format("[%c][%2c]", 0, 0), "[][  ]"},
      {"ll is the same width", Format("%lld %llu", -5LL, 5ULL), "-5 5"},
  });
}

// Rounding follows the stored binary value: -0.005 is held slightly beyond the halfway point and
// becomes -0.01, while 12.5 is exact and goes to the even 12. 1e22 is exact in a double, so its
// zeros are true digits. Zero padding does not apply to infinity, hence the blanks. A double
// outside the range of long has no defined cast in C++, so the end value and the 0 for nan have to
// be chosen explicitly.
TEST(FormatText, FixedPoint) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Check({
      {"six decimals without a precision", Format("%f", 1.5), "1.500000"},
      {"two decimals", Format("%.2f", 3450.0), "3450.00"},
      {"rounds to nearest", Format("%.2f %.2f", 421.404, 421.405001), "421.40 421.41"},
      // 0.125 is exact: the halfway case goes to the even digit; 2.675 is
      // stored below its text and rounds down, as in the C library.
      {"halfway to even, binary value decides", Format("%.2f %.2f %.0f %.0f", 0.125, 2.675, 0.5, 1.5),
       "0.12 2.67 0 2"},
      {"precision 0 and the point flag", Format("[%.0f][%#.0f]", 12.5, 12.0), "[12][12.]"},
      {"negative", Format("%.2f", -0.005), "-0.01"},
      {"a negative that rounds to zero keeps its sign", Format("%.2f", -0.001), "-0.00"},
      {"negative zero", Format("%.1f", -0.0), "-0.0"},
      {"width", Format("[%12.2f][%-12.2f]", 3450.0, 3450.0), "[     3450.00][3450.00     ]"},
      {"zero padding after the sign", Format("[%08.2f][%08.2f][%+08.2f]", 3.5, -3.5, 3.5),
       "[00003.50][-0003.50][+0003.50]"},
      {"minus wins over zero", Format("[%-08.2f]", 3.5), "[3.50    ]"},
      {"plus and blank", Format("[%+.1f][% .1f]", 2.0, 2.0), "[+2.0][ 2.0]"},
      {"no thousands separator", Format("%.2f", 1234567.891), "1234567.89"},
      {"a large power of ten, exact", Format("%.0f", 1e22), "10000000000000000000000"},
      {"infinity and nan", Format("[%f][%6.2f][%-5f][%06f]", infinity, -infinity, nan, infinity),
       "[inf][  -inf][nan  ][   inf]"},
      {"an integer argument of %f", Format("%.2f %.1f", 7, 3000000000u), "7.00 3000000000.0"},
      {"%d of a floating-point argument is cut toward zero", Format("%d %d", 12.99, -12.99), "12 -12"},
      {"%d of a value beyond long is held at its end", Format("%ld %d", 1e300, nan), "9223372036854775807 0"},
  });
}

TEST(FormatText, PrecisionBeyondTheLastSignificantDecimal) {
  // 2^-1074, the smallest double, has 1074 decimals; what follows is zeros.
  const double smallest = std::numeric_limits<double>::denorm_min();
  const std::string text = Format("%.1080f|", smallest);
  // ASSERT rather than EXPECT, because substr throws when its start lies beyond the end of a text
  // that came out too short. The sum is "0.", the decimals and the bar.
  ASSERT_EQ(text.size(), 2u + 1080u + 1u);
  EXPECT_EQ(text.substr(0, 4), "0.00");
  // The 2 skips "0.", so offset 1069 is decimal 1070 and the five characters end at decimal 1074,
  // the last that is not zero.
  EXPECT_EQ(text.substr(2 + 1069, 5), "65625") << "the last significant digits of 2^-1074";
  EXPECT_EQ(text.substr(2 + 1074, 7), "000000|");
  // Left-aligned, the blanks come after those zeros.
  const std::string wide = Format("[%-1090.1076f]", smallest);
  // The number takes 2 + 1076 = 1078 characters, the width of 1090 adds 12 blanks and the brackets
  // two more.
  ASSERT_EQ(wide.size(), 1092u);
  // The extra 1 skips the bracket. Two zeros follow the last significant digits here, since 1076
  // is two more than 1074.
  EXPECT_EQ(wide.substr(1 + 2 + 1069, 7), "6562500");
  EXPECT_EQ(wide.substr(wide.size() - 13), std::string(12, ' ') + "]");
  // Right-aligned, the same 12 blanks must come before the leading 0, so the padding has to count
  // the trailing zeros too.
  const std::string right = Format("[%1090.1076f]", smallest);
  EXPECT_EQ(right.substr(0, 14), "[" + std::string(12, ' ') + "0");
}

// The arguments carry their types, so a mismatch yields 0 or an empty text where C's printf would
// have undefined behaviour. Width and precision still apply to the substitute: %.1f gives 0.0 and
// %5s five blanks.
TEST(FormatText, AFormatThatDoesNotMatchItsArgumentsReadsNothingElse) {
  Check({
      {"missing arguments read 0 and empty", Format("[%d][%s][%.2f][%c]"), "[0][][0.00][]"},
      {"a text where a number is asked", Format("[%d][%.1f]", "12", "3.5"), "[0][0.0]"},
      {"a number where a text is asked", Format("[%s][%5s]", 42, 1.5), "[][     ]"},
      {"a null text", Format("[%s][%3s]", nullptr, static_cast<const char*>(nullptr)), "[][   ]"},
      {"arguments left over are not printed", Format("%d", 1, 2, 3), "1"},
      {"a null format", Format(nullptr, 1), ""},
  });
}

// In the first row the 5 is still there for %d because %e consumed no argument. A percent that
// ends the format is dropped, and %5% loses its width.
TEST(FormatText, CharactersThatAreNoConversion) {
  Check({
      {"an unknown type prints itself and takes nothing", Format("%e %d", 5), "e 5"},
      {"%n writes nothing anywhere", Format("a%nb", 0), "anb"},
      {"a lone percent at the end", Format("50%"), "50"},
      {"a percent with a width", Format("%5%"), "%"},
  });
}

// A cut text keeps its first bufferSize - 1 characters. 3450.00 has seven, so it needs 8 bytes and
// loses its last zero in 7. In 16 bytes the huge precision leaves "1." and 13 zeros.
TEST(FormatText, NeverWritesPastTheBuffer) {
  Check({
      {"fits exactly", FormatSized(8, "%7.2f", 3450.0), "3450.00"},
      {"cut by one", FormatSized(7, "%7.2f", 3450.0), "3450.0"},
      {"padding is cut", FormatSized(5, "%12.2f", 1.0), "    "},
      {"left padding after the number is cut", FormatSized(4, "%-12.2f", 1.0), "1.0"},
      {"a long text is cut", FormatSized(4, "%s", "Palkka"), "Pal"},
      {"a huge width", FormatSized(16, "%999999999d", 1), std::string(15, ' ')},
      {"a huge precision", FormatSized(16, "%.999999999f", 1.0), "1.0000000000000"},
      {"room for the NUL only", FormatSized(1, "%d", 12345), ""},
      {"no room", FormatSized(0, "%d", 12345), ""},
  });
  // Called directly because FormatSized always passes a real buffer. The size is positive, so the
  // null pointer alone must lead to 0.
  EXPECT_EQ(FormatText(nullptr, 10, "%d", 1), 0);
}

// Under a locale whose printf writes "3450,00" the formatter still writes a
// full stop and groups nothing.
TEST(FormatText, TheSameBytesUnderACommaLocale) {
  // Declared before any formatting, since the rows below must be made while the locale is in
  // force.
  test_support::CommaLocaleScope comma;
  if (!comma.active()) GTEST_SKIP() << comma.why();
  char theirs[32];
  // The C library's own output serves as the control: it follows the current locale, so it shows
  // that the comma is really in effect.
  std::snprintf(theirs, sizeof theirs, "%.2f", 3450.0);
  ASSERT_STREQ(theirs, "3450,00") << "the locale has no decimal comma; the test would prove nothing";
  Check(ProgramFormats());
  // The apostrophe is no flag here, so %' prints just the apostrophe and takes no argument. The
  // .2f after it is plain text, and 1234567.5 goes to the second conversion.
  Check({{"no grouping flag", Format("%'.2f %.2f", 1234567.5), "'.2f 1234567.50"}});
}

}  // namespace
}  // namespace platform
