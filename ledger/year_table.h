// Where a date falls in the calendar: its day of the year and month as the
// ledger's calendar tells them, asked for each date, or looked up in a table
// of one year that a few of the calendar's answers build.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "ledger/ledger.h"

namespace saldora {

// The day of the year counted from 1, and the month index 0 .. 11.
struct DatePlace {
  int day;
  int month;
};

// Asks the calendar. Its month is clamped to 0 .. 11, so that a faulty
// calendar cannot lead a caller outside the month arrays.
DatePlace CalendarPlace(const LedgerCalendar& calendar, LongDate date);

// The starts of the days of one calendar year and the month of each day.
// The table is built from the calendar's answers at the start of the year
// and of every month, and where a day's start has moved (daylight saving);
// between them every day lasts 86 400 seconds. Dates outside the year, and
// every date when the calendar's answers do not fit that pattern, are asked
// of the calendar itself, so every place is the calendar's own.
class YearTable {
 public:
  // year: years since 1900, as the ledger keeps it.
  YearTable(const LedgerCalendar& calendar, int16_t year);

  // Whether the table holds the year; false sends every date to the calendar.
  bool Built() const { return dayCount_ > 0; }

  DatePlace PlaceOf(LongDate date) const {
    if (dayCount_ > 0 && date >= starts_[0] && date < starts_[dayCount_]) {
      // Every day begins less than a day off the pace of 86 400 seconds from
      // the first one, so the guess is at most one day off either way.
      int day =
          std::min<int>(static_cast<int>((date - starts_[0]) / kSecondsPerDay), dayCount_ - 1);
      day -= date < starts_[day];
      day += date >= starts_[day + 1];
      return DatePlace{day + 1, months_[day]};
    }
    return CalendarPlace(calendar_, date);
  }

  static constexpr int64_t kSecondsPerDay = 86400;

 private:
  bool Build(int16_t year);

  LedgerCalendar calendar_;
  int dayCount_ = 0;  // 0 while nothing is built
  // starts_[d] is the first second of day d, starts_[dayCount_] that of the
  // next year's first day; strictly rising, and each less than a day from
  // starts_[0] + d days.
  std::array<int64_t, 367> starts_{};
  std::array<int8_t, 366> months_{};
};

}  // namespace saldora
