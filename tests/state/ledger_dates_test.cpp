// The program's reading of dates and years: a ledger of 1970-1999 reads
// every text exactly as the support library does, a later one by the same
// day and month rules with the years of today, in the library's own zone.
#include "state/ledger_dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "supportlib/long_date.h"
#include "supportlib/sdrlib11.h"

namespace {

// The zone rule the library read when it was loaded.
sdrlib::ZoneRule LibraryZone() { return sdrlib::ParseZoneRule(std::getenv("TZ")); }

state::DateSettings Settings(int16_t order, char separator) {
  state::DateSettings dates;
  dates.order = order;
  dates.separator[0] = separator;
  return dates;
}

// "dd.mm.yyyy" of a LongDate, "-" for the invalid one and "(not midnight)"
// for a moment that does not begin a day.
std::string Named(int32_t date) {
  if (date == -1) return "-";
  const sdrlib::DateFields f = sdrlib::DecomposeLongDate(LibraryZone(), date);
  if (f.hour != 0 || f.minute != 0 || f.second != 0) return "(not midnight)";
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", f.day, f.month + 1, f.year + 1900);
  return text;
}

TEST(FullYearTyped, FourDigitsFrom1970To2037AndTwoDigitsOfEitherCentury) {
  const struct {
    int typed;
    int year;
  } cases[] = {
      {0, 2000},    {26, 2026},   {37, 2037}, {38, 0},       {69, 0},       {70, 1970},
      {99, 1999},   {100, 0},     {126, 0},   {1969, 0},     {1970, 1970},  {1999, 1999},
      {2000, 2000}, {2037, 2037}, {2038, 0},  {-1, 0},       {-26, 0},      {9999, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(state::FullYearTyped(c.typed), c.year) << c.typed;
}

// Day-month-year with ".": what each text names in a ledger of 2026, of 2024
// and of 2037, before the entry dialog checks the year. Every row holds in
// both zones the tests run in.
TEST(ReadLedgerDate, ALaterLedgerReadsTheYearsOfTodayWithTheLibrarysDayAndMonthRules) {
  const struct {
    int16_t ledgerYear;
    const char* text;
    const char* date;
  } cases[] = {
      {126, "24.12", "24.12.2026"},
      {126, "24.12.26", "24.12.2026"},
      {126, "24.12.2026", "24.12.2026"},
      {126, " 24. 12. 2026", "24.12.2026"},
      {126, "24.12.25", "24.12.2025"},  // a date, of another year
      {126, "24.12.92", "24.12.1992"},
      {126, "24.12.1992", "24.12.1992"},
      {126, "24.12.1926", "-"},
      {126, "24.12.126", "-"},  // the stored form is not a year a person types
      {126, "1.1.00", "01.01.2000"},
      {126, "1.1.0", "01.01.2000"},
      {126, "1.1.37", "01.01.2037"},
      {126, "1.1.38", "-"},
      {126, "1.1.2038", "-"},
      {126, "1.1.69", "-"},
      {126, "1.1.1969", "-"},
      {126, "1.1.71", "01.01.1971"},
      {126, "1.1.-26", "-"},
      {126, "15", "15.01.2026"},
      {126, "29.2", "01.03.2026"},  // no leap day: the day runs on
      {126, "32.12", "01.01.2027"},
      {126, "0.1", "31.12.2025"},
      {126, "0.3", "28.02.2026"},
      {126, "-1.3", "27.02.2026"},
      {126, "1.13", "01.01.2027"},
      {126, "1.0", "01.01.2026"},
      {126, "1.-1", "-"},  // no date is defined for a negative month
      {126, "400.1", "04.02.2027"},
      {124, "29.2", "29.02.2024"},
      {124, "29.2.2024", "29.02.2024"},
      {124, "0.3.24", "29.02.2024"},
      {137, "31.12", "31.12.2037"},
      {137, "32.12", "01.01.2038"},  // still inside the LongDate range
      {137, "18.1.2037", "18.01.2037"},
      {137, "49.12", "18.01.2038"},
      {137, "51.12", "-"},  // 20 January 2038 lies past the last second
      {137, "32767.1", "-"},
  };
  const state::DateSettings dates = Settings(1, '.');
  for (const auto& c : cases) {
    EXPECT_EQ(Named(state::ReadLedgerDate(c.text, dates, c.ledgerYear)), c.date)
        << "\"" << c.text << "\" in " << c.ledgerYear + 1900;
  }
}

TEST(ReadLedgerDate, ALaterLedgerFollowsTheDateOrderAndTheSeparator) {
  const struct {
    int16_t order;
    char separator;
    const char* text;
    const char* date;
  } cases[] = {
      {0, '.', "12.24.2026", "24.12.2026"}, {0, '/', "12/24/26", "24.12.2026"}, {0, '/', "12/24", "24.12.2026"},
      {2, '-', "2026-12-24", "24.12.2026"}, {2, '-', "26-12-24", "24.12.2026"}, {2, '-', "26-2-0", "31.01.2026"},
      {5, '.', "12.24.26", "24.12.2026"},   {1, '-', "24.12.2026", "24.01.2026"},  // one token: a day
      {1, '-', "24--12--26", "24.12.2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Named(state::ReadLedgerDate(c.text, Settings(c.order, c.separator), 126)), c.date)
        << "\"" << c.text << "\", order " << c.order;
  }
}

// In a ledger of 1970 to 1999 the program reads through the library itself:
// the same LongDate for every text, four-digit and later years among them.
TEST(ReadLedgerDate, ALedgerOfTheLibrarysYearsReadsEveryTextAsTheLibraryDoes) {
  const std::vector<std::string> texts = {
      "", "15", "15.3", "15.3.92", "15.03.1992", "31.4.92", "0.3.92", "1.13.91", "32.12.99", "24.12.26",
      "24.12.2026", "1.1.00", "1.1.70", "0.1.70", "1.-1.92", "x", "92.3.15", "3.15.92", "15-3-92", "65535.1",
  };
  for (int16_t ledgerYear : {70, 92, 99}) {
    for (int16_t order : {0, 1, 2}) {
      for (char separator : {'.', '-'}) {
        const state::DateSettings dates = Settings(order, separator);
        for (const std::string& text : texts) {
          EXPECT_EQ(state::ReadLedgerDate(text.c_str(), dates, ledgerYear),
                    USTRINGTOLONGDATE(text.c_str(), order, dates.separator, ledgerYear))
              << "\"" << text << "\", order " << order << ", separator " << separator << ", year " << ledgerYear;
        }
      }
    }
  }
}

// Every day of 2000 to 2037 read back from its text is the local midnight
// that the library's own zone and daylight rules give it, and prints as the
// date typed.
TEST(ReadLedgerDate, EveryDayOfTheLaterYearsIsTheLibrarysLocalMidnight) {
  const sdrlib::ZoneRule zone = LibraryZone();
  const state::DateSettings dates = Settings(1, '.');
  const int64_t first = sdrlib::DaysFromCivil(2000, 1, 1);
  const int64_t last = sdrlib::DaysFromCivil(2037, 12, 31);
  int wrong = 0;
  for (int64_t day = first; day <= last && wrong < 5; ++day) {
    const sdrlib::DateFields f = sdrlib::DecomposeLongDate(zone, sdrlib::MidnightOf(zone, day));
    char typed[40];
    std::snprintf(typed, sizeof typed, "%d.%d.%d", f.day, f.month + 1, f.year + 1900);
    const int32_t read = state::ReadLedgerDate(typed, dates, f.year);
    char printed[16] = {};
    ULONGDATETOSTRING(printed, read, 1, ".");
    char expected[40];
    std::snprintf(expected, sizeof expected, "%02d.%02d.%02d", f.day, f.month + 1, f.year % 100);
    if (read != sdrlib::MidnightOf(zone, day) || std::string(printed) != expected) {
      ADD_FAILURE() << typed << " read as " << read << ", printed " << printed;
      ++wrong;
    }
  }
}

}  // namespace
