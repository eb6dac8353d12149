// FormatText over the layer's one reader of formats, with typed arguments.
#include "platform/format.h"

#include "platform/format_engine.h"

namespace platform {

namespace {

// Each conversion takes the next argument as it reads it.
class TypedArguments {
 public:
  explicit TypedArguments(std::span<const FormatArgument> values) : values_(values) {}
  const char* Text() {
    const FormatArgument* next = Next();
    return next != nullptr ? next->AsText() : "";
  }
  format_engine::SizedText SizedText() {
    const FormatArgument* next = Next();
    if (next == nullptr) return {"", 0};
    return {next->AsText(), next->TextLength()};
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

CompiledFormat::CompiledFormat(const char* format) {
  if (format == nullptr) return;
  text_ = format;
  // The same reading as Format's, kept instead of done again per text.
  const char* begin = text_.c_str();
  for (const char* p = begin; *p != '\0';) {
    if (*p != '%') {
      const char* run = p;
      while (*p != '\0' && *p != '%') ++p;
      pieces_.push_back({static_cast<std::size_t>(run - begin), static_cast<std::size_t>(p - run), -1});
      continue;
    }
    ++p;
    format_engine::Conversion conversion;
    if (!format_engine::ReadConversion<format_engine::Dialect::kFull>(p, conversion)) break;
    pieces_.push_back({0, 0, static_cast<int>(conversions_.size())});
    conversions_.push_back(conversion);
  }
}

CompiledFormat::~CompiledFormat() = default;
CompiledFormat::CompiledFormat(CompiledFormat&&) noexcept = default;
CompiledFormat& CompiledFormat::operator=(CompiledFormat&&) noexcept = default;

int CompiledFormat::FormatArray(char* buffer, int bufferSize, std::span<const FormatArgument> arguments) const {
  if (buffer == nullptr || bufferSize < 1) return 0;
  format_engine::Output out(buffer, bufferSize);
  TypedArguments source(arguments);
  const char* text = text_.c_str();
  for (const Piece& piece : pieces_) {
    if (out.Full()) break;
    if (piece.conversion < 0) {
      out.Write(text + piece.start, static_cast<long>(piece.length));
    } else {
      // Most of a line's conversions are texts and amounts: branches of
      // their own are foreseen by the processor better than the one jump
      // of the switch, whose target changes with every conversion.
      const format_engine::Conversion& conversion = conversions_[static_cast<std::size_t>(piece.conversion)];
      if (conversion.type == 's') {
        format_engine::PutText(out, conversion, source.SizedText());
      } else if (conversion.type == 'f') {
        format_engine::PutFixed(out, conversion, source.Floating());
      } else {
        format_engine::PutConversion<format_engine::Dialect::kFull>(out, conversion, source);
      }
    }
  }
  return out.Finish();
}

}  // namespace platform
