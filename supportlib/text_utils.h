// The text and number engine of SDRLIB11: character search in both
// directions, the integer and decimal readers of typed numbers, the length of
// an open file and the delimiter-set tokenizer. The exported C functions are
// thin wrappers over these; tests reach them directly.
//
// Texts are NUL-terminated single-byte Windows-1252, so one character is one
// byte. None of these operations reports an error: a search that finds
// nothing gives null, a reader gives what it could read (0 when nothing).
#pragma once

#include <cstdint>

#include "platform/file.h"

namespace sdrlib {

// The first occurrence of ch in text, or null. The terminator is never a
// match, so ch = 0 gives null. A null text gives null.
const char* FindFirstChar(const char* text, unsigned char ch);

// The last occurrence of ch in text, or null. The terminator is compared
// first, so ch = 0 gives the terminator. A null text gives null.
const char* FindLastChar(const char* text, unsigned char ch);

// The integer a text begins with: optional white space, one optional sign,
// a "0x" (base 16) or "0" (base 8) prefix, optional white space, digits.
// The value wraps in 32 bits. A null text gives 0.
int32_t ReadInteger(const char* text);

// Reads text as ReadInteger would read it with a "-" put directly before its
// first character. That is not the negation of ReadInteger(text): after the
// "-" no second sign is accepted, and text's own white space no longer comes
// before the base prefix.
int32_t ReadIntegerAfterMinus(const char* text);

// 10 to the power n, built from the stored powers 10^32, 10^16, ..., 10^1,
// each used at most once: magnitudes of 63 and above all give 10^63.
double PowerOfTen(int32_t n);

// The decimal number a text begins with: sign, digits, a "." fraction and an
// "e" exponent. The arithmetic is the reader's own, step by step, so the
// result can differ from the correctly rounded one in the last bit. A null
// text gives 0.
double ReadDecimal(const char* text);

// The length of an open file in bytes, or -1 when it cannot be sought. The
// file position is left where it was.
int32_t FileLength(platform::HFILE file);

// Splits a text into tokens in place, remembering where it stopped. Each call
// that names delimiters starts a new delimiter set; a call without delimiters
// keeps the previous set.
class Tokenizer {
 public:
  // The next token of text, or of the remembered rest when text is null;
  // null when no token is left, and null for a null text before any text
  // was given. The delimiter that ends the token is overwritten with NUL.
  char* Next(char* text, const char* delimiters);

  // The mark of the delimiter set in force, 1 .. 255 once a set was named.
  uint16_t Mark() const { return tokenMark; }

  bool IsDelimiter(unsigned char ch) const { return tokenMarks[ch] == tokenMark; }

 private:
  void StartDelimiterSet(const char* delimiters);

  // Entry c holds the mark of the set that last named c. A new set takes a
  // new mark instead of clearing the table, so older entries stop counting
  // without costing a step each.
  uint8_t tokenMarks[256] = {};
  // Starts at the last mark so that the first set clears the table.
  uint16_t tokenMark = 255;
  char* tokenNext = nullptr;
};

}  // namespace sdrlib
