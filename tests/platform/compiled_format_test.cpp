// The compiled format, and texts given as views that need not end in a
// NUL, against FormatText over a table of formats with random arguments and
// buffer sizes; FormatText's runs of every length, and
// its fixed point against the standard library's to_chars over random
// amounts and the values at the edges of its rounding.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"

namespace platform {
namespace {

constexpr int kBufferSize = 512;

// Amounts as the ledger holds them, and the values that test the rounding:
// halves of the last decimal and their neighbours, powers of two around
// the 64-bit limits, the huge, the tiny and the negative.
double RandomAmount(std::mt19937_64& random) {
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_int_distribution<std::int64_t> cents(-100000000, 100000000);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double sign = random() % 2 == 0 ? 1.0 : -1.0;
  switch (pick(random)) {
    case 0: return static_cast<double>(cents(random)) / 100.0;
    case 1: return static_cast<double>(cents(random)) / 1000.0 + sign * 0.0005;  // x.xx5 and x.xxx5
    case 2: {
      const double edge = static_cast<double>(cents(random)) / 100.0 + sign * 0.005;
      return random() % 2 == 0 ? std::nextafter(edge, 0.0) : std::nextafter(edge, 1e300);
    }
    case 3: return static_cast<double>(cents(random)) / 8.0;  // exact halves and eighths
    case 4: return std::ldexp(unit(random), static_cast<int>(random() % 120) - 60);
    case 5: return sign * std::ldexp(1.0, 53) - sign * static_cast<double>(random() % 4);
    case 6: return std::ldexp(unit(random), 40 + static_cast<int>(random() % 30));
    case 7: return unit(random) * 1e300;
    case 8: return sign * std::numeric_limits<double>::denorm_min() * static_cast<double>(random() % 1000);
    default: return unit(random) * 1e6;
  }
}

std::string RandomText(std::mt19937_64& random) {
  std::string text(random() % 50, ' ');
  for (char& c : text) c = static_cast<char>(0x20 + random() % 0xDF);  // Windows-1252 letters too
  return text;
}

TEST(CompiledFormat, GivesFormatTextsBytes) {
  // The list line, the reports' and dialogs' formats, and the families of
  // conversions with their flags, widths and precisions; a lone "%" at the
  // end and conversions that are none.
  const std::vector<std::string> formats = {
      "%3d  %-9s %-34s %12.2f%s %-17s",
      "%-19s %12.2f %7.2f",
      "Yhteens\xE4  : %20.2f %12.2f %12.2f",
      "Keskim/pv: %14.2f (%3d pv)",
      "%02d%s%02d%s%02d",
      "[%d][%5d][%-5d][%05d][%+d][% d][%.3d][%08.3d][%.0d][%ld][%lld][%i]",
      "[%u][%x][%X][%#x][%#08X][%-#6x][%lu]",
      "[%s][%8s][%-8s][%.3s][%6.3s][%-6.0s][%c][%3c][%-2c]",
      "[%f][%.0f][%#.0f][%.1f][%.2f][%.3f][%.4f][%.7f][%.17f]",
      "[%12.2f][%-12.2f][%012.2f][%+.2f][% .2f][%+ 08.3f][%-+9.1f]",
      "[%.40f][%60.30f][%-.25f]",
      "100%% of %d%",
      "%e %n %5% %y %l",
      "%s%s%s%s%s%s",
      "no conversion at all",
      "",
  };
  std::mt19937_64 random(19);
  for (const std::string& format : formats) {
    SCOPED_TRACE(format);
    const CompiledFormat compiled(format.c_str());
    for (int trial = 0; trial < 200; ++trial) {
      const std::string text = RandomText(random);
      const double amount = RandomAmount(random);
      const int number = static_cast<int>(random());
      const long wide = static_cast<long>(random());
      const unsigned count = static_cast<unsigned>(random() % 5000);
      const char* sign = random() % 2 == 0 ? "-" : " ";
      // A record's field: a view that does not end in a NUL, and now and
      // then has one inside.
      std::string field = RandomText(random);
      if (!field.empty() && random() % 4 == 0) field[random() % field.size()] = '\0';
      const std::string record = field + "past the field";
      const std::string_view view(record.data(), field.size());
      // The line's order of arguments, then the same kinds again, so each
      // format meets texts where it asks numbers and the other way round.
      const std::vector<FormatArgument> owned = {number, text, field, amount, sign, "Palkka",
                                                 wide,   count, amount, text,  number};
      const std::vector<FormatArgument> viewed = {number, text, view, amount, sign, "Palkka",
                                                  wide,   count, amount, text, number};
      const std::size_t taken = random() % (owned.size() + 1);
      // Sizes that cut the text anywhere, and room for all of it.
      const int size = random() % 3 == 0 ? static_cast<int>(random() % 90) : kBufferSize;
      char expected[kBufferSize];
      const int expectedLength = FormatTextArray(expected, size, format.c_str(), {owned.data(), taken});
      char compiledText[kBufferSize];
      const int compiledLength = compiled.FormatArray(compiledText, size, {viewed.data(), taken});
      char viewedText[kBufferSize];
      const int viewedLength = FormatTextArray(viewedText, size, format.c_str(), {viewed.data(), taken});
      ASSERT_EQ(compiledLength, expectedLength) << "size " << size << ", amount " << amount;
      ASSERT_EQ(viewedLength, expectedLength) << "size " << size << ", amount " << amount;
      if (size > 0) {
        const std::string bytes(expected, static_cast<std::size_t>(expectedLength) + 1);
        ASSERT_EQ(std::string(compiledText, static_cast<std::size_t>(compiledLength) + 1), bytes)
            << "size " << size << ", amount " << amount;
        ASSERT_EQ(std::string(viewedText, static_cast<std::size_t>(viewedLength) + 1), bytes);
      }
    }
  }
}

TEST(CompiledFormat, TheEdgesOfItsInput) {
  char buffer[16] = "untouched";
  const CompiledFormat none(nullptr);
  EXPECT_EQ(none.Format(buffer, sizeof buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  const CompiledFormat number("%d");
  EXPECT_EQ(number.Format(nullptr, 10, 1), 0);
  EXPECT_EQ(number.Format(buffer, 0, 1), 0);
  // A compiled format keeps its own copy, and moves with it.
  std::string format = "%s=%d";
  CompiledFormat moved(format.c_str());
  format = "changed";
  const CompiledFormat kept(std::move(moved));
  EXPECT_EQ(kept.Format(buffer, sizeof buffer, "a", 7), 3);
  EXPECT_STREQ(buffer, "a=7");
}

// Padding and texts are copied in runs whose every length takes its own
// way: each length from none to past the longest short run.
TEST(FormatText, RunsOfEveryLength) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (std::size_t length = 0; length <= letters.size(); ++length) {
    const std::string text = letters.substr(0, length);
    const std::string blanks(length, ' ');
    char format[32];
    FormatText(format, sizeof format, "[%%%us|%%-%us|%%0%ud]", static_cast<unsigned>(length + 1),
               static_cast<unsigned>(length + 1), static_cast<unsigned>(length + 1));
    char actual[kBufferSize];
    FormatText(actual, sizeof actual, format, text, "", 7);
    ASSERT_EQ(actual, "[ " + text + "|" + blanks + " |" + std::string(length, '0') + "7]") << format;
  }
}

// What the standard library writes for value with precision decimals, with
// the sign of a negative value (and of a negative zero) before it.
std::string LibraryFixed(double value, int precision) {
  char digits[400];
  const std::to_chars_result result =
      std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, precision);
  EXPECT_EQ(result.ec, std::errc{});
  return (std::signbit(value) ? "-" : "") + std::string(digits, result.ptr);
}

TEST(FormatText, FixedPointRoundsAsTheStandardLibrary) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.125,
                                0.375,
                                2.675,
                                1.005,
                                0.0005,
                                0.00049,
                                std::ldexp(1.0, -11),
                                std::ldexp(1.0, -64),
                                std::ldexp(3.0, -65),
                                std::ldexp(1.0, 53),
                                std::nextafter(std::ldexp(1.0, 53), 0.0),
                                std::ldexp(1.0, 63),
                                std::ldexp(1.0, 64),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                99999999999.995,
                                123456789012.5};
  std::mt19937_64 random(2675);
  for (int i = 0; i < 20000; ++i) values.push_back(RandomAmount(random));
  for (const double value : values) {
    for (int precision = 0; precision <= 5; ++precision) {
      char format[8];
      FormatText(format, sizeof format, "%%.%df", precision);
      char text[kBufferSize];
      FormatText(text, sizeof text, format, value);
      ASSERT_EQ(text, LibraryFixed(value, precision)) << format << " of " << value;
    }
  }
}

}  // namespace
}  // namespace platform
