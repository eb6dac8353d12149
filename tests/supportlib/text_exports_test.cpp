// Tests of the exported text and number functions of SDRLIB11 through the
// shared library: what callers of LSTRCHR, LSTRRCHR, WATOL, WATOF, LSTRTOK
// and UFILELENGTH rely on.
#include "supportlib/sdrlib11.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/supportlib/text_test_support.h"

namespace {

using text_test::GuardedText;
using text_test::OffsetIn;
using text_test::SameBits;

TEST(Lstrchr, FindsTheFirstOccurrence) {
  struct Row {
    const char* text;
    uint16_t ch;
    std::ptrdiff_t expected;
  };
  // 0x013A has the low byte 0x3A, which is ':', so it is found at offset 1. 0x0100 has the low
  // byte 0, and the forward search never reports the terminator, so it gives -1 just as 0 does.
  const Row rows[] = {
      {"A:\\DATA", ':', 1},
      {"A:\\DATA", 'A', 0},
      {"A:\\DATA", 'x', -1},
      {"A:\\DATA", 0, -1},
      // Only the low byte of the argument names the character.
      {"A:\\DATA", 0x013A, 1},
      {"A:\\DATA", 0x0100, -1},
      {"p\xE4iv\xE4", 0x00E4, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " ch " + std::to_string(row.ch));
    EXPECT_EQ(OffsetIn(row.text, LSTRCHR(row.text, row.ch)), row.expected);
  }
  EXPECT_EQ(LSTRCHR(nullptr, ':'), nullptr);
}

TEST(Lstrrchr, FindsTheLastOccurrence) {
  struct Row {
    const char* text;
    uint16_t ch;
    std::ptrdiff_t expected;
  };
  // Unlike LSTRCHR, the backward search does match the terminator: 0 in the seven characters of
  // "D:\DATA" gives offset 7, and in an empty text offset 0. 0xFF5C is reduced to 0x5C, the
  // backslash.
  const Row rows[] = {
      {"D:\\DATA\\1992.SDO", '\\', 7},
      {"\\1992.SDO", '\\', 0},
      {"1992.SDO", '\\', -1},
      {"D:\\DATA\\1992.SDO", 'D', 14},
      {"D:\\DATA", 0, 7},
      {"", 0, 0},
      {"D:\\DATA\\1992.SDO", 0xFF5C, 7},
      {"D:\\DATA", 0x0100, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " ch " + std::to_string(row.ch));
    EXPECT_EQ(OffsetIn(row.text, LSTRRCHR(row.text, row.ch)), row.expected);
  }
  EXPECT_EQ(LSTRRCHR(nullptr, 0), nullptr);
}

TEST(Lstrrchr, GivesAWritablePointerIntoTheCallersText) {
  char path[] = "D:\\DATA\\1992.SDO";
  char* name = LSTRRCHR(path, '\\');
  // This has to be an ASSERT, because the next step writes through the pointer.
  ASSERT_EQ(name, path + 7);
  *name = '\0';
  EXPECT_STREQ(path, "D:\\DATA");
}

TEST(Watol, ReadsIntegersInThreeBases) {
  struct Row {
    const char* text;
    int32_t expected;
  };
  // A leading 0 selects octal, so "08" stops before the 8 and gives 0. Values wrap in 32 bits:
  // 4294967297 is 2^32 + 1 and reads as 1.
  const Row rows[] = {
      {"0x1A", 26},       {"0x1F", 31},          {"017", 15},
      {"-017", -15},      {"08", 0},             {"09", 0},
      {"  +123xyz", 123}, {"", 0},               {"abc", 0},
      {"4294967297", 1},  {"-2147483648", INT32_MIN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(WATOL(row.text), row.expected);
  }
  EXPECT_EQ(WATOL(nullptr), 0);
}

// 10^63 as the stored powers make it, largest first.
constexpr double kLargestPower = 1e1 * (1e2 * (1e4 * (1e8 * (1e16 * (1e32 * 1.0)))));

TEST(Watof, ReadsAmountsDigitByDigit) {
  struct Row {
    const char* text;
    double expected;
  };
  // Expected values repeat the reader's own order of operations, since another order could round
  // differently: "0.29" is 2/10 with 9/100 added. A comma ends the number. The stored powers add
  // up to an exponent of 63 at most, so "1e100" scales by 10^63. In "1e--5" the second sign leaves
  // no exponent digits, so the scale is 1.
  const Row rows[] = {
      {"123.45", 5.0 / 100.0 + (4.0 / 10.0 + 123.0)},
      {"0.29", 9.0 / 100.0 + 2.0 / 10.0},
      {"-25.50", -25.5},
      {"12,50", 12.0},
      {".5", 0.5},
      {"1.5e3", 1500.0},
      {"1.5 E+003", 1500.0},
      {"2e-2", (1.0 / 1e2) * 2.0},
      {"1e100", kLargestPower},
      {"1e--5", 1.0},
      {"abc", 0.0},
      {"", 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_TRUE(SameBits(WATOF(row.text), row.expected));
  }
  EXPECT_TRUE(SameBits(WATOF(nullptr), 0.0));
}

TEST(Watof, IsNotTheCorrectlyRoundedReader) {
  // Callers that compare amounts typed twice get the same bits each time,
  // but not necessarily those of the nearest double.
  EXPECT_FALSE(SameBits(WATOF("0.29"), std::strtod("0.29", nullptr)));
}

// The first call overwrites the comma at offset 1 with NUL, and the second skips the comma at
// offset 2 and returns offset 3. That untouched comma is why the final bytes are a, NUL, comma, b,
// NUL.
TEST(Lstrtok, WalksATextAcrossCalls) {
  GuardedText text("a,,b");
  EXPECT_EQ(LSTRTOK(text.text(), ","), text.text());
  EXPECT_STREQ(text.text(), "a");
  EXPECT_EQ(LSTRTOK(nullptr, ","), text.text() + 3);
  EXPECT_STREQ(text.text() + 3, "b");
  EXPECT_EQ(LSTRTOK(nullptr, ","), nullptr);
  EXPECT_EQ(LSTRTOK(nullptr, nullptr), nullptr);
  // The explicit length 5 keeps the bytes after the embedded NUL in the expected string.
  EXPECT_EQ(text.Bytes(), std::string("a\0,b\0", 5));
  EXPECT_TRUE(text.GuardsIntact());
}

TEST(Lstrtok, NullDelimitersUseThePreviousCallsSet) {
  char record[] = "1992;Ruoka;12.50";
  EXPECT_STREQ(LSTRTOK(record, ";"), "1992");
  EXPECT_STREQ(LSTRTOK(nullptr, nullptr), "Ruoka");
  char other[] = "x;y z";
  // A new text with null delimiters still splits at ';' only, so the space in "y z" survives.
  EXPECT_STREQ(LSTRTOK(other, nullptr), "x");
  EXPECT_STREQ(LSTRTOK(nullptr, nullptr), "y z");
}

TEST(Lstrtok, EverySetWorksAcrossTheMarkWrap) {
  // More sets than there are marks; each must see only its own delimiters.
  for (int set = 1; set <= 600; ++set) {
    SCOPED_TRACE(set);
    const bool comma = set % 2 != 0;
    // Declared inside the loop because LSTRTOK cuts the text in place.
    char text[] = "a,b;c";
    EXPECT_STREQ(LSTRTOK(text, comma ? "," : ";"), comma ? "a" : "a,b");
  }
}

// A temporary file of a given length, removed from the directory at once.
class TempFile {
 public:
  // A constructor cannot use ASSERT macros, so failures are only recorded here and the test must
  // check ready() before using the file.
  explicit TempFile(std::size_t length) {
    std::error_code error;
    std::string path = (std::filesystem::temp_directory_path(error) / "ufilelength_XXXXXX").string();
    // mkstemp writes the chosen name over the X characters, so it needs the string's own buffer,
    // and unlink then sees the real name.
    fd_ = mkstemp(path.data());
    if (fd_ < 0) return;
    unlink(path.c_str());
    const std::string content(length, 'x');
    // A short write counts as a failure. For length 0, write returns 0 and the file is ready.
    written_ = write(fd_, content.data(), content.size()) == static_cast<ssize_t>(length);
  }
  ~TempFile() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor a second time.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool ready() const { return fd_ >= 0 && written_; }
  int fd() const { return fd_; }
  off_t Position() const { return lseek(fd_, 0, SEEK_CUR); }
  bool SeekTo(off_t position) const { return lseek(fd_, position, SEEK_SET) == position; }

 private:
  int fd_ = -1;
  bool written_ = false;
};

TEST(Ufilelength, GivesTheLengthAndKeepsThePosition) {
  struct Row {
    std::size_t length;
    off_t position;
  };
  // Positions beyond the end, such as 100 in a file of 37 bytes, are valid for lseek. They must
  // neither change the reported length nor be pulled back to the end.
  const Row rows[] = {{37, 10}, {37, 0}, {37, 37}, {37, 100}, {0, 0}, {0, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE("length " + std::to_string(row.length) + " at " + std::to_string(row.position));
    TempFile file(row.length);
    ASSERT_TRUE(file.ready());
    ASSERT_TRUE(file.SeekTo(row.position));
    EXPECT_EQ(UFILELENGTH(file.fd()), static_cast<int32_t>(row.length));
    EXPECT_EQ(file.Position(), row.position);
  }
}

TEST(Ufilelength, HandlesThatCannotBeSoughtGiveMinusOne) {
  EXPECT_EQ(UFILELENGTH(-1), -1);

  // Leaving the inner block closes the file, so the saved number no longer names an open
  // descriptor when UFILELENGTH gets it.
  int closed;
  {
    TempFile file(5);
    ASSERT_TRUE(file.ready());
    closed = file.fd();
  }
  EXPECT_EQ(UFILELENGTH(closed), -1);

  // A pipe is open but has no file position, so this covers a failing seek on a valid descriptor.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(UFILELENGTH(ends[0]), -1);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
