// FormatText: the printf-style formatter of the program's texts, for the
// formats of its string table (list lines, report rows, messages, dialog
// fields). Unlike the C library's printf it never follows the locale: the
// decimal sign is always ".", there is never a thousands separator, so a
// format gives the same bytes under every LANG. Unlike wsprintf it prints
// floating point.
//
// A conversion is %[flags][width][.precision][l]type:
//   flags      "-" left alignment; "0" zero padding (ignored with "-", and
//              for integers with a precision); "+" a plus sign before a
//              number that is not negative; " " a blank there instead;
//              "#" a 0x prefix before a non-zero hex number, a decimal
//              point even with precision 0
//   width      minimum number of characters, padded with blanks (or zeros)
//   precision  the most characters of a %s text; the fewest digits of an
//              integer; the decimals of %f (6 when none is given)
//   types      %s text, %c character, %d and %i signed, %u unsigned,
//              %x and %X hexadecimal, %f fixed point, %% a percent sign
// "l" (and "ll") may stand before a type and changes nothing: each argument
// keeps the width of its own type. %f rounds the exact binary value to the
// nearest decimal, halves to even, as the C library does, and prints "inf"
// and "nan" for those values; a negative value that rounds to zero keeps
// its sign ("-0.00").
//
// The arguments are typed, so a format that does not match them cannot read
// past them: each conversion takes the next argument; an integer where %f
// asks is converted, a floating-point value where an integer is asked is cut
// toward zero (held within the range of long); a text where a number is
// asked reads as 0, a number where %s asks prints as nothing; conversions
// past the last argument read 0 or an empty text. A null text prints
// nothing. Any other character after "%" prints itself without taking an
// argument; a lone "%" at the end prints nothing.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace platform {

class FormatArgument {
 public:
  enum class Kind { kSigned, kUnsigned, kFloating, kText };

  FormatArgument(int value) : kind_(Kind::kSigned), signed_(value) {}
  FormatArgument(long value) : kind_(Kind::kSigned), wide_(true), signed_(value) {}
  FormatArgument(long long value) : kind_(Kind::kSigned), wide_(true), signed_(static_cast<long>(value)) {}
  FormatArgument(unsigned value) : kind_(Kind::kUnsigned), unsigned_(value) {}
  FormatArgument(unsigned long value) : kind_(Kind::kUnsigned), wide_(true), unsigned_(value) {}
  FormatArgument(unsigned long long value)
      : kind_(Kind::kUnsigned), wide_(true), unsigned_(static_cast<unsigned long>(value)) {}
  FormatArgument(double value) : kind_(Kind::kFloating), floating_(value) {}
  FormatArgument(const char* text) : kind_(Kind::kText), text_(text) {}
  FormatArgument(const std::string& text) : kind_(Kind::kText), text_(text.c_str()) {}
  FormatArgument(std::nullptr_t) : kind_(Kind::kText) {}

  Kind kind() const { return kind_; }
  // The value as each kind of conversion reads it.
  long AsSigned() const;
  // An int-wide argument wraps at 32 bits, as printf's %u of -1 does.
  unsigned long AsUnsigned() const;
  double AsFloating() const;
  const char* AsText() const { return kind_ == Kind::kText ? text_ : ""; }

 private:
  Kind kind_;
  bool wide_ = false;
  long signed_ = 0;
  unsigned long unsigned_ = 0;
  double floating_ = 0;
  const char* text_ = nullptr;
};

// Writes at most bufferSize - 1 characters and a NUL into buffer and returns
// the number of characters written before the NUL; what does not fit is cut
// off. A null buffer or a bufferSize below 1 writes nothing and returns 0; a
// null format writes an empty text.
int FormatTextArray(char* buffer, int bufferSize, const char* format,
                    std::span<const FormatArgument> arguments);

template <class... Arguments>
int FormatText(char* buffer, int bufferSize, const char* format, const Arguments&... arguments) {
  const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
  return FormatTextArray(buffer, bufferSize, format, list);
}

}  // namespace platform
