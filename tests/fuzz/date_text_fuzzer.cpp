// Fuzzes the date text reader with any text, order, separators and default
// year. Whatever it accepts must be a positive LongDate at a local midnight,
// and a twentieth-century date printed and read again must give itself back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "supportlib/long_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 256) return 0;
  const auto order = static_cast<int16_t>(data[0] % 4);
  const auto defaultYear = static_cast<int16_t>(static_cast<int8_t>(data[1]));
  const std::size_t separatorCount = data[2] % 4;
  if (size < 3 + separatorCount) return 0;
  const std::string separators(reinterpret_cast<const char*>(data + 3), separatorCount);
  const std::string text(reinterpret_cast<const char*>(data + 3 + separatorCount),
                         size - 3 - separatorCount);

  for (const sdrlib::ZoneRule rule : {sdrlib::ZoneRule{}, sdrlib::ZoneRule{-7200, false}}) {
    const int32_t date =
        sdrlib::ParseLongDate(rule, text.c_str(), order, separators.c_str(), defaultYear);
    if (date == sdrlib::kInvalidLongDate) continue;
    if (date <= 0) std::abort();
    const sdrlib::DateFields fields = sdrlib::DecomposeLongDate(rule, date);
    if (fields.hour != 0 || fields.minute != 0 || fields.second != 0) std::abort();
    if (fields.year <= 99) {
      char printed[16];
      sdrlib::FormatLongDate(rule, printed, date, 1, ".");
      if (sdrlib::ParseLongDate(rule, printed, 1, ".", 0) != date) std::abort();
    }
  }
  return 0;
}
