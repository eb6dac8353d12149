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
  // Runs go in one copy, cut at the room left: a list line is mostly
  // padding and texts.
  void Repeat(char c, long count) {
    const long n = Fitting(count);
    if (n > 0) std::memset(buffer_ + length_, c, static_cast<std::size_t>(n));
    length_ += static_cast<int>(n);
  }
  void Write(const char* text, long length) {
    const long n = Fitting(length);
    if (n > 0) std::memcpy(buffer_ + length_, text, static_cast<std::size_t>(n));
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

  char* buffer_;
  int capacity_;
  int length_ = 0;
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

// The writers have internal linkage: the layer is a shared library, and a
// function it exports is called through the symbol table and never inlined
// where it is not; these are called for every conversion of every line.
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

// A number's parts in the order they are written: blanks, the sign or
// prefix, zeros, the digits, blanks.
inline void PutNumberParts(Output& out, const Conversion& conversion, const char* prefix, long zeros,
                           const char* digits, long digitCount, bool zeroPad) {
  const long prefixLength = Length(prefix);
  long total = prefixLength + zeros + digitCount;
  if (zeroPad && !conversion.left && conversion.width > total) {
    zeros += conversion.width - total;
    total = conversion.width;
  }
  const long padding = conversion.width > total ? conversion.width - total : 0;
  if (!conversion.left) out.Repeat(' ', padding);
  out.Write(prefix, prefixLength);
  out.Repeat('0', zeros);
  out.Write(digits, digitCount);
  if (conversion.left) out.Repeat(' ', padding);
}

inline const char* SignOf(const Conversion& conversion, bool negative) {
  if (negative) return "-";
  if (conversion.plus) return "+";
  return conversion.space ? " " : "";
}

// The base is a constant so that each digit costs a multiplication, not a
// division.
template <unsigned base>
void PutInteger(Output& out, const Conversion& conversion, unsigned long magnitude, bool negative, bool isSigned,
                bool upper) {
  constexpr int kRoom = 32;
  char digits[kRoom];
  int start = kRoom;
  const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Precision 0 prints no digit for the value 0, as in C.
  while (magnitude != 0 || (start == kRoom && conversion.precision != 0)) {
    digits[--start] = symbols[magnitude % base];
    magnitude /= base;
  }
  const int count = kRoom - start;
  const char* prefix = isSigned ? SignOf(conversion, negative) : "";
  if (conversion.alternate && base == 16 && count > 0 && !(count == 1 && digits[start] == '0')) {
    prefix = upper ? "0X" : "0x";
  }
  const long zeros = conversion.precision > count ? conversion.precision - count : 0;
  PutNumberParts(out, conversion, prefix, zeros, digits + start, count, conversion.zero && conversion.precision < 0);
}

// The most fractional digits a double has that are not all zeros: its
// smallest step is 2^-1074, whose expansion ends at the 1074th place.
constexpr long kSignificantDecimals = 1074;
// The widest fixed-point text of a double: 309 integer digits, the point and
// those decimals.
constexpr std::size_t kFixedRoom = 309 + 1 + kSignificantDecimals + 8;

// The fixed-point digits of magnitude (not negative) with precision
// decimals, for the amounts of the program's lines and reports: below 2^53
// and with at most three decimals, the exact binary value times 10^precision
// fits 64 bits, so it is rounded there, to the nearest and halves to even,
// as to_chars rounds. Returns the count of characters written into digits
// (at most 21), or -1 where to_chars must do it.
inline long ShortFixed(char* digits, double magnitude, long precision) {
  constexpr double kLimit = 9007199254740992.0;  // 2^53
  if (!(magnitude < kLimit) || precision > 3) return -1;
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
  std::uint64_t scaled = 0;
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
  // The digits come from the last one, by tens.
  constexpr int kRoom = 24;
  char text[kRoom];
  int start = kRoom;
  for (long i = 0; i < precision; ++i) {
    text[--start] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  if (precision > 0) text[--start] = '.';
  do {
    text[--start] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  } while (scaled != 0);
  const long length = kRoom - start;
  std::memcpy(digits, text + start, static_cast<std::size_t>(length));
  return length;
}

// %f: fixed point with precision decimals (6 when none is given), rounded
// as the C library rounds, the exact binary value to the nearest.
inline void PutFixed(Output& out, const Conversion& conversion, double value) {
  const long precision = conversion.precision < 0 ? 6 : conversion.precision;
  const char* sign = SignOf(conversion, std::signbit(value));
  if (!std::isfinite(value)) {
    // No zeros before an infinity: "0inf" is no number.
    PutNumberParts(out, conversion, sign, 0, std::isnan(value) ? "nan" : "inf", 3, false);
    return;
  }
  char digits[kFixedRoom];
  const long computed = precision < kSignificantDecimals ? precision : kSignificantDecimals;
  long count = ShortFixed(digits, std::fabs(value), computed);
  if (count < 0) {
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                                      std::chars_format::fixed, static_cast<int>(computed));
    count = result.ec == std::errc{} ? result.ptr - digits : 0;
  }
  if (precision == 0 && conversion.alternate) digits[count++] = '.';
  const long trailing = precision - computed;
  if (trailing <= 0) {
    PutNumberParts(out, conversion, sign, 0, digits, count, conversion.zero);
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
    PutNumberParts(out, head, sign, 0, digits, count, conversion.zero);
    out.Repeat('0', trailing);
    return;
  }
  out.Write(sign, Length(sign));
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

// Writes one conversion, taking its value from arguments, which answers
// Text(), Signed(isLong) and Unsigned(isLong), and for the full dialect
// Floating().
template <Dialect dialect, class Arguments>
void PutConversion(Output& out, const Conversion& conversion, Arguments& arguments) {
  switch (conversion.type) {
    case 's': {
      const char* text = arguments.Text();
      long length = 0;
      if (text != nullptr) {
        length = static_cast<long>(conversion.precision < 0
                                       ? std::strlen(text)
                                       : strnlen(text, static_cast<std::size_t>(conversion.precision)));
      }
      PutPadded(out, conversion, text, length);
      break;
    }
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
