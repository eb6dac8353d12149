// The table of a year against the calendar it is read from, and the sums
// that RecomputeTotals adds with it against the plain computation that asks
// the calendar for every date: the same places, the same bits.
#include "ledger/year_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "supportlib/long_date.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/ledger/plain_ledger.h"

namespace saldora {
namespace {

constexpr int32_t kHour = 3600;
constexpr int64_t kDay = 86400;

// The support library's calendar under a zone rule of its own, as a TZ of
// that offset would give it.
template <int32_t kOffset, bool kDaylight>
int16_t ZoneDayOfYear(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{kOffset, kDaylight}, date).dayOfYear;
}

template <int32_t kOffset, bool kDaylight>
int16_t ZoneMonth(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{kOffset, kDaylight}, date).month;
}

struct Zone {
  const char* name;
  LedgerCalendar calendar;
  sdrlib::ZoneRule rule;
  bool tabled;  // whether the table can hold its years
};

template <int32_t kOffset, bool kDaylight>
Zone MakeZone(const char* name, bool tabled = true) {
  return Zone{name,
              LedgerCalendar{&ZoneDayOfYear<kOffset, kDaylight>, &ZoneMonth<kOffset, kDaylight>},
              sdrlib::ZoneRule{kOffset, kDaylight}, tabled};
}

const Zone kZones[] = {
    MakeZone<5 * kHour, true>("EST5EDT"),
    MakeZone<5 * kHour, false>("EST5"),
    MakeZone<0, true>("GMT0BST"),
    MakeZone<-2 * kHour, false>("EET-2"),
    MakeZone<-2 * kHour, true>("EET-2EEST"),
    MakeZone<-12 * kHour, true>("NZS-12NZD"),
    MakeZone<14 * kHour, true>("XXX14YYY"),
    MakeZone<23 * kHour, true>("XXX23YYY"),
    MakeZone<-23 * kHour, true>("XXX-23YYY"),
    // Days that begin far from UTC's midnight: read date by date.
    MakeZone<99 * kHour, true>("XXX99YYY", false),
    MakeZone<-50 * kHour, false>("XXX-50", false),
};

// Calendars of other shapes, which the table must not pretend to hold.
int16_t Zero(LongDate) { return 0; }
int16_t HourOfYear(LongDate date) { return static_cast<int16_t>((date / kHour) % 366); }
int16_t MonthOfHour(LongDate date) { return static_cast<int16_t>(HourOfYear(date) / 31); }
int16_t MonthBeyondDecember(LongDate date) {
  return static_cast<int16_t>(ZoneMonth<5 * kHour, true>(date) + 12);
}
int16_t MonthBeforeJanuary(LongDate date) {
  return static_cast<int16_t>(ZoneMonth<5 * kHour, true>(date) - 3);
}
int16_t MonthOfFourWeeks(LongDate date) {
  return static_cast<int16_t>(std::min(ZoneDayOfYear<5 * kHour, true>(date) / 28, 11));
}

const Zone kOddCalendars[] = {
    {"every date on 1 January", LedgerCalendar{&Zero, &Zero}, {}, false},
    {"days of an hour", LedgerCalendar{&HourOfYear, &MonthOfHour}, {}, false},
    {"months past December",
     LedgerCalendar{&ZoneDayOfYear<5 * kHour, true>, &MonthBeyondDecember},
     {},
     false},
    {"months before January",
     LedgerCalendar{&ZoneDayOfYear<5 * kHour, true>, &MonthBeforeJanuary},
     {},
     false},
    {"months of four weeks",
     LedgerCalendar{&ZoneDayOfYear<5 * kHour, true>, &MonthOfFourWeeks},
     {},
     false},
};

int64_t UtcNewYear(int year) { return sdrlib::DaysFromCivil(1900 + year, 1, 1) * kDay; }

std::string PlaceText(const DatePlace& place) {
  return std::to_string(place.day) + "/" + std::to_string(place.month);
}

// Seconds next to whole hours of the year and of the days around it: days
// begin, and daylight saving moves the clock, only at whole hours. Around
// midnights only: the hours where a day can begin, in standard or in
// daylight time.
enum class Hours { kAll, kAroundMidnight };

void ExpectSamePlaces(const Zone& zone, int16_t year, Hours hours) {
  const YearTable table(zone.calendar, year);
  EXPECT_EQ(table.Built(), zone.tabled) << zone.name << ", year " << year;
  const int64_t first = UtcNewYear(year) - 3 * kDay;
  const int64_t last = UtcNewYear(year + 1) + 3 * kDay;
  for (int64_t hour = first; hour <= last; hour += kHour) {
    const int64_t standardHour = ((hour - zone.rule.zoneOffset) / kHour % 24 + 24) % 24;
    if (hours == Hours::kAroundMidnight && standardHour != 23 && standardHour != 0) continue;
    for (int64_t t = hour - 1; t <= hour + 1; ++t) {
      if (t < std::numeric_limits<LongDate>::min() || t > std::numeric_limits<LongDate>::max())
        continue;
      const auto date = static_cast<LongDate>(t);
      const std::string expected = PlaceText(CalendarPlace(zone.calendar, date));
      const std::string actual = PlaceText(table.PlaceOf(date));
      if (actual != expected) {
        ADD_FAILURE() << zone.name << ", year " << year << ", date " << date << ": " << actual
                      << " where the calendar says " << expected;
        return;
      }
    }
  }
}

TEST(YearTable, PlacesEverySecondAroundTheHoursAsTheCalendar) {
  // Every year the default zone can hold, with its two rules for the start of
  // daylight saving (up to 1986 and from 1987 on), leap years and 2000.
  for (int16_t year = 71; year <= 137; ++year)
    ExpectSamePlaces(kZones[0], year, Hours::kAroundMidnight);
  const int16_t years[] = {71, 86, 87, 92, 100, 137};
  for (const Zone& zone : kZones) {
    for (int16_t year : years) ExpectSamePlaces(zone, year, Hours::kAll);
  }
  for (const Zone& zone : kOddCalendars) ExpectSamePlaces(zone, 92, Hours::kAll);
}

TEST(YearTable, YearsOutsideTheDateRangeAreAskedOfTheCalendar) {
  // 1970 begins at the range's start and its first hours have no day before
  // them; 2038 ends beyond it; 0 is no year at all.
  const int16_t years[] = {0, -1, 1, 70, 138, 200, 32767, -32768};
  for (int16_t year : years) {
    SCOPED_TRACE(year);
    const YearTable table(kZones[0].calendar, year);
    if (year == 70) {
      ExpectSamePlaces(Zone{"EST5EDT", kZones[0].calendar, {}, table.Built()}, year, Hours::kAll);
    } else {
      EXPECT_FALSE(table.Built());
    }
    const LongDate dates[] = {0,
                              -1,
                              18000,
                              std::numeric_limits<LongDate>::min(),
                              std::numeric_limits<LongDate>::max(),
                              694242000};
    for (LongDate date : dates) {
      EXPECT_EQ(PlaceText(table.PlaceOf(date)), PlaceText(CalendarPlace(kZones[0].calendar, date)));
    }
  }
}

// A ledger's transactions: typed dates (local midnights), any second of the
// year, the hours around daylight saving's moves, and dates of other years
// and of no year; accounts of both kinds and of other kinds, and account
// indices outside the table.
Ledger RandomLedger(const Zone& zone, int16_t year, int transactions, int accounts,
                    std::mt19937& random) {
  Ledger ledger(zone.calendar);
  ledger.totals.year = year;
  ledger.totals.openingBalance = 123.45;
  const int16_t kinds[] = {kIncomeAccount, kExpenseAccount, 2, -1};
  for (int a = 0; a < accounts; ++a) {
    testing::AddAccount(ledger, kinds[random() % std::size(kinds)], "Tili");
  }
  if (accounts == 0) ledger.accounts[0].kind = kinds[random() % std::size(kinds)];

  const int64_t newYear = UtcNewYear(year);
  const int64_t yearLength = UtcNewYear(year + 1) - newYear;
  const int fullYear = 1900 + year;
  const LongDate others[] = {0, -1, 1, std::numeric_limits<LongDate>::min(),
                             std::numeric_limits<LongDate>::max()};
  const double amounts[] = {0.01, 0.1, 1e16, -0.0, 1e-300, 3.3, 7.77, 1e300};
  for (int i = 0; i < transactions; ++i) {
    TransactionRecord record{};
    int64_t date = 0;
    switch (random() % 6) {
      case 0:
      case 1: {  // a typed date of the year
        const int64_t day = sdrlib::DaysFromCivil(fullYear, 1, 1) + random() % (yearLength / kDay);
        date = sdrlib::ComposeLongDate(zone.rule, day, 0, 0, 0);
        break;
      }
      case 2:  // any second around the year
        date = newYear - 2 * kDay + static_cast<int64_t>(random() % (yearLength + 4 * kDay));
        break;
      case 3: {  // near the moves of daylight saving, in April and October
        const int month = random() % 2 ? 4 : 10;
        const int64_t day = sdrlib::DaysFromCivil(fullYear, month, 1) + random() % 31;
        date = day * kDay + zone.rule.zoneOffset + static_cast<int64_t>(random() % (6 * kHour)) -
               kHour;
        break;
      }
      case 4:  // another year
        date = newYear + (random() % 2 ? -1 : 1) * static_cast<int64_t>(random() % (400 * kDay));
        break;
      default:
        date = others[random() % std::size(others)];
        break;
    }
    record.date = static_cast<LongDate>(std::clamp<int64_t>(
        date, std::numeric_limits<LongDate>::min(), std::numeric_limits<LongDate>::max()));
    // Amounts whose sums depend on the order of adding.
    record.amount =
        random() % 2 ? amounts[random() % std::size(amounts)] : random() % 100000 / 100.0;
    const int16_t strayIndices[] = {-1,  -32768, static_cast<int16_t>(accounts), 30, 286,
                                    287, 32767};
    record.account = random() % 8 == 0 ? strayIndices[random() % std::size(strayIndices)]
                                       : static_cast<int16_t>(random() % std::max(accounts, 1));
    testing::AddTransaction(ledger, record);
  }
  return ledger;
}

bool SameBits(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}

// Where the sums of the two ledgers first differ, or empty.
std::string FirstDifference(const Ledger& a, const Ledger& b) {
  if (a.lastDayOfYear != b.lastDayOfYear) return "lastDayOfYear";
  if (a.monthsInUse != b.monthsInUse) return "monthsInUse";
  const LedgerTotals& s = a.totals;
  const LedgerTotals& t = b.totals;
  if (!SameBits(&s.totalIncome, &t.totalIncome, sizeof s.totalIncome)) return "totalIncome";
  if (!SameBits(&s.totalExpense, &t.totalExpense, sizeof s.totalExpense)) return "totalExpense";
  if (!SameBits(s.monthIncome, t.monthIncome, sizeof s.monthIncome)) return "monthIncome";
  if (!SameBits(s.monthExpense, t.monthExpense, sizeof s.monthExpense)) return "monthExpense";
  if (s.openingBalance != t.openingBalance || s.year != t.year) return "opening balance or year";
  for (std::size_t i = 0; i < a.accounts.size(); ++i) {
    const AccountRecord& x = a.accounts[i];
    const AccountRecord& y = b.accounts[i];
    if (!SameBits(x.monthIncome, y.monthIncome, sizeof x.monthIncome) ||
        !SameBits(x.monthExpense, y.monthExpense, sizeof x.monthExpense) ||
        !SameBits(&x.totalIncome, &y.totalIncome, sizeof x.totalIncome) ||
        !SameBits(&x.totalExpense, &y.totalExpense, sizeof x.totalExpense)) {
      return "account " + std::to_string(i);
    }
  }
  return {};
}

TEST(SumsAgreement, RecomputeAddsAsThePlainComputation) {
  const int16_t years[] = {92, 71, 86, 87, 100, 137, 70, 138, 0};
  const int sizes[] = {0, 1, 2, 17, 400, 1337};
  const int accountCounts[] = {0, 1, 2, 30};
  std::vector<Zone> calendars(std::begin(kZones), std::end(kZones));
  calendars.insert(calendars.end(), std::begin(kOddCalendars), std::end(kOddCalendars));
  std::mt19937 random(1992);
  for (const Zone& zone : calendars) {
    for (int16_t year : years) {
      for (int size : sizes) {
        for (int accounts : accountCounts) {
          SCOPED_TRACE(std::string(zone.name) + ", year " + std::to_string(year) + ", " +
                       std::to_string(size) + " transactions, " + std::to_string(accounts) +
                       " accounts");
          const unsigned seed = static_cast<unsigned>(random());
          std::mt19937 sameA(seed);
          std::mt19937 sameB(seed);
          Ledger ledger = RandomLedger(zone, year, size, accounts, sameA);
          Ledger plain = RandomLedger(zone, year, size, accounts, sameB);
          // Stale sums and counters are rebuilt, not added to.
          ledger.totals.totalIncome = plain.totals.totalIncome = 5.0;
          ledger.lastDayOfYear = plain.lastDayOfYear = 300;
          RecomputeTotals(ledger);
          testing::PlainRecomputeTotals(plain);
          ASSERT_EQ(FirstDifference(ledger, plain), "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace saldora
