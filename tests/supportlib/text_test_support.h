// Helpers of the text tests: doubles compared bit for bit, texts shown with
// their control and high bytes escaped, found pointers as offsets, and texts
// between guard bytes.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

namespace text_test {

// Doubles are compared by their bits: the readers promise the result of one
// particular sequence of roundings, and -0.0 must not pass for 0.0.
inline testing::AssertionResult SameBits(double actual, double expected) {
  if (std::bit_cast<uint64_t>(actual) == std::bit_cast<uint64_t>(expected)) {
    return testing::AssertionSuccess();
  }
  std::ostringstream message;
  message << std::setprecision(17) << "got " << actual << ", expected " << expected;
  return testing::AssertionFailure() << message.str();
}

// Control and high characters in a row's text are shown as escapes.
inline std::string Printable(const char* text) {
  std::ostringstream out;
  out << '"';
  for (const char* p = text; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x20 || byte >= 0x7F) {
      out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int{byte} << std::dec;
    } else {
      out << *p;
    }
  }
  out << '"';
  return out.str();
}

// The found position as an offset into the text; -1 for null.
inline std::ptrdiff_t OffsetIn(const char* text, const char* found) {
  return found ? found - text : -1;
}

// A text in a buffer with guard bytes on both sides, so that a write outside
// the text shows.
class GuardedText {
 public:
  explicit GuardedText(const char* text) : length_(std::strlen(text)) {
    std::memset(buffer_, kGuard, sizeof buffer_);
    std::memcpy(text_(), text, length_ + 1);
  }
  char* text() { return text_(); }
  // The text's bytes through its terminator, NULs included.
  std::string Bytes() const { return std::string(buffer_ + kMargin, length_ + 1); }
  bool GuardsIntact() const {
    for (std::size_t i = 0; i < sizeof buffer_; ++i) {
      const bool inText = i >= kMargin && i <= kMargin + length_;
      if (!inText && buffer_[i] != kGuard) return false;
    }
    return true;
  }

 private:
  static constexpr char kGuard = '#';
  static constexpr std::size_t kMargin = 8;
  char* text_() { return buffer_ + kMargin; }
  std::size_t length_;
  char buffer_[64];
};

}  // namespace text_test
