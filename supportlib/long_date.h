// The date engine: the zone rule that ties a LongDate to the local calendar,
// and the conversions between LongDates, calendar dates and date texts.
//
// A LongDate is a signed 32-bit count of seconds since 1970-01-01 00:00:00
// UTC; a typed date is stored as the LongDate of the local midnight that
// begins it, and -1 is the invalid value.
#pragma once

#include <cstdint>

namespace sdrlib {

inline constexpr int32_t kInvalidLongDate = -1;

// How local time relates to UTC. Local standard time = UTC - zoneOffset.
struct ZoneRule {
  int32_t zoneOffset = 18000;  // seconds, positive west of Greenwich
  bool daylightSaving = true;  // one hour ahead during the daylight period
};

// The rule a TZ value gives ("EST5EDT", "XYZ-2", ...); the default rule when
// the value is null or not of the accepted form.
ZoneRule ParseZoneRule(const char* tz);

// A broken-down local date and time.
struct DateFields {
  int16_t year;       // calendar year - 1900
  int16_t month;      // 0 .. 11
  int16_t day;        // 1 .. 31
  int16_t dayOfYear;  // 0 .. 365, 1 January is 0
  int16_t hour;       // local time, daylight time while it is in force
  int16_t minute;
  int16_t second;
};

// Days from 1970-01-01 to the given calendar date (negative before it);
// month is 1 .. 12 and day may run past the month's end or below 1.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

// Whether the local standard-time hour of the given date lies in the daylight
// period. year is the full calendar year, month 0 .. 11.
bool InDaylightPeriod(int64_t year, int month, int day, int hour);

// The moment of a local date (a day number from DaysFromCivil) and clock
// time, in seconds since the epoch. It is wider than a LongDate: callers
// check the range.
int64_t ComposeLongDate(const ZoneRule& rule, int64_t dayNumber, int hour, int minute,
                        int second);

// The local date and time of a LongDate. Every LongDate whose local standard
// time lies before 1970-01-01 00:00, -1 among them, gives 1 January 1970
// 00:00:00.
DateFields DecomposeLongDate(const ZoneRule& rule, int32_t date);

// The date text of a LongDate: three two-digit numbers in the given order
// with the separator between them. Writes 6 + 2 * strlen(separator) characters
// and a NUL into buffer.
void FormatLongDate(const ZoneRule& rule, char* buffer, int32_t date, int16_t order,
                    const char* separator);

// The three numbers of a date text in the roles its order gives them: the
// first three tokens (maximal runs of characters outside the separator
// set), each read as a 16-bit number. A missing day or month is 0.
struct DateTextNumbers {
  int16_t day;
  int16_t month;  // as typed: 1 .. 12, where 0 means January too
  int16_t year;   // as typed; 0 when there is no year token
  bool hasYear;
};
DateTextNumbers ReadDateText(const char* text, int16_t order, const char* separators);

// The day number (as DaysFromCivil counts) of a typed day and month in a full
// calendar year, with the carries of the date reader: months past December run
// into later years, days past a month's end into later months, and day 0 and
// below count back. No day is defined for a negative month: false then.
bool TypedDayNumber(int64_t fullYear, int16_t month, int16_t day, int64_t& dayNumber);

// The LongDate of the local midnight that begins a day number, or -1 when
// that midnight lies outside the positive LongDates.
int32_t MidnightOf(const ZoneRule& rule, int64_t dayNumber);

// The LongDate of the local midnight of the date a text names, or -1.
int32_t ParseLongDate(const ZoneRule& rule, const char* text, int16_t order,
                      const char* separators, int16_t defaultYear);

}  // namespace sdrlib
