// The layer's bounded formatter; see wsprintf.h for the conversions.
#include "platform/wsprintf.h"

#include <cstddef>

namespace platform {
namespace {

// Collects the output and drops whatever would not fit with the NUL.
class Output {
 public:
  Output(char* buffer, int size) : buffer_(buffer), capacity_(size - 1) {}

  bool Full() const { return length_ >= capacity_; }
  void Put(char c) {
    if (!Full()) buffer_[length_++] = c;
  }
  void Repeat(char c, long count) {
    for (; count > 0 && !Full(); --count) Put(c);
  }
  int Finish() {
    buffer_[length_] = '\0';
    return length_;
  }

 private:
  char* buffer_;
  int capacity_;
  int length_ = 0;
};

struct Conversion {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  long width = 0;
  long precision = -1;  // none
  bool isLong = false;
};

// Widths beyond any buffer mean the same as the largest one; capping them
// keeps the number from overflowing.
constexpr long kWidthCap = 1L << 24;

long ReadCount(const char*& p) {
  long value = 0;
  while (*p >= '0' && *p <= '9') {
    if (value < kWidthCap) value = value * 10 + (*p - '0');
    ++p;
  }
  return value;
}

void PutPadded(Output& out, const Conversion& conversion, const char* text, long length) {
  const long padding = conversion.width > length ? conversion.width - length : 0;
  if (!conversion.left) out.Repeat(' ', padding);
  for (long i = 0; i < length && !out.Full(); ++i) out.Put(text[i]);
  if (conversion.left) out.Repeat(' ', padding);
}

void PutNumber(Output& out, const Conversion& conversion, unsigned long magnitude, bool negative,
               unsigned base, bool upper) {
  char digits[32];
  int count = 0;
  const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Precision 0 prints no digit for the value 0, as in C.
  while (magnitude != 0 || (count == 0 && conversion.precision != 0)) {
    digits[count++] = symbols[magnitude % base];
    magnitude /= base;
  }
  const char* prefix = negative ? "-" : "";
  if (conversion.alternate && base == 16 && count > 0 && !(count == 1 && digits[0] == '0')) {
    prefix = upper ? "0X" : "0x";
  }
  long prefixLength = 0;
  while (prefix[prefixLength] != '\0') ++prefixLength;
  long zeros = conversion.precision > count ? conversion.precision - count : 0;
  long total = prefixLength + zeros + count;
  const bool zeroPad = conversion.zero && !conversion.left && conversion.precision < 0;
  if (zeroPad && conversion.width > total) {
    zeros += conversion.width - total;
    total = conversion.width;
  }
  const long padding = conversion.width > total ? conversion.width - total : 0;
  if (!conversion.left) out.Repeat(' ', padding);
  for (long i = 0; i < prefixLength; ++i) out.Put(prefix[i]);
  out.Repeat('0', zeros);
  while (count > 0) out.Put(digits[--count]);
  if (conversion.left) out.Repeat(' ', padding);
}

// Where the conversions take their arguments from.
class ListArguments {
 public:
  explicit ListArguments(va_list* list) : list_(list) {}
  const char* Text() { return va_arg(*list_, const char*); }
  long Signed(bool isLong) { return isLong ? va_arg(*list_, long) : va_arg(*list_, int); }
  unsigned long Unsigned(bool isLong) {
    return isLong ? va_arg(*list_, unsigned long) : va_arg(*list_, unsigned int);
  }

 private:
  va_list* list_;
};

class ArrayArguments {
 public:
  explicit ArrayArguments(std::span<const uintptr_t> values) : values_(values) {}
  const char* Text() { return reinterpret_cast<const char*>(Next()); }
  long Signed(bool isLong) {
    const uintptr_t value = Next();
    return isLong ? static_cast<long>(value) : static_cast<int>(value);
  }
  unsigned long Unsigned(bool isLong) {
    const uintptr_t value = Next();
    return isLong ? static_cast<unsigned long>(value) : static_cast<unsigned int>(value);
  }

 private:
  uintptr_t Next() { return next_ < values_.size() ? values_[next_++] : 0; }

  std::span<const uintptr_t> values_;
  std::size_t next_ = 0;
};

template <class Arguments>
int Format(char* buffer, int bufferSize, const char* format, Arguments& arguments) {
  if (buffer == nullptr || bufferSize < 1) return 0;
  Output out(buffer, bufferSize);
  if (format == nullptr) return out.Finish();
  for (const char* p = format; *p != '\0' && !out.Full();) {
    if (*p != '%') {
      out.Put(*p++);
      continue;
    }
    ++p;
    Conversion conversion;
    for (;; ++p) {
      if (*p == '-') conversion.left = true;
      else if (*p == '0') conversion.zero = true;
      else if (*p == '#') conversion.alternate = true;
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
    }
    const char type = *p;
    if (type == '\0') break;
    ++p;
    switch (type) {
      case 's': {
        const char* text = arguments.Text();
        long length = 0;
        if (text != nullptr) {
          while (text[length] != '\0' && (conversion.precision < 0 || length < conversion.precision)) ++length;
        }
        PutPadded(out, conversion, text, length);
        break;
      }
      case 'c': {
        const char c = static_cast<char>(arguments.Signed(conversion.isLong));
        PutPadded(out, conversion, &c, c != '\0' ? 1 : 0);
        break;
      }
      case 'd':
      case 'i': {
        const long value = arguments.Signed(conversion.isLong);
        // The magnitude of the most negative long is taken without overflow.
        const unsigned long magnitude =
            value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        PutNumber(out, conversion, magnitude, value < 0, 10, false);
        break;
      }
      case 'u': PutNumber(out, conversion, arguments.Unsigned(conversion.isLong), false, 10, false); break;
      case 'x': PutNumber(out, conversion, arguments.Unsigned(conversion.isLong), false, 16, false); break;
      case 'X': PutNumber(out, conversion, arguments.Unsigned(conversion.isLong), false, 16, true); break;
      default: out.Put(type); break;
    }
  }
  return out.Finish();
}

}  // namespace

int wvsprintf(char* buffer, int bufferSize, const char* format, va_list arguments) {
  va_list copy;
  va_copy(copy, arguments);
  ListArguments source(&copy);
  const int length = Format(buffer, bufferSize, format, source);
  va_end(copy);
  return length;
}

int wsprintf(char* buffer, int bufferSize, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = wvsprintf(buffer, bufferSize, format, arguments);
  va_end(arguments);
  return length;
}

int wsprintfArray(char* buffer, int bufferSize, const char* format,
                  std::span<const uintptr_t> arguments) {
  ArrayArguments source(arguments);
  return Format(buffer, bufferSize, format, source);
}

}  // namespace platform
