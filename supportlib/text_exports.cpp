// The exported text and number functions of SDRLIB11, over the engine in
// text_utils. The library-wide tokenizer lives here.
#include "supportlib/sdrlib11.h"
#include "supportlib/text_utils.h"

namespace {

// One tokenizer for every caller of the library: a walk started by one
// LSTRTOK call is continued by the next call with a null text, whoever makes
// it.
sdrlib::Tokenizer libraryTokenizer;

// Character arguments are 16-bit; only their low byte names the character.
unsigned char LowByte(uint16_t ch) { return static_cast<unsigned char>(ch & 0xFFu); }

}  // namespace

// The searches hand back pointers into the caller's text, which the caller
// may write through, as strchr does.
extern "C" char* LSTRCHR(const char* text, uint16_t ch) {
  return const_cast<char*>(sdrlib::FindFirstChar(text, LowByte(ch)));
}

extern "C" char* LSTRRCHR(const char* text, uint16_t ch) {
  return const_cast<char*>(sdrlib::FindLastChar(text, LowByte(ch)));
}

extern "C" int32_t UFILELENGTH(int handle) { return sdrlib::FileLength(handle); }

extern "C" int32_t WATOL(const char* text) { return sdrlib::ReadInteger(text); }

extern "C" double WATOF(const char* text) { return sdrlib::ReadDecimal(text); }

extern "C" char* LSTRTOK(char* text, const char* delimiters) {
  return libraryTokenizer.Next(text, delimiters);
}
