// The search of a word in descriptions: the shift-table test against known
// texts and against a plain search over many made-up ones, and the pass
// over the transaction table in both directions.
#include "ledger/description_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "ledger/text_collation.h"
#include "tests/ledger/ledger_fixture.h"

namespace saldora {
namespace {

TEST(TextContains, WordsInTexts) {
  struct Case {
    const char* word;
    const char* text;
    bool matchCase;
    bool found;
  };
  const Case cases[] = {
      // The a of "kana" ends no match; the scan goes on to "ruoka".
      {"oka", "Ostokset: kana, ruoka", false, true},
      {"oka", "Ostokset: kana, ruoka", true, true},
      {"ruoka", "Ruoka", false, true},
      {"ruoka", "Ruoka", true, false},
      {"ruoka", "Kauppa: ruoka", true, true},
      {"ruoka", "ruokakauppa", true, true},
      {"ruoka", "S\xE4hk\xF6", false, false},
      // The Finnish capitals fold to their small letters, both ways.
      {"S\xC4HK\xD6", "S\xE4hk\xF6", false, true},
      {"\xC4", "\xE4iti", false, true},
      {"\xE4", "\xC4IDIN LAHJA", false, true},
      {"\xC4", "\xE4iti", true, false},
      {"\xC5land", "\xE5LAND", false, true},
      // At the text's start and end, the whole text, one character.
      {"Alepa", "Alepa", true, true},
      {"Ale", "Alepa", true, true},
      {"epa", "Alepa", true, true},
      {"a", "Alepa", true, true},
      {"A", "alepa", true, false},
      // A word longer than the text, or only nearly in it.
      {"Alepaa", "Alepa", false, false},
      {"aab", "aaaaaaa", true, false},
      {"aab", "aaaaaab", true, true},
      {"abab", "abaabab", true, true},
      {"abcab", "abcaabcabx", true, true},
      // A character the word repeats takes its later shift.
      {"anna", "savanna", true, true},
      {"kakku", "kakkakakku", true, true},
      // The text ends at its NUL; no word is in an empty text or is empty.
      {"kala", std::string_view("kana\0kala", 9).data(), true, false},
      {"x", "", false, false},
      {"", "Alepa", false, false},
      // Bytes above 127 are looked up unsigned.
      {"\xFF", "\xFE\xFF", true, true},
      {"\x80", "hinta 5\x80", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " in " + c.text + (c.matchCase ? ", case" : ""));
    EXPECT_EQ(TextContains(c.word, c.text, c.matchCase), c.found);
  }
  // The view's end bounds the text too.
  EXPECT_FALSE(TextContains("kala", std::string_view("kalastaja", 3), true));
}

// Over a small alphabet the texts repeat the word's characters in every
// way, where a wrong shift skips a match.
TEST(TextContains, AgreesWithAPlainSearch) {
  std::mt19937 random(34);
  const std::string alphabet = "abA\xE4\xC4 ";
  auto made = [&](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  auto folded = [](std::string text) {
    for (char& c : text) c = static_cast<char>(AnsiLowerChar(static_cast<unsigned char>(c)));
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string word = made(1 + random() % 4);
    const std::string text = made(random() % 12);
    const bool matchCase = (round & 1) != 0;
    const bool expected =
        matchCase ? text.find(word) != std::string::npos : folded(text).find(folded(word)) != std::string::npos;
    ASSERT_EQ(TextContains(word, text, matchCase), expected) << word << " in " << text << (matchCase ? ", case" : "");
  }
}

TEST(FindDescription, StepsEitherWayWithinTheTable) {
  Ledger ledger = testing::MakeLedger();
  for (const char* text : {"Ruoka", "Kauppa: ruoka", "S\xE4hk\xF6", "ruokakauppa"}) {
    testing::AddTransaction(ledger, testing::Transaction("1.1.92", text, 1.0, 0));
  }
  const WordSearch word("ruoka", false);
  struct Case {
    int start, step;
    int16_t found;
  };
  const Case cases[] = {
      {0, 1, 0}, {1, 1, 1}, {2, 1, 3}, {4, 1, -1}, {3, -1, 3}, {2, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {9, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.step));
    EXPECT_EQ(FindDescription(ledger, word, c.start, c.step), c.found);
  }
  // Only the counted records: the spare record of an emptied table is none.
  while (ledger.transactionCount > 0) DeleteTransaction(ledger, 0);
  EXPECT_EQ(FindDescription(ledger, word, 0, 1), -1);
}

}  // namespace
}  // namespace saldora
