// The exported date functions: thin wrappers over the date engine with the
// library's zone rule.
#include <cstdint>
#include <cstdlib>

#include "platform/clock.h"
#include "supportlib/long_date.h"
#include "supportlib/sdrlib11.h"

namespace {

// Read from TZ once, when the library is loaded, and kept for its life: a
// change of TZ takes effect at the next load.
const sdrlib::ZoneRule zoneRule = sdrlib::ParseZoneRule(std::getenv("TZ"));

}  // namespace

extern "C" {

char* ULONGDATETOSTRING(char* buffer, int32_t date, int16_t order, const char* separator) {
  sdrlib::FormatLongDate(zoneRule, buffer, date, order, separator);
  return buffer;
}

int32_t USTRINGTOLONGDATE(const char* text, int16_t order, const char* separators,
                          int16_t defaultYear) {
  return sdrlib::ParseLongDate(zoneRule, text, order, separators, defaultYear);
}

int32_t UGETTODAY(void) {
  const platform::DOSDATETIME now = platform::GetDosDateTime();
  const int64_t moment = sdrlib::ComposeLongDate(
      zoneRule, sdrlib::DaysFromCivil(now.year, now.month, now.day), now.hour, now.minute,
      now.second);
  // Past the end of the LongDate range there is no today to give.
  if (moment < 0 || moment > INT32_MAX) return sdrlib::kInvalidLongDate;
  return static_cast<int32_t>(moment);
}

int16_t UGETYDAY(int32_t date) { return sdrlib::DecomposeLongDate(zoneRule, date).dayOfYear; }

int16_t UGETMONTH(int32_t date) { return sdrlib::DecomposeLongDate(zoneRule, date).month; }

int16_t UGETYEAR(int32_t date) { return sdrlib::DecomposeLongDate(zoneRule, date).year; }

}  // extern "C"
