// The text and number engine of SDRLIB11: searches, number readers, file
// length and tokenizer over single-byte Windows-1252 texts.
#include "supportlib/text_utils.h"

#include <array>
#include <cstring>

#include "platform/file.h"

namespace sdrlib {

namespace {

enum CharClass : uint8_t { kSpace = 1, kDigit = 2 };

// Only these six count as white space and only ASCII digits as digits: the
// readers must not depend on a locale, and codes 128..255 are letters of the
// code page, never space or digits.
constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> classes{};
  for (unsigned char c : {'\t', '\n', '\v', '\f', '\r', ' '}) classes[c] |= kSpace;
  for (unsigned char c = '0'; c <= '9'; ++c) classes[c] |= kDigit;
  return classes;
}
constexpr std::array<uint8_t, 256> kCharClasses = MakeCharClasses();

// Character codes index tables, so they are taken unsigned.
unsigned char Byte(const char* p) { return static_cast<unsigned char>(*p); }

bool IsSpace(const char* p) { return (kCharClasses[Byte(p)] & kSpace) != 0; }
bool IsDecimalDigit(const char* p) { return (kCharClasses[Byte(p)] & kDigit) != 0; }

const char* SkipSpace(const char* p) {
  while (IsSpace(p)) ++p;
  return p;
}

// Character steppers of the code page. Windows-1252 has no lead bytes, so a
// character is one byte; they keep the searches written in characters, the
// way a double-byte code page would need them. Like the platform's own they
// never step past the terminator or before the start.
const char* AnsiNext(const char* p) { return *p != '\0' ? p + 1 : p; }
const char* AnsiPrev(const char* start, const char* p) { return p > start ? p - 1 : start; }

// Skips one optional sign; true when it was "-".
bool TakeSign(const char*& p) {
  if (*p == '-') {
    ++p;
    return true;
  }
  if (*p == '+') ++p;
  return false;
}

// Larger than every base, so it ends any number.
constexpr uint32_t kNotADigit = 0xFF;

// The digit value of a character in any base up to 36. Only the low seven
// bits of the code count; codes between the digits and the letters get
// values too and are rejected, or not, by the base alone.
uint32_t DigitValue(unsigned char ch) {
  const uint32_t code = ch & 0x7Fu;
  if (code < '0') return kNotADigit;
  if (code >= 'a') return code - 87;
  if (code >= 'A') return code - 55;
  return code - 48;
}

// ReadInteger from the base prefix on, once the sign is known.
int32_t ReadUnsignedPart(const char* p, bool negative) {
  uint32_t base = 10;
  if (*p == '0') {
    ++p;
    if (*p == 'x' || *p == 'X') {
      base = 16;
      ++p;
    } else {
      base = 8;
    }
  }
  p = SkipSpace(p);
  // Unsigned, so that overflow wraps in 32 bits instead of being undefined.
  uint32_t value = 0;
  for (;; ++p) {
    const uint32_t digit = DigitValue(Byte(p));
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

// The exponent after the "e": a sign, leading zeros, then the integer. A
// "-" is carried into the integer reader instead of negating its result, so
// that what follows the zeros is read exactly as it would be after a "-".
int32_t ReadExponent(const char* p) {
  const bool negative = TakeSign(p);
  while (*p == '0') ++p;
  return negative ? ReadIntegerAfterMinus(p) : ReadInteger(p);
}

double DecimalDigit(const char* p) { return static_cast<double>(Byte(p) - '0'); }

struct StoredPower {
  uint32_t exponent;
  double power;
};

// Largest first: the product is formed in this order, and the order decides
// how the roundings fall.
constexpr StoredPower kStoredPowers[] = {
    {32, 1e32}, {16, 1e16}, {8, 1e8}, {4, 1e4}, {2, 1e2}, {1, 1e1},
};

}  // namespace

const char* FindFirstChar(const char* text, unsigned char ch) {
  if (text == nullptr) return nullptr;
  for (const char* p = text; *p != '\0'; p = AnsiNext(p)) {
    if (Byte(p) == ch) return p;
  }
  return nullptr;
}

const char* FindLastChar(const char* text, unsigned char ch) {
  if (text == nullptr) return nullptr;
  const char* p = text + std::strlen(text);
  for (;;) {
    if (Byte(p) == ch) return p;
    if (p == text) return nullptr;
    p = AnsiPrev(text, p);
  }
}

int32_t ReadInteger(const char* text) {
  if (text == nullptr) return 0;
  const char* p = SkipSpace(text);
  const bool negative = TakeSign(p);
  return ReadUnsignedPart(p, negative);
}

int32_t ReadIntegerAfterMinus(const char* text) {
  if (text == nullptr) return 0;
  // The "-" stands where the white space would be skipped and is the sign
  // itself, so reading goes on straight at the base prefix.
  return ReadUnsignedPart(text, true);
}

double PowerOfTen(int32_t n) {
  // The magnitude in unsigned arithmetic, where -INT32_MIN still fits.
  uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  double r = 1.0;
  for (const StoredPower& stored : kStoredPowers) {
    if (stored.exponent <= m) {
      r = stored.power * r;
      m -= stored.exponent;
    }
  }
  return n < 0 ? 1.0 / r : r;
}

double ReadDecimal(const char* text) {
  if (text == nullptr) return 0.0;
  const char* p = SkipSpace(text);
  const bool negative = TakeSign(p);
  // Each step rounds on its own (the core is built without contraction), so
  // every build gives the same bits for the same text.
  double v = 0.0;
  for (; IsDecimalDigit(p); ++p) v = DecimalDigit(p) + 10.0 * v;
  if (*p == '.') {
    ++p;
    double s = 10.0;
    for (; IsDecimalDigit(p); ++p) {
      v = DecimalDigit(p) / s + v;
      s = 10.0 * s;
    }
  }
  p = SkipSpace(p);
  if (*p == 'e' || *p == 'E') v = PowerOfTen(ReadExponent(p + 1)) * v;
  return negative ? -v : v;
}

int32_t FileLength(platform::HFILE file) {
  const int32_t position = platform::_llseek(file, 0, platform::FILE_CURRENT);
  // Without a known position the seek to the end could not be undone.
  if (position == platform::HFILE_ERROR) return -1;
  const int32_t length = platform::_llseek(file, 0, platform::FILE_END);
  // Back even when the end seek failed: the platform reports a file too long
  // for 32 bits as a failure after it has already moved to its end.
  platform::_llseek(file, position, platform::FILE_BEGIN);
  return length == platform::HFILE_ERROR ? -1 : length;
}

void Tokenizer::StartDelimiterSet(const char* delimiters) {
  ++tokenMark;
  if (tokenMark == 256) {
    // The marks ran out: only now do stale entries have to go, or an old
    // set's delimiters would count again under a reused mark.
    std::memset(tokenMarks, 0, sizeof tokenMarks);
    tokenMark = 1;
  }
  for (const char* p = delimiters; *p != '\0'; ++p) {
    tokenMarks[Byte(p)] = static_cast<uint8_t>(tokenMark);
  }
}

char* Tokenizer::Next(char* text, const char* delimiters) {
  if (delimiters != nullptr) StartDelimiterSet(delimiters);
  char* p = text != nullptr ? text : tokenNext;
  if (p == nullptr) return nullptr;  // nothing was ever given to go on with
  while (IsDelimiter(Byte(p))) ++p;
  if (*p == '\0') {
    // Parked on the terminator, so further calls without a text keep
    // finding nothing.
    tokenNext = p;
    return nullptr;
  }
  char* token = p;
  while (*p != '\0' && !IsDelimiter(Byte(p))) ++p;
  if (*p == '\0') {
    tokenNext = p;
  } else {
    *p = '\0';
    tokenNext = p + 1;
  }
  return token;
}

}  // namespace sdrlib
