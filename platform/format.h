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
#include <climits>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace format_engine {
struct Conversion;
}  // namespace format_engine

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
  // A text that need not end in a NUL, as a record's fixed field: it ends
  // at its length or at a NUL within it, whichever comes first.
  FormatArgument(std::string_view text)
      : kind_(Kind::kText), text_(text.data()), length_(static_cast<long>(text.size())) {}
  FormatArgument(std::nullptr_t) : kind_(Kind::kText) {}

  Kind kind() const { return kind_; }
  // The value as each kind of conversion reads it; here, so that the
  // formatter's loop inlines them.
  long AsSigned() const {
    switch (kind_) {
      case Kind::kSigned: return signed_;
      // Wraps as a conversion to a signed type does in C++20.
      case Kind::kUnsigned: return static_cast<long>(unsigned_);
      case Kind::kFloating:
        if (std::isnan(floating_)) return 0;
        // 2^63 is exact as a double; anything at or beyond it does not fit.
        if (floating_ >= 9223372036854775808.0) return LONG_MAX;
        if (floating_ <= -9223372036854775808.0) return LONG_MIN;
        return static_cast<long>(floating_);
      case Kind::kText: return 0;
    }
    return 0;
  }
  // An int-wide argument wraps at 32 bits, as printf's %u of -1 does.
  unsigned long AsUnsigned() const {
    if (kind_ == Kind::kUnsigned) return unsigned_;
    if (kind_ == Kind::kSigned && !wide_) return static_cast<unsigned>(static_cast<int>(signed_));
    return static_cast<unsigned long>(AsSigned());
  }
  double AsFloating() const {
    switch (kind_) {
      case Kind::kSigned: return static_cast<double>(signed_);
      case Kind::kUnsigned: return static_cast<double>(unsigned_);
      case Kind::kFloating: return floating_;
      case Kind::kText: return 0;
    }
    return 0;
  }
  const char* AsText() const { return kind_ == Kind::kText ? text_ : ""; }
  // The most characters the text may have where it need not end in a NUL,
  // or -1.
  long TextLength() const { return kind_ == Kind::kText ? length_ : 0; }

 private:
  Kind kind_;
  bool wide_ = false;
  long signed_ = 0;
  unsigned long unsigned_ = 0;
  double floating_ = 0;
  const char* text_ = nullptr;
  long length_ = -1;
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

// A format read once and used for many texts, as the transaction list's
// line format is for every line: gives the same bytes as FormatText with
// that format and those arguments, without reading the format again.
class CompiledFormat {
 public:
  // A null format makes every text empty.
  explicit CompiledFormat(const char* format);
  ~CompiledFormat();
  CompiledFormat(CompiledFormat&&) noexcept;
  CompiledFormat& operator=(CompiledFormat&&) noexcept;

  // As FormatTextArray.
  int FormatArray(char* buffer, int bufferSize, std::span<const FormatArgument> arguments) const;

  template <class... Arguments>
  int Format(char* buffer, int bufferSize, const Arguments&... arguments) const {
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return FormatArray(buffer, bufferSize, list);
  }

 private:
  // A run of the format's own characters (literal) or one conversion.
  struct Piece {
    std::size_t start = 0;
    std::size_t length = 0;
    int conversion = -1;  // an index into conversions_, or -1 for a run
  };

  std::string text_;
  std::vector<Piece> pieces_;
  std::vector<format_engine::Conversion> conversions_;
};

}  // namespace platform
