// The layer's text formatter, with the conversions of the old platform's
// wsprintf rather than those of the C library: no floating point, and output
// bounded by the caller's buffer. The program's own formats, which print
// amounts, go through FormatText (format.h); both read formats alike.
//
// A conversion is %[flags][width][.precision][l]type:
//   flags      "-" left alignment, "0" zero padding (ignored with "-" or a
//              precision), "#" a 0x or 0X prefix before a non-zero hex number
//   width      minimum number of characters, padded with blanks (or zeros)
//   precision  the most characters of a %s text; the fewest digits of a number
//   types      %s text, %c character, %d and %i signed, %u unsigned,
//              %x and %X hexadecimal in lower or upper case, %% a percent sign
// Argument widths: the old formatter read 16 bits for a conversion without
// "l" and 32 with it; here %d, %i, %u, %x and %c read an int and the "l"
// forms read a long (64 bits on this machine), as the C library's printf
// does, so that the compiler's format checks hold for callers.
// A null %s text prints nothing; %c of 0 prints only its padding, since a NUL
// would end the text. Any other character after "%" is printed itself, without
// reading an argument, so "%f" gives "f" and a lone "%" at the end gives
// nothing.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <span>

namespace platform {

// Writes at most bufferSize - 1 characters and a NUL into buffer and returns
// the number of characters written before the NUL. A null buffer or a
// bufferSize below 1 writes nothing and returns 0.
int wsprintf(char* buffer, int bufferSize, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int wvsprintf(char* buffer, int bufferSize, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));

// The same over an array of pointer-wide arguments, for callers that hold
// their arguments as values rather than as a C argument list (the support
// library's message boxes take one argument of this width). Each conversion
// takes the next value: %s as a pointer to a text, the others as the value
// cut to int or kept as long. Conversions past the end of the array read 0.
int wsprintfArray(char* buffer, int bufferSize, const char* format,
                  std::span<const uintptr_t> arguments);

}  // namespace platform
