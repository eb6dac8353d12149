// Tables for lower-casing and ordering Windows-1252 characters.
#include "ledger/text_collation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace saldora {
namespace {

constexpr std::array<uint8_t, 256> MakeLowerTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<uint8_t>(c + 32);
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) table[c] = static_cast<uint8_t>(c + 32);  // × has no lower case
  }
  table[0x8A] = 0x9A;  // Š š
  table[0x8C] = 0x9C;  // Œ œ
  table[0x8E] = 0x9E;  // Ž ž
  table[0x9F] = 0xFF;  // Ÿ ÿ
  return table;
}

constexpr std::array<uint8_t, 256> kLower = MakeLowerTable();

// Collation weights of lower-cased characters: the byte value spread out by
// four, so that å, ä and ö fit in right after z without moving anything else.
constexpr std::array<uint16_t, 256> MakeWeightTable() {
  std::array<uint16_t, 256> weight{};
  for (int c = 0; c < 256; ++c) weight[c] = static_cast<uint16_t>(c * 4);
  weight[0xE5] = 'z' * 4 + 1;  // å
  weight[0xE4] = 'z' * 4 + 2;  // ä
  weight[0xF6] = 'z' * 4 + 3;  // ö
  return weight;
}

constexpr std::array<uint16_t, 256> kWeight = MakeWeightTable();

constexpr std::array<bool, 4 * 256> MakeUsedWeights() {
  std::array<bool, 4 * 256> used{};
  for (int c = 1; c < 256; ++c) used[kWeight[kLower[c]]] = true;
  return used;
}

constexpr std::size_t CountUsedWeights() {
  std::size_t count = 0;
  for (bool used : MakeUsedWeights()) count += used;
  return count;
}

// The weights of the lower-cased characters numbered in their order from 1;
// the capitals have no weights of their own, so a rank fits in a byte.
static_assert(CountUsedWeights() < 256);

constexpr std::array<uint8_t, 256> MakeRankTable() {
  const std::array<bool, 4 * 256> used = MakeUsedWeights();
  std::array<uint8_t, 4 * 256> rankOfWeight{};
  int next = 1;
  for (std::size_t w = 0; w < used.size(); ++w) {
    if (used[w]) rankOfWeight[w] = static_cast<uint8_t>(next++);
  }
  std::array<uint8_t, 256> rank{};
  for (int c = 1; c < 256; ++c) rank[c] = rankOfWeight[kWeight[kLower[c]]];
  return rank;
}

constexpr std::array<uint8_t, 256> kRank = MakeRankTable();

}  // namespace

unsigned char AnsiLowerChar(unsigned char c) { return kLower[c]; }

void AnsiLowerText(char* text) {
  for (; *text != '\0'; ++text) {
    *text = static_cast<char>(kLower[static_cast<unsigned char>(*text)]);
  }
}

int CompareTextIgnoreCase(std::string_view a, std::string_view b) {
  for (std::size_t i = 0;; ++i) {
    const unsigned char p = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char q = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    const int difference = kWeight[kLower[p]] - kWeight[kLower[q]];
    if (difference != 0 || p == '\0') return difference;
  }
}

void CollationKey(std::string_view text, unsigned char* key, std::size_t keySize) {
  std::size_t length = std::min(text.size(), keySize);
  if (const void* nul = std::memchr(text.data(), '\0', length)) {
    length = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
  }
  for (std::size_t i = 0; i < length; ++i) key[i] = kRank[static_cast<unsigned char>(text[i])];
  std::memset(key + length, 0, keySize - length);
}

}  // namespace saldora
