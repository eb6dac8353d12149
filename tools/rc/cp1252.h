// UTF-8 to Windows-1252 for the resource compiler. Unlike the platform's
// run-time conversion, which replaces what 1252 lacks, the compiler refuses
// it: a resource text that cannot be shown as written is an error.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rc {

// The 1252 byte of a code point; none for the code points 1252 lacks,
// among them the C1 controls U+0080..U+009F, whose bytes carry other
// characters in 1252.
std::optional<unsigned char> CodePointTo1252(char32_t codePoint);

// The code point of a 1252 byte; none for the five bytes 1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<char32_t> Cp1252ToCodePoint(unsigned char byte);

struct ConversionError {
  std::size_t offset = 0;  // of the first byte of the offending sequence
  std::string message;
};

// Converts strict UTF-8 (no overlong forms, no surrogates); on failure the
// error says where and why.
bool Utf8To1252(std::string_view utf8, std::string& out, ConversionError& error);

}  // namespace rc
