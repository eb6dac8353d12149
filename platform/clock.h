// The clock of the kernel services: the local calendar date and time as the
// system shows them to the user. Tests and scripted runs fix it to one moment.
#pragma once

#include <cstdint>
#include <string_view>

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

// Reads a moment written "YYYY-MM-DD HH:MM:SS" (years 1 to 9999, one blank
// between date and time, digits as many as the field needs or fewer, nothing
// after), as a program's hook for a fixed clock gives it. False, and moment
// untouched, for any other text or a field out of its range; a day is
// checked against its month and year.
bool ParseDosDateTime(std::string_view text, DOSDATETIME& moment);

}  // namespace platform
