// Finding a word in the transactions' descriptions: the substring test with
// a shift table over the characters' byte values, which skips ahead past
// text that cannot end a match, and the pass over the transaction table that
// the program's search makes. Case is ignored by the ledger's Windows-1252
// lower-casing, the same that orders the descriptions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ledger/ledger.h"

namespace saldora {

// A word prepared once for many texts: its characters as compared and its
// shift table.
class WordSearch {
 public:
  WordSearch(std::string_view word, bool matchCase);

  // True when the text holds the word. A text ends at its view's end or at
  // a NUL; an empty word is in no text.
  bool FoundIn(std::string_view text) const;

 private:
  unsigned char Fold(char c) const;

  bool matchCase_;
  std::string word_;  // lower-cased unless case must match
  // By a text's byte, how far the end of a match can lie past it: the
  // word's length for a character not in the word, 0 for its last one;
  // under the case rule, a capital shifts as its small letter.
  std::array<std::size_t, 256> shift_{};
};

// The word and the text under a case rule, the word prepared for this text
// alone.
bool TextContains(std::string_view word, std::string_view text, bool matchCase);

// Steps from the transaction at start by step (1 forward, -1 backward) while
// the index lies in the table, and answers the first whose description holds
// the word, or -1 when none does.
int16_t FindDescription(const Ledger& ledger, const WordSearch& word, int start, int step);

}  // namespace saldora
