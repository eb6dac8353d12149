// The search over the descriptions.
#include "ledger/description_search.h"

#include <algorithm>

#include "ledger/text_collation.h"

namespace saldora {

WordSearch::WordSearch(std::string_view word, bool matchCase)
    : matchCase_(matchCase), word_(word.substr(0, word.find('\0'))) {
  for (char& c : word_) c = static_cast<char>(Fold(c));
  const std::size_t m = word_.size();
  // A character met again later in the word takes its later, smaller shift,
  // so the last character's shift is 0.
  std::array<std::size_t, 256> folded;
  folded.fill(m);
  for (std::size_t j = 0; j < m; ++j) folded[static_cast<unsigned char>(word_[j])] = m - 1 - j;
  // Looked up by the text's own bytes, so that the scan folds nothing.
  for (int c = 0; c < 256; ++c) shift_[static_cast<std::size_t>(c)] = folded[Fold(static_cast<char>(c))];
}

unsigned char WordSearch::Fold(char c) const {
  const auto byte = static_cast<unsigned char>(c);
  return matchCase_ ? byte : AnsiLowerChar(byte);
}

bool WordSearch::FoundIn(std::string_view text) const {
  text = text.substr(0, text.find('\0'));
  const std::size_t m = word_.size();
  const std::size_t n = text.size();
  if (m == 0 || m > n) return false;
  std::size_t i = m - 1;
  while (i < n) {
    // Skip by the table until a text character equals the word's last one.
    std::size_t step;
    while (i < n && (step = shift_[static_cast<unsigned char>(text[i])]) > 0) i += step;
    if (i >= n) return false;
    // The word against the m characters that end at i.
    const std::size_t first = i + 1 - m;
    std::size_t k = 0;
    while (k < m && Fold(text[first + k]) == static_cast<unsigned char>(word_[k])) ++k;
    if (k == m) return true;
    ++i;
  }
  return false;
}

bool TextContains(std::string_view word, std::string_view text, bool matchCase) {
  return WordSearch(word, matchCase).FoundIn(text);
}

int16_t FindDescription(const Ledger& ledger, const WordSearch& word, int start, int step) {
  const int count = std::min<int>(ledger.transactionCount, static_cast<int>(ledger.transactions.size()));
  for (int i = start; i >= 0 && i < count; i += step) {
    if (word.FoundIn(GetDescription(ledger.transactions[static_cast<std::size_t>(i)]))) {
      return static_cast<int16_t>(i);
    }
  }
  return -1;
}

}  // namespace saldora
