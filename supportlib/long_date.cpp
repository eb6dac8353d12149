// The date engine. Calendar arithmetic counts days from 1970-01-01 in 64 bits,
// so carries of typed days and months and the zone offset never overflow; the
// 32-bit LongDate range is checked where a result leaves the engine.
#include "supportlib/long_date.h"

#include <array>
#include <cstring>

namespace sdrlib {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Floor division and the matching non-negative remainder: dates before the
// epoch have negative day numbers, and C++ division truncates toward zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

struct CivilDate {
  int64_t year;  // full calendar year
  int month;     // 1 .. 12
  int day;       // 1 .. 31
};

// The inverse of DaysFromCivil, over eras of 400 years (146097 days) that
// start on 1 March, so that the leap day ends each era's year.
CivilDate CivilFromDays(int64_t days) {
  const int64_t shifted = days + 719468;  // days from 0000-03-01
  const int64_t era = FloorDiv(shifted, 146097);
  const int64_t dayOfEra = shifted - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  return CivilDate{yearOfEra + era * 400 + (month <= 2), month, day};
}

// 0 is Sunday; 1 January 1970 was a Thursday.
int WeekDay(int64_t days) { return static_cast<int>(FloorMod(days + 4, 7)); }

// Day of the month of the Sunday on or before the given day of that month.
int SundayOnOrBefore(int64_t year, int month, int day) {
  return day - WeekDay(DaysFromCivil(year, month, day));
}

// The day number, the date and the seconds into the day of a moment.
struct SplitMoment {
  int64_t days;
  CivilDate date;
  int64_t secondOfDay;
};

SplitMoment Split(int64_t secondsSinceEpoch) {
  const int64_t days = FloorDiv(secondsSinceEpoch, kSecondsPerDay);
  return SplitMoment{days, CivilFromDays(days), secondsSinceEpoch - days * kSecondsPerDay};
}

// A date text's number: white space, an optional sign and decimal digits,
// within [begin, end). It is held in 16 bits: larger numbers keep their low
// 16 bits, which unsigned arithmetic gives on purpose.
int16_t ReadDateNumber(const unsigned char* begin, const unsigned char* end) {
  const unsigned char* p = begin;
  while (p < end && IsWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
  uint16_t value = 0;
  for (; p < end && IsDigit(*p); ++p) value = static_cast<uint16_t>(value * 10u + (*p - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

char* PutTwoDigits(char* out, int value) {
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

char* PutText(char* out, const char* text) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

}  // namespace

ZoneRule ParseZoneRule(const char* tz) {
  const ZoneRule defaultRule;
  if (tz == nullptr || std::strlen(tz) < 4) return defaultRule;
  const auto* text = reinterpret_cast<const unsigned char*>(tz);
  if (!IsAsciiLetter(text[0]) || !IsAsciiLetter(text[1]) || !IsAsciiLetter(text[2])) {
    return defaultRule;
  }
  if (!(text[3] == '+' || text[3] == '-' || IsDigit(text[3]))) return defaultRule;
  if (!IsDigit(text[3]) && !IsDigit(text[4])) return defaultRule;

  // The hours: an optional sign and digits; any minutes after them are not
  // read. The arithmetic wraps on an absurdly long number instead of failing.
  const unsigned char* p = text + 3;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  uint32_t hours = 0;
  for (; IsDigit(*p); ++p) hours = hours * 10u + (*p - '0');
  if (negative) hours = 0u - hours;

  // Daylight saving is on when a zone name of three letters follows.
  const unsigned char* letter = text + 3;
  while (*letter != '\0' && !IsAsciiLetter(*letter)) ++letter;
  const bool daylight =
      IsAsciiLetter(letter[0]) && IsAsciiLetter(letter[1]) && IsAsciiLetter(letter[2]);

  return ZoneRule{static_cast<int32_t>(hours * 3600u), daylight};
}

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Count from 1 March, so that the leap day falls at the end of a year.
  const int64_t y = year - (month <= 2);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

bool InDaylightPeriod(int64_t year, int month, int day, int hour) {
  switch (month) {
    case 3: {  // April: from 02:00 standard time on the start Sunday
      const int start = year >= 1987 ? SundayOnOrBefore(year, 4, 7) : SundayOnOrBefore(year, 4, 30);
      return day > start || (day == start && hour >= 2);
    }
    case 9: {  // October: until 02:00 on the end Sunday
      const int end = SundayOnOrBefore(year, 10, 31);
      return day < end || (day == end && hour <= 1);
    }
    case 4: case 5: case 6: case 7: case 8:
      return true;
    default:
      return false;
  }
}

int64_t ComposeLongDate(const ZoneRule& rule, int64_t dayNumber, int hour, int minute,
                        int second) {
  int64_t moment = kSecondsPerDay * dayNumber + 3600 * hour + 60 * minute + second +
                   rule.zoneOffset;
  if (rule.daylightSaving) {
    const CivilDate date = CivilFromDays(dayNumber);
    if (InDaylightPeriod(date.year, date.month - 1, date.day, hour)) moment -= 3600;
  }
  return moment;
}

DateFields DecomposeLongDate(const ZoneRule& rule, int32_t date) {
  int64_t local = int64_t{date} - rule.zoneOffset;
  // The calendar starts at the epoch: earlier moments, the invalid date among
  // them, read as its first second.
  if (local < 0) local = 0;
  SplitMoment split = Split(local);
  if (rule.daylightSaving &&
      InDaylightPeriod(split.date.year, split.date.month - 1, split.date.day,
                       static_cast<int>(split.secondOfDay / 3600))) {
    split = Split(local + 3600);
  }
  const int64_t dayOfYear = split.days - DaysFromCivil(split.date.year, 1, 1);
  return DateFields{static_cast<int16_t>(split.date.year - 1900),
                    static_cast<int16_t>(split.date.month - 1),
                    static_cast<int16_t>(split.date.day),
                    static_cast<int16_t>(dayOfYear),
                    static_cast<int16_t>(split.secondOfDay / 3600),
                    static_cast<int16_t>(split.secondOfDay / 60 % 60),
                    static_cast<int16_t>(split.secondOfDay % 60)};
}

void FormatLongDate(const ZoneRule& rule, char* buffer, int32_t date, int16_t order,
                    const char* separator) {
  if (buffer == nullptr) return;
  if (separator == nullptr) separator = "";
  const DateFields fields = DecomposeLongDate(rule, date);
  const int yy = fields.year % 100;
  const int mm = fields.month + 1;
  const int dd = fields.day;
  std::array<int, 3> numbers;
  switch (order) {
    case 1: numbers = {dd, mm, yy}; break;
    case 2: numbers = {yy, mm, dd}; break;
    default: numbers = {mm, dd, yy}; break;
  }
  char* out = PutTwoDigits(buffer, numbers[0]);
  out = PutText(out, separator);
  out = PutTwoDigits(out, numbers[1]);
  out = PutText(out, separator);
  out = PutTwoDigits(out, numbers[2]);
  *out = '\0';
}

DateTextNumbers ReadDateText(const char* text, int16_t order, const char* separators) {
  std::array<bool, 256> isSeparator{};
  if (separators != nullptr) {
    for (const auto* s = reinterpret_cast<const unsigned char*>(separators); *s; ++s) {
      isSeparator[*s] = true;
    }
  }

  // The first three tokens: maximal runs of characters outside the set.
  std::array<int16_t, 3> numbers{};
  int tokens = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  while (tokens < 3) {
    while (*p != '\0' && isSeparator[*p]) ++p;
    if (*p == '\0') break;
    const unsigned char* start = p;
    while (*p != '\0' && !isSeparator[*p]) ++p;
    numbers[tokens++] = ReadDateNumber(start, p);
  }

  int dayIndex, monthIndex, yearIndex;
  switch (order) {
    case 1: dayIndex = 0; monthIndex = 1; yearIndex = 2; break;
    case 2: yearIndex = 0; monthIndex = 1; dayIndex = 2; break;
    default: monthIndex = 0; dayIndex = 1; yearIndex = 2; break;
  }
  const auto number = [&](int index) { return index < tokens ? numbers[index] : int16_t{0}; };
  return DateTextNumbers{number(dayIndex), number(monthIndex), number(yearIndex), yearIndex < tokens};
}

bool TypedDayNumber(int64_t fullYear, int16_t month, int16_t day, int64_t& dayNumber) {
  int monthIndex = month;
  if (monthIndex > 0) --monthIndex;  // a typed month of 0 means January, like 1
  if (monthIndex < 0) return false;
  // Months past December run into later years; days past the month's end run
  // into later months, and day 0 and below count back from the first.
  dayNumber = DaysFromCivil(fullYear + monthIndex / 12, monthIndex % 12 + 1, 1) + (day - 1);
  return true;
}

int32_t MidnightOf(const ZoneRule& rule, int64_t dayNumber) {
  const int64_t moment = ComposeLongDate(rule, dayNumber, 0, 0, 0);
  if (moment <= 0 || moment > INT32_MAX) return kInvalidLongDate;
  return static_cast<int32_t>(moment);
}

int32_t ParseLongDate(const ZoneRule& rule, const char* text, int16_t order,
                      const char* separators, int16_t defaultYear) {
  if (text == nullptr) return kInvalidLongDate;
  const DateTextNumbers numbers = ReadDateText(text, order, separators);
  // The remainder keeps the sign of the number, so negative years fail below.
  const int year = numbers.hasYear ? numbers.year % 100 : defaultYear % 100;
  if (year < 70) return kInvalidLongDate;
  int64_t dayNumber = 0;
  if (!TypedDayNumber(1900 + year, numbers.month, numbers.day, dayNumber)) {
    return kInvalidLongDate;
  }
  return MidnightOf(rule, dayNumber);
}

}  // namespace sdrlib
