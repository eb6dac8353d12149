// The Windows-1252 table and a strict UTF-8 reader.
#include "tools/rc/cp1252.h"

#include <array>
#include <cstdio>

namespace rc {
namespace {

// The characters of the bytes 0x80..0x9F; 0 where 1252 defines none. From
// 0xA0 on, 1252 is Latin-1 and every byte is its own code point.
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::string Describe(char32_t codePoint) {
  char buffer[16];
  // At least four hexadecimal digits, more when needed: U+0081, but U+1F600. Even eight digits fit
  // the buffer.
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
  return buffer;
}

}  // namespace

std::optional<unsigned char> CodePointTo1252(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<unsigned char>(codePoint);
  }
  // The index in the table is the byte's distance from 0x80: U+0153 stands at index 28 and gives
  // 0x9C.
  for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
    if (kHighBlock[i] != 0 && kHighBlock[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::optional<char32_t> Cp1252ToCodePoint(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t codePoint = kHighBlock[byte - 0x80];
  if (codePoint == 0) return std::nullopt;
  return codePoint;
}

bool Utf8To1252(std::string_view utf8, std::string& out, ConversionError& error) {
  // Each sequence of one to four bytes becomes a single byte, so the input's size is enough room.
  // After a failure out keeps what was converted before the offending sequence.
  out.clear();
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The lead byte tells the length, its payload bits and the smallest
    // code point that needs that length (anything below is an overlong form).
    struct Form {
      unsigned char mask, pattern;
      int length;
      char32_t minimum;
    };
    constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    // The patterns exclude one another, so at most one form matches. A stray continuation byte
    // (0x80..0xBF) or a lead from 0xF8 up matches none.
    for (const Form& candidate : kForms) {
      if ((lead & candidate.mask) == candidate.pattern) form = &candidate;
    }
    if (form == nullptr) {
      error = {i, "invalid UTF-8"};
      return false;
    }
    const int length = form->length;
    const char32_t minimum = form->minimum;
    // The bits outside the mask are the payload. For E2 82 AC the lead gives 0x2, the next byte
    // makes it 0x82 and the last 0x20AC, which becomes the byte 0x80.
    char32_t codePoint = lead & static_cast<unsigned char>(~form->mask);
    // Must come before the loop below, which reads length - 1 bytes past the lead without looking
    // at the end of the text.
    if (i + static_cast<std::size_t>(length) > utf8.size()) {
      error = {i, "invalid UTF-8"};
      return false;
    }
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        error = {i, "invalid UTF-8"};
        return false;
      }
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The bit patterns alone let these through: C0 80 decodes to 0, below the minimum 0x80, and F4
    // 90 80 80 to 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      error = {i, "invalid UTF-8"};
      return false;
    }
    const std::optional<unsigned char> byte = CodePointTo1252(codePoint);
    if (!byte) {
      error = {i, "the character \"" + std::string(utf8.substr(i, static_cast<std::size_t>(length))) +
                      "\" (" + Describe(codePoint) + ") is not in Windows-1252"};
      return false;
    }
    out += static_cast<char>(*byte);
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace rc
