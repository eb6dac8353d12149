// The one reader of printf-style formats behind both of the layer's
// formatters: wsprintf, with the old platform's conversions, and FormatText,
// which adds the sign flags and fixed-point floating point. Internal to the
// layer. Nothing here consults the C library's locale: digits, the decimal
// point and the signs are always the ASCII ones.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::format_engine {

// Collects the output and drops whatever would not fit with the NUL.
class Output {
 public:
  Output(char* buffer, int size) : buffer_(buffer), capacity_(size - 1) {}

  bool Full() const { return length_ >= capacity_; }
  void Put(char c) {
    if (!Full()) buffer_[length_++] = c;
  }
  // Room for count more characters, taken, or null where they would not
  // all fit.
  char* Take(long count) {
    if (count > capacity_ - length_) return nullptr;
    char* place = buffer_ + length_;
    length_ += static_cast<int>(count);
    return place;
  }
  // A sign or a prefix: a character or two.
  void PutShort(const char* text) {
    for (; *text != '\0'; ++text) Put(*text);
  }
  // Runs go in one copy, cut at the room left: a list line is mostly
  // padding and texts.
  void Repeat(char c, long count) {
    const long n = Fitting(count);
    Fill(buffer_ + length_, c, n);
    length_ += static_cast<int>(n);
  }
  void Write(const char* text, long length) {
    const long n = Fitting(length);
    Copy(buffer_ + length_, text, n);
    length_ += static_cast<int>(n);
  }
  int Finish() {
    buffer_[length_] = '\0';
    return length_;
  }

 private:
  long Fitting(long count) const {
    const long room = capacity_ - length_;
    return count <= 0 ? 0 : (count < room ? count : room);
  }

  // The runs of a line are short, a few to some thirty characters: up to
  // 32 they go as two fixed-size moves that overlap in the middle, which
  // the compiler makes into registers, where a call of the C library would
  // cost more than the copy. Nothing past the n characters of source and
  // target is read or written.
  static void Copy(char* target, const char* source, long n) {
    const auto size = static_cast<std::size_t>(n);
    if (n >= 16 && n <= 32) {
      std::memcpy(target, source, 16);
      std::memcpy(target + size - 16, source + size - 16, 16);
    } else if (n >= 8 && n < 16) {
      std::memcpy(target, source, 8);
      std::memcpy(target + size - 8, source + size - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(target, source, 4);
      std::memcpy(target + size - 4, source + size - 4, 4);
    } else if (n > 0 && n < 4) {
      target[0] = source[0];
      target[size / 2] = source[size / 2];
      target[size - 1] = source[size - 1];
    } else if (n > 32) {
      std::memcpy(target, source, size);
    }
  }
  static void Fill(char* target, char c, long n) {
    const auto size = static_cast<std::size_t>(n);
    if (n >= 16 && n <= 32) {
      std::memset(target, c, 16);
      std::memset(target + size - 16, c, 16);
    } else if (n >= 8 && n < 16) {
      std::memset(target, c, 8);
      std::memset(target + size - 8, c, 8);
    } else if (n >= 4 && n < 8) {
      std::memset(target, c, 4);
      std::memset(target + size - 4, c, 4);
    } else if (n > 0 && n < 4) {
      target[0] = c;
      target[size / 2] = c;
      target[size - 1] = c;
    } else if (n > 32) {
      std::memset(target, c, size);
    }
  }

  char* buffer_;
  int capacity_;
  int length_ = 0;
};

// A text argument: at most length characters, up to its NUL; -1 where
// only its NUL ends it.
struct SizedText {
  const char* text;
  long length;
};

struct Conversion {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  bool plus = false;   // "+": a plus sign before a number that is not negative
  bool space = false;  // " ": a blank there instead, unless "+" is given
  long width = 0;
  long precision = -1;  // none
  bool isLong = false;
  char type = '\0';  // s c d i u x X f, or the character printed as itself
};

// Widths beyond any buffer mean the same as the largest one; capping them
// keeps the number from overflowing.
constexpr long kWidthCap = 1L << 24;

// The writers have internal linkage: the layer is a shared library, and
// where the compiler does not inline a function that the library exports,
// each call goes through the symbol table; these are called for every
// conversion of every line.
namespace {

inline long ReadCount(const char*& p) {
  long value = 0;
  while (*p >= '0' && *p <= '9') {
    if (value < kWidthCap) value = value * 10 + (*p - '0');
    ++p;
  }
  return value;
}

inline long Length(const char* text) {
  long length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

inline void PutPadded(Output& out, const Conversion& conversion, const char* text, long length) {
  const long padding = conversion.width > length ? conversion.width - length : 0;
  if (!conversion.left) out.Repeat(' ', padding);
  out.Write(text, length);
  if (conversion.left) out.Repeat(' ', padding);
}

// Digits that are already a text.
struct TextDigits {
  const char* text;
  long count;
  void Put(Output& out) const { out.Write(text, count); }
};

// The digits of a number go straight to their place in the output, from the
// last one: made in a scratch buffer and copied, the copy would wait for
// each byte's store to land before it could read them as a word.
template <class Digits>
void PutDigits(Output& out, const Digits& digits) {
  if (char* place = out.Take(digits.count)) {
    digits.WriteEndingAt(place + digits.count);
    return;
  }
  // Cut at the end of the room; a number has never more than kMost
  // characters, which the bound of the copy tells the compiler too.
  char scratch[Digits::kMost];
  const long count = digits.count < Digits::kMost ? digits.count : Digits::kMost;
  digits.WriteEndingAt(scratch + count);
  out.Write(scratch, count);
}

// The count of decimal digits of value, 1 for 0: compared with the powers
// of ten, not divided by them.
inline long DecimalDigits(std::uint64_t value) {
  long count = 1;
  for (std::uint64_t power = 10; count < 20 && value >= power; power *= 10) ++count;
  return count;
}

// The digits of an integer; the base is a constant so that each digit
// costs a multiplication, not a division.
template <unsigned base>
struct IntegerDigits {
  static constexpr int kMost = 64;
  unsigned long magnitude;
  bool upper;
  long count;

  IntegerDigits(unsigned long value, bool upperCase, long precision) : magnitude(value), upper(upperCase), count(0) {
    if constexpr (base == 10) {
      count = value != 0 ? DecimalDigits(value) : 0;
    } else {
      for (unsigned long rest = value; rest != 0; rest /= base) ++count;
    }
    // Precision 0 prints no digit for the value 0, as in C.
    if (value == 0 && precision != 0) count = 1;
  }
  void WriteEndingAt(char* end) const {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    unsigned long rest = magnitude;
    for (long i = 0; i < count; ++i) {
      *--end = symbols[rest % base];
      rest /= base;
    }
  }
  void Put(Output& out) const { PutDigits(out, *this); }
};

// The digits of a fixed-point number scaled by 10^decimals, with the
// point; and a point after them where "#" asks one with no decimals.
struct ScaledDigits {
  static constexpr int kMost = 32;
  std::uint64_t scaled;
  long decimals;
  bool point;
  long count;

  ScaledDigits(std::uint64_t value, long decimalCount, bool pointAlone)
      : scaled(value), decimals(decimalCount), point(pointAlone), count(0) {
    // At least one digit before the point.
    const long digits = DecimalDigits(value);
    count = digits > decimals ? digits : decimals + 1;
    if (decimals > 0) ++count;
    if (point) ++count;
  }
  void WriteEndingAt(char* end) const {
    if (point) *--end = '.';
    std::uint64_t rest = scaled;
    for (long i = 0; i < decimals; ++i) {
      *--end = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    if (decimals > 0) *--end = '.';
    do {
      *--end = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
  }
  void Put(Output& out) const { PutDigits(out, *this); }
};

// A number's parts in the order they are written: blanks, the sign or
// prefix, zeros, the digits, blanks.
template <class Digits>
void PutNumberParts(Output& out, const Conversion& conversion, const char* prefix, long zeros, const Digits& digits,
                    bool zeroPad) {
  const long prefixLength = Length(prefix);
  long total = prefixLength + zeros + digits.count;
  if (zeroPad && !conversion.left && conversion.width > total) {
    zeros += conversion.width - total;
    total = conversion.width;
  }
  const long padding = conversion.width > total ? conversion.width - total : 0;
  if (!conversion.left) out.Repeat(' ', padding);
  out.PutShort(prefix);
  out.Repeat('0', zeros);
  digits.Put(out);
  if (conversion.left) out.Repeat(' ', padding);
}

inline const char* SignOf(const Conversion& conversion, bool negative) {
  if (negative) return "-";
  if (conversion.plus) return "+";
  return conversion.space ? " " : "";
}

template <unsigned base>
void PutInteger(Output& out, const Conversion& conversion, unsigned long magnitude, bool negative, bool isSigned,
                bool upper) {
  const IntegerDigits<base> digits(magnitude, upper, conversion.precision);
  const char* prefix = isSigned ? SignOf(conversion, negative) : "";
  if (conversion.alternate && base == 16 && magnitude != 0) prefix = upper ? "0X" : "0x";
  const long zeros = conversion.precision > digits.count ? conversion.precision - digits.count : 0;
  PutNumberParts(out, conversion, prefix, zeros, digits, conversion.zero && conversion.precision < 0);
}

// The most fractional digits a double has that are not all zeros: its
// smallest step is 2^-1074, whose expansion ends at the 1074th place.
constexpr long kSignificantDecimals = 1074;
// The widest fixed-point text of a double: 309 integer digits, the point and
// those decimals.
constexpr std::size_t kFixedRoom = 309 + 1 + kSignificantDecimals + 8;

// Magnitude (not negative) times 10^precision, rounded to an integer, for
// the amounts of the program's lines and reports: below 2^53 and with at
// most three decimals, the exact binary value times 10^precision fits 64
// bits, so it is rounded there, to the nearest and halves to even, as
// to_chars rounds. False where to_chars must do it.
inline bool ShortScaled(double magnitude, long precision, std::uint64_t& scaled) {
  constexpr double kLimit = 9007199254740992.0;  // 2^53
  if (!(magnitude < kLimit) || precision > 3) return false;
  static constexpr std::uint64_t kScales[] = {1, 10, 100, 1000};
  const std::uint64_t scale = kScales[precision];
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int field = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (field != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = field - 1075;
  }
  // magnitude is mantissa * 2^exponent; below 2^53 it times 1000 stays
  // below 2^63.
  scaled = 0;
  if (exponent >= 0) {
    scaled = (mantissa << exponent) * scale;
  } else if (exponent > -64) {
    const std::uint64_t product = mantissa * scale;
    const int shift = -exponent;
    scaled = product >> shift;
    const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
  }
  // Else the value is below 2^-11, far under half of the last decimal: 0.
  return true;
}

// %f: fixed point with precision decimals (6 when none is given), rounded
// as the C library rounds, the exact binary value to the nearest.
inline void PutFixed(Output& out, const Conversion& conversion, double value) {
  const long precision = conversion.precision < 0 ? 6 : conversion.precision;
  const char* sign = SignOf(conversion, std::signbit(value));
  if (!std::isfinite(value)) {
    // No zeros before an infinity: "0inf" is no number.
    PutNumberParts(out, conversion, sign, 0, TextDigits{std::isnan(value) ? "nan" : "inf", 3}, false);
    return;
  }
  const bool pointAlone = precision == 0 && conversion.alternate;
  std::uint64_t scaled = 0;
  if (ShortScaled(std::fabs(value), precision, scaled)) {
    PutNumberParts(out, conversion, sign, 0, ScaledDigits(scaled, precision, pointAlone), conversion.zero);
    return;
  }
  char digits[kFixedRoom];
  const long computed = precision < kSignificantDecimals ? precision : kSignificantDecimals;
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                                    std::chars_format::fixed, static_cast<int>(computed));
  long count = result.ec == std::errc{} ? result.ptr - digits : 0;
  if (pointAlone) digits[count++] = '.';
  const long trailing = precision - computed;
  if (trailing <= 0) {
    PutNumberParts(out, conversion, sign, 0, TextDigits{digits, count}, conversion.zero);
    return;
  }
  // Past the last significant decimal every digit is 0; the padding that
  // follows a left-aligned number comes after them.
  Conversion head = conversion;
  head.width = conversion.width > trailing ? conversion.width - trailing : 0;
  head.left = false;
  const long headLength = Length(sign) + count;
  const long padding = head.width > headLength ? head.width - headLength : 0;
  if (!conversion.left) {
    PutNumberParts(out, head, sign, 0, TextDigits{digits, count}, conversion.zero);
    out.Repeat('0', trailing);
    return;
  }
  out.PutShort(sign);
  out.Write(digits, count);
  out.Repeat('0', trailing);
  out.Repeat(' ', padding);
}

// The two dialects of the formats.
enum class Dialect {
  kOldPlatform,  // flags - 0 #; no floating point: "%f" prints "f"
  kFull,         // also the flags + and blank, and %f
};

// Reads the conversion that starts after a "%" and leaves p past it; false
// at a lone "%" at the end of the format, which ends the output.
template <Dialect dialect>
bool ReadConversion(const char*& p, Conversion& conversion) {
  constexpr bool kFull = dialect == Dialect::kFull;
  for (;; ++p) {
    if (*p == '-') conversion.left = true;
    else if (*p == '0') conversion.zero = true;
    else if (*p == '#') conversion.alternate = true;
    else if (kFull && *p == '+') conversion.plus = true;
    else if (kFull && *p == ' ') conversion.space = true;
    else break;
  }
  conversion.width = ReadCount(p);
  if (*p == '.') {
    ++p;
    conversion.precision = ReadCount(p);
  }
  if (*p == 'l') {
    conversion.isLong = true;
    ++p;
    // "%lld": the same width on this machine.
    if (kFull && *p == 'l') ++p;
  }
  conversion.type = *p;
  if (conversion.type == '\0') return false;
  ++p;
  return true;
}

// %s: a text, cut at the precision, padded to the width.
inline void PutText(Output& out, const Conversion& conversion, const SizedText& text) {
  long length = 0;
  if (text.text == nullptr) {
    // Nothing to print, only the padding.
  } else if (text.length >= 0) {
    const long most =
        conversion.precision >= 0 && conversion.precision < text.length ? conversion.precision : text.length;
    const void* end = std::memchr(text.text, '\0', static_cast<std::size_t>(most));
    length = end != nullptr ? static_cast<const char*>(end) - text.text : most;
  } else {
    length = static_cast<long>(conversion.precision < 0
                                   ? std::strlen(text.text)
                                   : strnlen(text.text, static_cast<std::size_t>(conversion.precision)));
  }
  PutPadded(out, conversion, text.text, length);
}

// The next text argument and the most characters it may have.
template <class Arguments>
SizedText TextOf(Arguments& arguments) {
  if constexpr (requires { arguments.SizedText(); }) {
    return arguments.SizedText();
  } else {
    return {arguments.Text(), -1};
  }
}

// Writes one conversion, taking its value from arguments, which answers
// Text() (or SizedText()), Signed(isLong) and Unsigned(isLong), and for the
// full dialect Floating().
template <Dialect dialect, class Arguments>
void PutConversion(Output& out, const Conversion& conversion, Arguments& arguments) {
  switch (conversion.type) {
    case 's': PutText(out, conversion, TextOf(arguments)); break;
    case 'c': {
      const char c = static_cast<char>(arguments.Signed(conversion.isLong));
      // A NUL would end the text; only its padding shows.
      PutPadded(out, conversion, &c, c != '\0' ? 1 : 0);
      break;
    }
    case 'd':
    case 'i': {
      const long value = arguments.Signed(conversion.isLong);
      // The magnitude of the most negative long is taken without overflow.
      const unsigned long magnitude =
          value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
      PutInteger<10>(out, conversion, magnitude, value < 0, true, false);
      break;
    }
    case 'u': PutInteger<10>(out, conversion, arguments.Unsigned(conversion.isLong), false, false, false); break;
    case 'x': PutInteger<16>(out, conversion, arguments.Unsigned(conversion.isLong), false, false, false); break;
    case 'X': PutInteger<16>(out, conversion, arguments.Unsigned(conversion.isLong), false, false, true); break;
    case 'f':
      if constexpr (dialect == Dialect::kFull) {
        PutFixed(out, conversion, arguments.Floating());
        break;
      }
      out.Put(conversion.type);
      break;
    default: out.Put(conversion.type); break;
  }
}

// Formats into buffer, taking each conversion's value from arguments (see
// PutConversion).
template <Dialect dialect, class Arguments>
int Format(char* buffer, int bufferSize, const char* format, Arguments& arguments) {
  if (buffer == nullptr || bufferSize < 1) return 0;
  Output out(buffer, bufferSize);
  if (format == nullptr) return out.Finish();
  for (const char* p = format; *p != '\0' && !out.Full();) {
    if (*p != '%') {
      const char* run = p;
      while (*p != '\0' && *p != '%') ++p;
      out.Write(run, p - run);
      continue;
    }
    ++p;
    Conversion conversion;
    if (!ReadConversion<dialect>(p, conversion)) break;
    PutConversion<dialect>(out, conversion, arguments);
  }
  return out.Finish();
}

}  // namespace

}  // namespace platform::format_engine
