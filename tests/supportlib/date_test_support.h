// Shared helpers of the date tests: an independent way to name a UTC moment,
// so that expected LongDates do not come from the engine under test.
#pragma once

#include <cstdint>
#include <ctime>

inline int64_t UtcSeconds(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return static_cast<int64_t>(timegm(&fields));
}
