// Windows-1252 <-> UTF-8, and letter case in 1252. Only 0x80..0x9F differ
// from Latin-1, so one table of 32 code points carries the whole character
// set.
#include "platform/charset.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kMissing = '?';

// The code points of the bytes 0x80..0x9F; the five bytes that 1252 leaves
// undefined read as U+FFFD and are never produced the other way.
constexpr char32_t kHighBlock[32] = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

// Every 1252 character lies below U+10000: three bytes at most.
std::size_t EncodeUtf8(char32_t codePoint, char (&out)[3]) {
  if (codePoint < 0x80) {
    out[0] = static_cast<char>(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
  out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
  return 3;
}

// The character that begins text, as its 1252 byte, and how many bytes of
// text it took. A byte that does not begin a well-formed sequence (a stray
// continuation, an overlong form, a surrogate, a value past U+10FFFF, a
// sequence cut short) is one replacement on its own; the bytes after it are
// looked at afresh.
struct Step {
  int ansi;  // -1: missing
  std::size_t length;
};

Step NextCharacter(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};

  std::size_t length;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  char32_t codePoint;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) secondLow = 0xA0;   // overlong below U+0800
    if (lead == 0xED) secondHigh = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) secondLow = 0x90;   // overlong below U+10000
    if (lead == 0xF4) secondHigh = 0x8F;  // past U+10FFFF
  } else {
    return {-1, 1};
  }
  if (text.size() < length) return {-1, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char low = i == 1 ? secondLow : 0x80;
    const unsigned char high = i == 1 ? secondHigh : 0xBF;
    if (byte(i) < low || byte(i) > high) return {-1, 1};
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  return {UnicodeToAnsi(codePoint), length};
}

// Converts while the destination has room for a whole character; returns the
// bytes stored, without a terminator.
std::size_t ToAnsi(std::string_view utf8, char* ansi, std::size_t room) {
  std::size_t stored = 0;
  while (!utf8.empty() && stored < room) {
    const Step step = NextCharacter(utf8);
    // Safe in place: the character has been read before its byte is stored,
    // and stored never passes the read position.
    ansi[stored++] = step.ansi < 0 ? kMissing : static_cast<char>(step.ansi);
    utf8.remove_prefix(step.length);
  }
  return stored;
}

std::size_t ToUtf8(std::string_view ansi, char* utf8, std::size_t room) {
  std::size_t stored = 0;
  for (const char c : ansi) {
    char encoded[3];
    const std::size_t length = EncodeUtf8(AnsiToUnicode(static_cast<unsigned char>(c)), encoded);
    if (room - stored < length) break;
    std::memcpy(utf8 + stored, encoded, length);
    stored += length;
  }
  return stored;
}

// Both case tables come from the one list of capitals, so that lowering and
// raising are each other's inverse on every letter.
constexpr bool IsCapital(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C ||
         c == 0x8E || c == 0x9F;
}

// Š Œ Ž lie 16 below their small letters and Ÿ beside the end of the set;
// every other capital lies 32 below its small letter.
constexpr int SmallOf(int capital) {
  if (capital == 0x9F) return 0xFF;
  return capital + (capital >= 0x8A && capital <= 0x8E ? 16 : 32);
}

struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables tables;
  for (int c = 0; c < 256; ++c) {
    tables.lower[c] = static_cast<unsigned char>(c);
    tables.upper[c] = static_cast<unsigned char>(c);
  }
  for (int c = 0; c < 256; ++c) {
    if (!IsCapital(c)) continue;
    tables.lower[c] = static_cast<unsigned char>(SmallOf(c));
    tables.upper[SmallOf(c)] = static_cast<unsigned char>(c);
  }
  return tables;
}

constexpr CaseTables kCase = MakeCaseTables();

}  // namespace

char32_t AnsiToUnicode(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kHighBlock[c - 0x80] : char32_t{c}; }

int UnicodeToAnsi(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  if (c != kReplacement) {
    for (std::size_t i = 0; i < 32; ++i) {
      if (kHighBlock[i] == c) return static_cast<int>(0x80 + i);
    }
  }
  return -1;
}

unsigned char AnsiLowerChar(unsigned char c) { return kCase.lower[c]; }
unsigned char AnsiUpperChar(unsigned char c) { return kCase.upper[c]; }

bool AnsiSameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (kCase.lower[static_cast<unsigned char>(a[i])] != kCase.lower[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

void OemToAnsi(const char* oem, char* ansi) {
  const std::size_t length = std::strlen(oem);
  ansi[ToAnsi(std::string_view(oem, length), ansi, length)] = '\0';
}

UINT OemToAnsi(const char* oem, char* ansi, UINT size) {
  if (size == 0) return 0;
  const std::size_t stored = ToAnsi(oem, ansi, size - 1);
  ansi[stored] = '\0';
  return static_cast<UINT>(stored);
}

UINT AnsiToOem(const char* ansi, char* oem, UINT size) {
  if (size == 0) return 0;
  const std::size_t stored = ToUtf8(ansi, oem, size - 1);
  oem[stored] = '\0';
  return static_cast<UINT>(stored);
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string utf8(ansi.size() * 3, '\0');
  utf8.resize(ToUtf8(ansi, utf8.data(), utf8.size()));
  return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string ansi(utf8.size(), '\0');
  ansi.resize(ToAnsi(utf8, ansi.data(), ansi.size()));
  return ansi;
}

std::vector<int> Utf8ToAnsiCharacters(std::string_view utf8) {
  std::vector<int> characters;
  while (!utf8.empty()) {
    const Step step = NextCharacter(utf8);
    characters.push_back(step.ansi);
    utf8.remove_prefix(step.length);
  }
  return characters;
}

}  // namespace platform
