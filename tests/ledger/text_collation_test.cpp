// Lower-casing and ordering of Windows-1252 texts.
#include "ledger/text_collation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "tests/ledger/letter_pairs.h"

namespace saldora {
namespace {

// Tests three layers that must agree: the lowering of single bytes, the comparison built on
// case-blind order, and keys whose raw bytes give that same order. The lowering is checked against
// the letter_pairs lists, and the comparison against a table of expected signs. The keys are then
// checked against the comparison itself, through KeyOrder, so a change to the ordering has to be
// made in both.
TEST(AnsiLower, CapitalsOfTheCodePage) {
  unsigned char expected[256];
  for (int c = 0; c < 256; ++c) expected[c] = static_cast<unsigned char>(c);
  for (int i = 0; i < letter_pairs::kCount; ++i) {
    // The cast keeps the index in 0 to 255; where char is signed, 0xC5 would otherwise be a
    // negative index.
    expected[static_cast<unsigned char>(letter_pairs::kCapitals[i])] =
        static_cast<unsigned char>(letter_pairs::kSmalls[i]);
  }
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(AnsiLowerChar(static_cast<unsigned char>(c)), expected[c]);
  }
  // Covers bytes that must stay as they are (0xD7 and 0xDF) and 0x9F, whose small letter 0xFF is
  // not 0x20 above it as for A to Z.
  char text[] = "\xC5LAND \xC4\xD6 \xD7 Ab\xDF \x8A\x9F";
  AnsiLowerText(text);
  EXPECT_STREQ(text, "\xE5land \xE4\xF6 \xD7 ab\xDF \x9A\xFF");
}

TEST(CompareTextIgnoreCase, FinnishLettersFollowZ) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"ruoka", "RUOKA", 0},
      {"", "", 0},
      {"", "a", -1},
      {"abc", "ab", 1},
      {"apu", "Banaani", -1},
      {"z", "\xE5", -1},          // z < å
      {"\xE5", "\xE4", -1},       // å < ä
      {"\xE4", "\xF6", -1},       // ä < ö
      {"\xC5", "\xE4", -1},       // Å lowers to å
      {"\xD6", "{", -1},          // ö before the characters after z
      {"\xF6", "\xF8", -1},       // other letters keep their byte order
      {"\xE6", "\xE5", 1},        // æ (0xE6) is not moved
      {"\x8A", "\x9A", 0},        // Š and š
      {"a", "\xE1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const int result = CompareTextIgnoreCase(c.a, c.b);
    // Only the sign of the result is compared, so the size of a nonzero result is free to change.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    const int reverse = CompareTextIgnoreCase(c.b, c.a);
    // Swapping the arguments must flip the sign, which a sort relies on.
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
  }
}

TEST(CompareTextIgnoreCase, TextEndsAtItsViewOrAtNul) {
  EXPECT_EQ(CompareTextIgnoreCase(std::string_view("abcdef", 3), "ABC"), 0);
  // The view is five bytes long, but the comparison stops at the NUL inside it and ignores the
  // rest.
  EXPECT_EQ(CompareTextIgnoreCase(std::string_view("ab\0zz", 5), "ab"), 0);
  EXPECT_LT(CompareTextIgnoreCase(std::string_view("abcdef", 2), "abc"), 0);
}

int Sign(int value) { return (value > 0) - (value < 0); }

// Keys compared byte by byte must order texts as CompareTextIgnoreCase does.
int KeyOrder(std::string_view a, std::string_view b) {
  // Twelve bytes cover only the start of a longer text, so texts given here must differ early or
  // be equal; "Vuokra tammikuu" and "VUOKRA helmikuu" part at the eighth character.
  unsigned char keyA[12];
  unsigned char keyB[12];
  CollationKey(a, keyA, sizeof keyA);
  CollationKey(b, keyB, sizeof keyB);
  return Sign(std::memcmp(keyA, keyB, sizeof keyA));
}

TEST(CollationKey, OrdersEveryPairOfCharactersAsTheComparison) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      // The differing second characters decide when the first ones fold together: 'A' then 'x'
      // sorts before 'a' then 'y'. If both first characters are NUL, both texts are empty and must
      // compare equal.
      const char textA[] = {static_cast<char>(a), 'x'};
      const char textB[] = {static_cast<char>(b), 'y'};
      const std::string_view viewA(textA, 2);
      const std::string_view viewB(textB, 2);
      ASSERT_EQ(KeyOrder(viewA, viewB), Sign(CompareTextIgnoreCase(viewA, viewB)))
          << "characters " << a << " and " << b;
    }
  }
}

TEST(CollationKey, TextsEndAtNulOrViewAndPadWithZeros) {
  struct Case {
    std::string_view a;
    std::string_view b;
  };
  // The pair of an empty text and "\x01" requires even the lowest character to have a key above
  // the zero padding.
  const Case cases[] = {
      {"", ""},
      {"", "\x01"},
      {"ab", "abc"},
      {"AB", "ab"},
      {std::string_view("ab\0zz", 5), "ab"},
      {std::string_view("ab\0zz", 5), std::string_view("ab\0aa", 5)},
      {std::string_view("abcdef", 3), "abc"},
      {"\xC5ke", "zeta"},
      {"\xF6", "\xE4"},
      {"Vuokra tammikuu", "VUOKRA helmikuu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(KeyOrder(c.a, c.b), Sign(CompareTextIgnoreCase(c.a, c.b)));
    EXPECT_EQ(KeyOrder(c.b, c.a), Sign(CompareTextIgnoreCase(c.b, c.a)));
  }
  // Nothing is written past the key's size, and a short text's key is zeros
  // after its characters.
  unsigned char key[6];
  std::memset(key, 0xEE, sizeof key);
  CollationKey("abcdefgh", key, 4);
  EXPECT_EQ(key[4], 0xEE);
  EXPECT_EQ(key[5], 0xEE);
  // The array still holds the previous key, so the zeros checked below must have been written by
  // this call.
  CollationKey("a", key, 4);
  EXPECT_NE(key[0], 0);
  EXPECT_EQ(key[1] | key[2] | key[3], 0);
  EXPECT_EQ(key[4], 0xEE);
}

}  // namespace
}  // namespace saldora
