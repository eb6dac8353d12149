// The date order and separator of the system's international settings, read
// afresh at every use so that a change shows at the next list fill or
// dialog message.
#pragma once

#include <cstdint>

namespace state {

struct DateSettings {
  int16_t order = 0;          // 0 month-day-year, 1 day-month-year, 2 year-month-day
  char separator[2] = {'.'};  // one character and its NUL
};

// WIN.INI [intl] iDate (default 0) and sDate (default "."; a longer value
// counts with its first character only).
DateSettings ReadDateSettings();

}  // namespace state
