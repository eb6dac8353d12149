// The two character sets of the layer: the program's texts are Windows-1252
// ("ANSI"); the host's names and terminal are UTF-8, which takes the place
// of the old "OEM" set. Conversions never fail: what the target set lacks
// becomes a visible replacement.
//
// Going to 1252, every character and every byte of broken UTF-8 becomes one
// byte ('?' when 1252 has no such character), so the result is never longer
// than the source and the classic two-argument form is safe, in place too.
// Going to UTF-8 a byte grows to up to three, so that direction exists only
// in forms that know the size of the destination.
//
// Letter case is one pair of tables for the whole layer: mnemonics, edit
// fields, list boxes and menus all fold with them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// UTF-8 -> 1252; the destination may be the source itself.
void OemToAnsi(const char* oem, char* ansi);

// UTF-8 -> 1252 into a buffer of size bytes, NUL-terminated and cut to fit.
// Returns the number of bytes stored before the NUL.
UINT OemToAnsi(const char* oem, char* ansi, UINT size);

// 1252 -> UTF-8 into a buffer of size bytes, NUL-terminated and cut to fit,
// never inside a character. Returns the number of bytes stored before the
// NUL. The five bytes that 1252 leaves undefined become U+FFFD.
UINT AnsiToOem(const char* ansi, char* oem, UINT size);

// One character: the Unicode character of a 1252 byte (U+FFFD for the five
// that 1252 leaves undefined), and the 1252 byte of a Unicode character, or
// -1 when 1252 lacks it.
char32_t AnsiToUnicode(unsigned char c);
int UnicodeToAnsi(char32_t c);

// The same for the front ends, over whole strings (NULs included).
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// UTF-8 -> 1252 for a front end that must refuse what it cannot type: one
// value per character, -1 where 1252 lacks it or the UTF-8 is broken.
std::vector<int> Utf8ToAnsiCharacters(std::string_view utf8);

// The other case of a 1252 letter: A-Z, the accented capitals À-Þ except ×,
// and Š Œ Ž Ÿ pair with a-z, à-þ except ÷, and š œ ž ÿ. Every other byte,
// ß and µ among them, is its own lower and upper case.
unsigned char AnsiLowerChar(unsigned char c);
unsigned char AnsiUpperChar(unsigned char c);
// Whether two 1252 texts are the same but for the case of their letters.
bool AnsiSameWithoutCase(std::string_view a, std::string_view b);

}  // namespace platform
