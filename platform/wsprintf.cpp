// The layer's bounded formatter with the old platform's conversions; see
// wsprintf.h. The reading of the formats is the one of format_engine.h.
#include "platform/wsprintf.h"

#include <cstddef>

#include "platform/format_engine.h"

namespace platform {
namespace {

// Where the conversions take their arguments from.
class ListArguments {
 public:
  // Holds a pointer to the list, so each read moves on the one list that wvsprintf owns and ends.
  explicit ListArguments(va_list* list) : list_(list) {}
  const char* Text() { return va_arg(*list_, const char*); }
  // The type read must match what the caller passed, since a variable argument list carries no
  // types; smaller integers arrive promoted to int.
  long Signed(bool isLong) { return isLong ? va_arg(*list_, long) : va_arg(*list_, int); }
  unsigned long Unsigned(bool isLong) {
    return isLong ? va_arg(*list_, unsigned long) : va_arg(*list_, unsigned int);
  }

 private:
  va_list* list_;
};

class ArrayArguments {
 public:
  // The span refers to the caller's array, which must outlive the formatting.
  explicit ArrayArguments(std::span<const uintptr_t> values) : values_(values) {}
  const char* Text() { return reinterpret_cast<const char*>(Next()); }
  long Signed(bool isLong) {
    const uintptr_t value = Next();
    // The cut to int brings back the sign: 0xFFFFFFFF reads as -1 without "l", but as 4294967295
    // where long has 64 bits.
    return isLong ? static_cast<long>(value) : static_cast<int>(value);
  }
  unsigned long Unsigned(bool isLong) {
    const uintptr_t value = Next();
    return isLong ? static_cast<unsigned long>(value) : static_cast<unsigned int>(value);
  }

 private:
  // Past the end it yields 0, which Text turns into a null pointer.
  uintptr_t Next() { return next_ < values_.size() ? values_[next_++] : 0; }

  std::span<const uintptr_t> values_;
  std::size_t next_ = 0;
};

}  // namespace

int wvsprintf(char* buffer, int bufferSize, const char* format, va_list arguments) {
  // Reading from a copy leaves the caller's list where it was. It also gives a true va_list to
  // point at, as a parameter of that type may have decayed to a pointer.
  va_list copy;
  va_copy(copy, arguments);
  ListArguments source(&copy);
  const int length = format_engine::Format<format_engine::Dialect::kOldPlatform>(buffer, bufferSize, format, source);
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
  return format_engine::Format<format_engine::Dialect::kOldPlatform>(buffer, bufferSize, format, source);
}

}  // namespace platform
