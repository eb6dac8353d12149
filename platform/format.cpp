// FormatText over the layer's one reader of formats, with typed arguments.
#include "platform/format.h"

#include <climits>
#include <cmath>

#include "platform/format_engine.h"

namespace platform {

long FormatArgument::AsSigned() const {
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

unsigned long FormatArgument::AsUnsigned() const {
  if (kind_ == Kind::kUnsigned) return unsigned_;
  if (kind_ == Kind::kSigned && !wide_) return static_cast<unsigned>(static_cast<int>(signed_));
  return static_cast<unsigned long>(AsSigned());
}

double FormatArgument::AsFloating() const {
  switch (kind_) {
    case Kind::kSigned: return static_cast<double>(signed_);
    case Kind::kUnsigned: return static_cast<double>(unsigned_);
    case Kind::kFloating: return floating_;
    case Kind::kText: return 0;
  }
  return 0;
}

namespace {

// Each conversion takes the next argument as it reads it.
class TypedArguments {
 public:
  explicit TypedArguments(std::span<const FormatArgument> values) : values_(values) {}
  const char* Text() {
    const FormatArgument* next = Next();
    return next != nullptr ? next->AsText() : "";
  }
  long Signed(bool) {
    const FormatArgument* next = Next();
    return next != nullptr ? next->AsSigned() : 0;
  }
  unsigned long Unsigned(bool) {
    const FormatArgument* next = Next();
    return next != nullptr ? next->AsUnsigned() : 0;
  }
  double Floating() {
    const FormatArgument* next = Next();
    return next != nullptr ? next->AsFloating() : 0;
  }

 private:
  const FormatArgument* Next() { return next_ < values_.size() ? &values_[next_++] : nullptr; }

  std::span<const FormatArgument> values_;
  std::size_t next_ = 0;
};

}  // namespace

int FormatTextArray(char* buffer, int bufferSize, const char* format,
                    std::span<const FormatArgument> arguments) {
  TypedArguments source(arguments);
  return format_engine::Format<format_engine::Dialect::kFull>(buffer, bufferSize, format, source);
}

}  // namespace platform
