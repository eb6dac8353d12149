// The clock of the kernel services: the local calendar date and time as the
// system shows them to the user. Tests and scripted runs fix it to one moment.
#pragma once

#include <cstdint>

namespace platform {

// The broken-down local time, in the fields the old disk-operating-system
// date and time calls delivered.
struct DOSDATETIME {
  int16_t year;    // full calendar year, e.g. 1992
  int16_t month;   // 1 .. 12
  int16_t day;     // 1 .. 31
  int16_t hour;    // 0 .. 23, daylight time while it is in force
  int16_t minute;  // 0 .. 59
  int16_t second;  // 0 .. 59
};

// The current local date and time: the fixed moment when one is set, else the
// system's local time.
DOSDATETIME GetDosDateTime();

// Fixes the clock to one moment until ReleaseClock; for tests and for scripted
// runs, which must see the same "today" every time.
void FixClock(const DOSDATETIME& moment);
void ReleaseClock();

}  // namespace platform
