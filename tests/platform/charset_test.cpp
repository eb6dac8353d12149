// Windows-1252 <-> UTF-8: every byte both ways, the replacements for what one
// side lacks or for broken UTF-8, the classic in-place form and the bounded
// forms between guard bytes; letter case.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/ledger/letter_pairs.h"
#include "tests/platform/kernel_test_support.h"
#include "tests/supportlib/text_test_support.h"

namespace platform {
namespace {

using text_test::Printable;

// The characters of the bytes 0x80..0x9F, written as the characters
// themselves; "" marks the five bytes that 1252 leaves undefined.
const char* const kHighBlock[32] = {
    "€", "",  "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "",  "Ž", "",
    "",  "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "",  "ž", "Ÿ",
};
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// The UTF-8 form that a 1252 byte must take.
std::string ExpectedUtf8(unsigned char byte) {
  if (byte < 0x80) return std::string(1, static_cast<char>(byte));
  if (byte < 0xA0) {
    const char* text = kHighBlock[byte - 0x80];
    return *text != '\0' ? text : kReplacementCharacter;
  }
  // From 0xA0 on, 1252 is Latin-1: the byte is its own code point.
  return {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
}

bool Undefined(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 && *kHighBlock[byte - 0x80] == '\0';
}

TEST(Charset, EveryByteTakesItsCharacterBothWays) {
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << value);
    const std::string ansi(1, static_cast<char>(byte));
    const std::string utf8 = AnsiToUtf8(ansi);
    EXPECT_EQ(utf8, ExpectedUtf8(byte));
    EXPECT_EQ(Utf8ToAnsi(utf8), Undefined(byte) ? "?" : ansi);
    // One character at a time, as the front ends and the cells take them.
    EXPECT_EQ(AnsiToUnicode(byte) == 0xFFFD, Undefined(byte));
    EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(byte)), Undefined(byte) ? -1 : value);
  }
  EXPECT_EQ(UnicodeToAnsi(0x20AC), 0x80);
  EXPECT_EQ(UnicodeToAnsi(0x0100), -1);
  EXPECT_EQ(UnicodeToAnsi(0x1F600), -1);
}

TEST(Charset, AWholeTextOfEveryByteComesBack) {
  std::string ansi;
  for (int value = 0; value < 256; ++value) {
    if (!Undefined(static_cast<unsigned char>(value))) ansi += static_cast<char>(value);
  }
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(ansi)), ansi);
  EXPECT_EQ(Utf8ToAnsi("Päivämäärä: 1.1.1992 – 5 €"), "P\xE4iv\xE4m\xE4\xE4r\xE4: 1.1.1992 \x96 5 \x80");
}

TEST(Charset, WhatCannotBeShownBecomesOneQuestionMarkEach) {
  struct Case {
    const char* utf8;
    const char* ansi;
  };
  const Case cases[] = {
      {"中文", "??"},                   // characters beyond 1252
      {"a😀b", "a?b"},                  // four bytes, still one character
      {"\xEF\xBF\xBD", "?"},            // the replacement character itself
      {"\xC2\x81", "?"},                // U+0081: not the undefined byte 0x81
      {"\xC2\x80", "?"},                // U+0080 is not the euro sign
      {"\x80", "?"},                    // a continuation byte alone
      {"\xFF\xFE", "??"},               // bytes that never occur in UTF-8
      {"\xE2\x82", "??"},               // a euro sign cut short
      {"\xE2\x82x", "??x"},             // ... and what follows is kept
      {"\xC0\xAF", "??"},               // an overlong '/'
      {"\xE0\x80\xAF", "???"},          // overlong in three bytes
      {"\xED\xA0\x80", "???"},          // a surrogate half
      {"\xF4\x90\x80\x80", "????"},     // past U+10FFFF
      {"\xC3" "A", "?A"},               // a lead byte before ASCII
      {"\xC3\xA4\xC3", "\xE4?"},        // a good character, then a cut one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.utf8));
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    char converted[32];
    OemToAnsi(c.utf8, converted);
    EXPECT_STREQ(converted, c.ansi);
    // The form for typing tells each of those apart from a typed "?".
    std::vector<int> expected;
    for (const char* a = c.ansi; *a != '\0'; ++a) {
      expected.push_back(*a == '?' ? -1 : static_cast<unsigned char>(*a));
    }
    EXPECT_EQ(Utf8ToAnsiCharacters(c.utf8), expected);
  }
  EXPECT_EQ(Utf8ToAnsiCharacters("?\xE2\x82\xAC\xC3\xA4"), (std::vector<int>{'?', 0x80, 0xE4}));
}

TEST(Charset, TheClassicFormConvertsInPlace) {
  char text[] = "Ääni – “lainaus” ja 5 € ž";
  OemToAnsi(text, text);
  EXPECT_STREQ(text, "\xC4\xE4ni \x96 \x93lainaus\x94 ja 5 \x80 \x9E");
}

TEST(Charset, StringsKeepTheirNuls) {
  const std::string ansi("a\0\xE4", 3);
  EXPECT_EQ(AnsiToUtf8(ansi), std::string("a\0\xC3\xA4", 4));
  EXPECT_EQ(Utf8ToAnsi(std::string("a\0\xC3\xA4", 4)), ansi);
}

TEST(Charset, BoundedFormsStopAtAWholeCharacterAndTerminate) {
  // "a€b": UTF-8 61 E2 82 AC 62, 1252 61 80 62.
  struct Case {
    UINT size;
    const char* utf8;
    const char* ansi;
  };
  const Case cases[] = {
      {1, "", ""},         {2, "a", "a"},         {3, "a", "a\x80"},
      {4, "a", "a\x80" "b"}, {5, "a\xE2\x82\xAC", "a\x80" "b"}, {6, "a\xE2\x82\xAC" "b", "a\x80" "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    kernel_test::GuardedBuffer toUtf8(c.size);
    EXPECT_EQ(AnsiToOem("a\x80" "b", toUtf8.data(), c.size), std::strlen(c.utf8));
    EXPECT_STREQ(toUtf8.data(), c.utf8);
    EXPECT_TRUE(toUtf8.GuardsIntact());

    kernel_test::GuardedBuffer toAnsi(c.size);
    EXPECT_EQ(OemToAnsi("a€b", toAnsi.data(), c.size), std::strlen(c.ansi));
    EXPECT_STREQ(toAnsi.data(), c.ansi);
    EXPECT_TRUE(toAnsi.GuardsIntact());
  }
  char untouched = 'x';
  EXPECT_EQ(AnsiToOem("a", &untouched, 0), 0u);
  EXPECT_EQ(OemToAnsi("a", &untouched, 0), 0u);
  EXPECT_EQ(untouched, 'x');
}

TEST(Charset, EveryLetterHasItsOtherCaseAndEveryOtherByteKeepsItsOwn) {
  unsigned char lower[256];
  unsigned char upper[256];
  for (int c = 0; c < 256; ++c) lower[c] = upper[c] = static_cast<unsigned char>(c);
  for (int i = 0; i < letter_pairs::kCount; ++i) {
    const auto capital = static_cast<unsigned char>(letter_pairs::kCapitals[i]);
    const auto small = static_cast<unsigned char>(letter_pairs::kSmalls[i]);
    lower[capital] = small;
    upper[small] = capital;
  }
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
    EXPECT_EQ(AnsiLowerChar(static_cast<unsigned char>(c)), lower[c]);
    EXPECT_EQ(AnsiUpperChar(static_cast<unsigned char>(c)), upper[c]);
  }
  // The letters without a second case in 1252, and the signs beside them.
  for (const unsigned char own : {0xDF, 0xB5, 0x83, 0xD7, 0xF7, 0xAA, 0xBA}) {  // ß µ ƒ × ÷ ª º
    EXPECT_EQ(AnsiLowerChar(own), own);
    EXPECT_EQ(AnsiUpperChar(own), own);
  }
}

TEST(Charset, TextsAreTheSameWithoutCaseOnlyLetterForLetter) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {".CSV", ".csv", true},
      {"S\xC4HK\xD6", "s\xE4hk\xF6", true},  // SÄHKÖ, sähkö
      {"\x8A", "\x9A", true},                // Š, š
      {"\xDF", "SS", false},                  // ß has no capital of one letter
      {"Ruoka", "Ruoka ", false},
      {"", "", true},
      {"\xD7", "\xF7", false},                // × and ÷ are no pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.a));
    EXPECT_EQ(AnsiSameWithoutCase(c.a, c.b), c.same);
    EXPECT_EQ(AnsiSameWithoutCase(c.b, c.a), c.same);
  }
}

}  // namespace
}  // namespace platform
