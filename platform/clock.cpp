// The clock: the system's local time, or a moment that a test has fixed.
#include "platform/clock.h"

#include <ctime>
#include <optional>

namespace platform {
namespace {

// The one clock of the process; the layer is single-threaded.
std::optional<DOSDATETIME> fixedMoment;

}  // namespace

DOSDATETIME GetDosDateTime() {
  if (fixedMoment) return *fixedMoment;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DOSDATETIME{static_cast<int16_t>(local.tm_year + 1900),
                     static_cast<int16_t>(local.tm_mon + 1),
                     static_cast<int16_t>(local.tm_mday),
                     static_cast<int16_t>(local.tm_hour),
                     static_cast<int16_t>(local.tm_min),
                     // A leap second reads as the last ordinary one.
                     static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec)};
}

void FixClock(const DOSDATETIME& moment) { fixedMoment = moment; }

namespace {

// Reads digits up to the separator (or the end when separator is 0) as a
// number of at most maxDigits digits.
bool ReadField(std::string_view& text, char separator, int maxDigits, int& value) {
  int digits = 0;
  value = 0;
  while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
    if (++digits > maxDigits) return false;
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  if (digits == 0) return false;
  if (separator == '\0') return text.empty();
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool ParseDosDateTime(std::string_view text, DOSDATETIME& moment) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadField(text, '-', 4, year) || !ReadField(text, '-', 2, month) || !ReadField(text, ' ', 2, day) ||
      !ReadField(text, ':', 2, hour) || !ReadField(text, ':', 2, minute) || !ReadField(text, '\0', 2, second)) {
    return false;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return false;
  }
  moment = DOSDATETIME{static_cast<int16_t>(year),  static_cast<int16_t>(month),  static_cast<int16_t>(day),
                       static_cast<int16_t>(hour),  static_cast<int16_t>(minute), static_cast<int16_t>(second)};
  return true;
}

void ReleaseClock() { fixedMoment.reset(); }

}  // namespace platform
