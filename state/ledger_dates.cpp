// The program's reading of a ledger's years and dates: the library's own
// reader for the years it knows, its tokens, carries and zone for the later ones.
#include "state/ledger_dates.h"

#include <cstdint>
#include <string>

#include "supportlib/long_date.h"
#include "supportlib/sdrlib11.h"

namespace state {
namespace {

constexpr int16_t kLastTwoDigitLedger = 99;  // 1999, the last year the library reads itself
constexpr int kCentury = 1900;

// The library's zone rule decides where a local midnight lies, and only its
// exports reach that rule. Its reader runs a day number on from the first of
// a month across months and years, so "n.1.70" read day-month-year is the
// midnight of day n - 1 from 1 January 1970, in the library's own zone and
// daylight rules, whatever the year. The day is a 16-bit number there, which
// reaches well past the end of the LongDate range.
saldora::LongDate MidnightThroughTheLibrary(int64_t dayNumber) {
  constexpr int64_t kLastDayNumber = INT16_MAX - 1;
  if (dayNumber < 0 || dayNumber > kLastDayNumber) return -1;
  const std::string text = std::to_string(dayNumber + 1) + ".1.70";
  return USTRINGTOLONGDATE(text.c_str(), 1, ".", 70);
}

}  // namespace

int FullYearTyped(int typed) {
  if (typed >= kFirstLedgerYear && typed <= kLastLedgerYear) return typed;
  if (typed >= kFirstLedgerYear % 100 && typed <= 99) return kCentury + typed;
  if (typed >= 0 && typed <= kLastLedgerYear % 100) return 2000 + typed;
  return 0;
}

saldora::LongDate ReadLedgerDate(const char* text, const DateSettings& dates, int16_t ledgerYear) {
  if (ledgerYear <= kLastTwoDigitLedger) {
    return USTRINGTOLONGDATE(text, dates.order, dates.separator, ledgerYear);
  }
  if (text == nullptr) return -1;
  const sdrlib::DateTextNumbers numbers = sdrlib::ReadDateText(text, dates.order, dates.separator);
  const int year = numbers.hasYear ? FullYearTyped(numbers.year) : kCentury + ledgerYear;
  if (year == 0) return -1;
  int64_t dayNumber = 0;
  if (!sdrlib::TypedDayNumber(year, numbers.month, numbers.day, dayNumber)) return -1;
  return MidnightThroughTheLibrary(dayNumber);
}

}  // namespace state
