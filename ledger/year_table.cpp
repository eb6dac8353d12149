// Building the table of a year from the calendar's answers.
//
// The calendar is asked fewer than a hundred times: at the start of the year and
// of every month it must name the right day and month on both sides of the
// second where the day begins. Where that second is not 86 400 seconds per
// day from the previous month's start, the start has moved (daylight saving
// moves it by an hour); it is found by halving, and so is the one day of the
// month where the move happened. Any answer that does not fit leaves the
// table empty, and then every date is asked of the calendar.
#include "ledger/year_table.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace saldora {
namespace {

constexpr int64_t kDay = YearTable::kSecondsPerDay;

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to 1 January of a year from 1601 on.
int64_t DaysToNewYear(int64_t year) {
  const int64_t n = year - 1601;
  constexpr int64_t kDaysFrom1601To1970 = 134774;
  return 365 * n + n / 4 - n / 100 + n / 400 - kDaysFrom1601To1970;
}

// Answers of the calendar at any second; a second outside the LongDate range
// has no answer, and asking for one marks the whole reading as failed.
class Probe {
 public:
  explicit Probe(const LedgerCalendar& calendar) : calendar_(calendar) {}

  int Day(int64_t t) { return InRange(t) ? calendar_.dayOfYear(static_cast<LongDate>(t)) : -1; }
  int Month(int64_t t) { return InRange(t) ? calendar_.month(static_cast<LongDate>(t)) : -1; }
  bool Failed() const { return failed_; }

 private:
  bool InRange(int64_t t) {
    const bool inRange =
        t >= std::numeric_limits<LongDate>::min() && t <= std::numeric_limits<LongDate>::max();
    if (!inRange) failed_ = true;
    return inRange;
  }

  const LedgerCalendar& calendar_;
  bool failed_ = false;
};

constexpr int64_t kHour = 3600;

// The first second in (low, high] at which begun(t) holds, when it does not
// hold at low and holds at high; the calendar's days follow one another, so
// begun never falls back to false within the window. Days begin at whole
// hours in every zone the library knows, so the hours are halved first, and
// the seconds only when the start lies between two hours.
template <class Begun>
std::optional<int64_t> FindStart(int64_t low, int64_t high, Begun begun) {
  if (begun(low) || !begun(high)) return std::nullopt;
  const auto halve = [&begun](int64_t& notYet, int64_t& already, int64_t step) {
    while (already - notYet > step) {
      const int64_t middle = notYet + std::max<int64_t>((already - notYet) / step / 2, 1) * step;
      if (begun(middle)) {
        already = middle;
      } else {
        notYet = middle;
      }
    }
  };
  halve(low, high, kHour);
  if (high - low == kHour && !begun(high - 1)) return high;
  halve(low, high, 1);
  return high;
}

}  // namespace

DatePlace CalendarPlace(const LedgerCalendar& calendar, LongDate date) {
  return DatePlace{calendar.dayOfYear(date) + 1,
                   std::clamp<int>(calendar.month(date), 0, kMonths - 1)};
}

YearTable::YearTable(const LedgerCalendar& calendar, int16_t year) : calendar_(calendar) {
  Build(year);
}

// Sets dayCount_ only when every answer fitted.
bool YearTable::Build(int16_t year) {
  // Only years whose every day the LongDate range holds.
  if (year < 2 || year > 137) return false;
  const int64_t fullYear = 1900 + int64_t{year};
  const int dayCount = IsLeapYear(fullYear) ? 366 : 365;
  const int monthLengths[kMonths] = {
      31, dayCount == 366 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  Probe probe(calendar_);

  // Day `day` (1 .. dayCount, the last being the next year's 1 January)
  // begins at second t, and the month changes there to `month`.
  const auto beginsAt = [&](int64_t t, int day) {
    return probe.Day(t - 1) == day - 1 && probe.Day(t) == day % dayCount;
  };
  const auto monthBeginsAt = [&](int64_t t, int month) {
    return probe.Month(t - 1) == month - 1 && probe.Month(t) == month % kMonths;
  };
  // Around a new year the days run from the last ones of a year to the first
  // ones of the next: the first half of a year is "begun".
  const auto newYearBegun = [&](int64_t t) {
    const int day = probe.Day(t);
    return day >= 0 && day < 183;
  };

  // 1 January begins within two days of its midnight in UTC, for any zone
  // within a day of UTC and an hour of daylight saving.
  const int64_t utcNewYear = DaysToNewYear(fullYear) * kDay;
  const std::optional<int64_t> newYear =
      FindStart(utcNewYear - 2 * kDay, utcNewYear + 2 * kDay, newYearBegun);
  if (!newYear || probe.Day(*newYear) != 0 || probe.Month(*newYear) != 0) return false;
  starts_[0] = *newYear;

  int monthStart = 0;  // day index of the month being filled
  for (int month = 1; month <= kMonths; ++month) {
    const int nextStart = monthStart + monthLengths[month - 1];
    const int64_t predicted = starts_[monthStart] + kDay * (nextStart - monthStart);
    int64_t start = predicted;
    int moveDay = nextStart + 1;  // the first day that begins off the old pace; none
    if (!beginsAt(predicted, nextStart)) {
      // Daylight saving moves the start by an hour; any other move is sought.
      if (beginsAt(predicted - kHour, nextStart)) {
        start = predicted - kHour;
      } else if (beginsAt(predicted + kHour, nextStart)) {
        start = predicted + kHour;
      } else {
        const auto begun = [&](int64_t t) {
          return month == kMonths ? newYearBegun(t) : probe.Day(t) >= nextStart;
        };
        const std::optional<int64_t> found = FindStart(predicted - kDay, predicted + kDay, begun);
        if (!found || !beginsAt(*found, nextStart)) return false;
        start = *found;
      }
      // The days up to the move still begin on the old pace.
      int onPace = monthStart;
      moveDay = nextStart;
      while (moveDay - onPace > 1) {
        const int middle = onPace + (moveDay - onPace) / 2;
        if (beginsAt(starts_[monthStart] + kDay * (middle - monthStart), middle)) {
          onPace = middle;
        } else {
          moveDay = middle;
        }
      }
      if (moveDay < nextStart && !beginsAt(start - kDay * (nextStart - moveDay), moveDay)) {
        return false;
      }
    }
    if (!monthBeginsAt(start, month)) return false;
    for (int day = monthStart + 1; day <= nextStart; ++day) {
      starts_[day] = day < moveDay ? starts_[monthStart] + kDay * (day - monthStart)
                                   : start - kDay * (nextStart - day);
      const int64_t offPace = starts_[day] - (starts_[0] + kDay * day);
      if (starts_[day] <= starts_[day - 1] || offPace <= -kDay || offPace >= kDay) return false;
    }
    for (int day = monthStart; day < nextStart; ++day) {
      months_[day] = static_cast<int8_t>(month - 1);
    }
    monthStart = nextStart;
  }
  if (probe.Failed()) return false;
  dayCount_ = dayCount;
  return true;
}

}  // namespace saldora
