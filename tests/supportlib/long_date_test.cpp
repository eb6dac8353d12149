// The date engine under explicit zone rules: TZ parsing, the daylight period,
// date texts in both directions and the broken-down fields.
#include "supportlib/long_date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/supportlib/date_test_support.h"

namespace sdrlib {
namespace {

const ZoneRule kDefaultRule{};  // 5 hours west, daylight saving on

std::string DateText(const ZoneRule& rule, int32_t date, int16_t order = 1,
                     const char* separator = ".") {
  char buffer[32];
  FormatLongDate(rule, buffer, date, order, separator);
  return buffer;
}

TEST(ParseZoneRule, AcceptsOnlyTheZoneNameOffsetForm) {
  struct Case {
    const char* tz;
    int32_t offset;
    bool daylight;
  };
  const Case cases[] = {
      {nullptr, 18000, true},
      {"", 18000, true},
      {"EST", 18000, true},          // too short
      {"EST5EDT", 18000, true},
      {"est5edt", 18000, true},
      {"XYZ-2", -7200, false},
      {"CET-1CEST", -3600, true},
      {"ABC+10:30", 36000, false},   // minutes are not read
      {"EET-2EEST,M3.5.0/3", -7200, true},
      {"EST+5", 18000, false},
      {"EST5ED", 18000, false},      // a daylight name needs three letters
      {"EST5E1T", 18000, false},     // only the first letter after the offset counts
      {"GMT0", 0, false},
      {"UTC00BST", 0, true},
      {"1BC5", 18000, true},         // the zone name must be letters
      {"ESTX5", 18000, true},        // fourth character neither sign nor digit
      {"EST+", 18000, true},         // no digit in fourth or fifth place
      {"EST+X", 18000, true},
      {":Europe/Helsinki", 18000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz ? c.tz : "(null)");
    const ZoneRule rule = ParseZoneRule(c.tz);
    EXPECT_EQ(rule.zoneOffset, c.offset);
    EXPECT_EQ(rule.daylightSaving, c.daylight);
  }
}

TEST(ParseZoneRule, AbsurdOffsetOverflowsNothing) {
  // The offset wraps to some value; under the sanitizers this checks that no
  // conversion overflows on the way, whatever dates it then gives.
  const ZoneRule rule = ParseZoneRule("ABC99999999999");
  (void)ParseLongDate(rule, "15.3.92", 1, ".", 92);
  (void)DecomposeLongDate(rule, INT32_MAX);
  (void)DecomposeLongDate(rule, INT32_MIN);
}

TEST(InDaylightPeriod, StartAndEndSundays) {
  struct Case {
    int year, month, day, hour;
    bool inPeriod;
  };
  const Case cases[] = {
      {1992, 2, 31, 23, false},
      {1992, 3, 5, 1, false},   // 5 April 1992: the start Sunday
      {1992, 3, 5, 2, true},
      {1992, 3, 4, 23, false},
      {1992, 3, 6, 0, true},
      {1992, 4, 1, 0, true},
      {1992, 8, 30, 23, true},
      {1992, 9, 24, 23, true},
      {1992, 9, 25, 1, true},   // 25 October 1992: the end Sunday
      {1992, 9, 25, 2, false},
      {1992, 9, 26, 0, false},
      {1992, 10, 1, 12, false},
      {1986, 3, 6, 12, false},  // up to 1986 the period starts on the last Sunday of April
      {1986, 3, 27, 1, false},
      {1986, 3, 27, 2, true},
      {1987, 3, 5, 2, true},    // from 1987 on, the first Sunday
      {1987, 3, 4, 23, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month + 1) + "-" +
                 std::to_string(c.day) + " " + std::to_string(c.hour) + "h");
    EXPECT_EQ(InDaylightPeriod(c.year, c.month, c.day, c.hour), c.inPeriod);
  }
}

TEST(ParseLongDate, StoresTheLocalMidnight) {
  struct Case {
    const char* text;
    int year, month, day, utcHour;
  };
  const Case cases[] = {
      {"1.1.70", 1970, 1, 1, 5},
      {"1.1.92", 1992, 1, 1, 5},
      {"15.7.92", 1992, 7, 15, 4},   // daylight period: one hour earlier
      {"5.4.92", 1992, 4, 5, 5},     // start Sunday: midnight still standard time
      {"6.4.92", 1992, 4, 6, 4},
      {"25.10.92", 1992, 10, 25, 4}, // end Sunday: midnight still daylight time
      {"26.10.92", 1992, 10, 26, 5},
      {"6.4.86", 1986, 4, 6, 5},
      {"27.4.86", 1986, 4, 27, 5},
      {"28.4.86", 1986, 4, 28, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseLongDate(kDefaultRule, c.text, 1, ".", 92),
              UtcSeconds(c.year, c.month, c.day, c.utcHour));
  }
  EXPECT_EQ(ParseLongDate(kDefaultRule, "1.1.70", 1, ".", 92), 18000);
}

TEST(ParseLongDate, ReadsTokensCarriesAndRefuses) {
  struct Case {
    const char* text;
    int16_t order;
    const char* separators;
    const char* expected;  // as printed day.month.year, or nullptr for -1
  };
  const Case cases[] = {
      {"15.3.92", 1, ".", "15.03.92"},
      {"15.3", 1, ".", "15.03.92"},            // the year defaults
      {"15", 1, ".", "15.01.92"},              // a missing month is January
      {"15.03.1992", 1, ".", "15.03.92"},
      {"15.3.92.7.8", 1, ".", "15.03.92"},     // tokens after the third are ignored
      {"..15.3.92", 1, ".", "15.03.92"},
      {" 15 . 3 . 92", 1, ".", "15.03.92"},
      {"+15.+3.+92", 1, ".", "15.03.92"},
      {"15x.3y.92z", 1, ".", "15.03.92"},
      {"65551.3.92", 1, ".", "15.03.92"},      // numbers keep their low 16 bits
      {"1.1.170", 1, ".", "01.01.70"},
      {"31.4.92", 1, ".", "01.05.92"},
      {"0.3.92", 1, ".", "29.02.92"},
      {"30.2.92", 1, ".", "01.03.92"},
      {"29.2.93", 1, ".", "01.03.93"},
      {"1.13.91", 1, ".", "01.01.92"},
      {"32.12.99", 1, ".", "01.01.00"},
      {"1.0.92", 1, ".", "01.01.92"},          // month 0 means January
      {"-1.3.92", 1, ".", "28.02.92"},
      {"x.3.92", 1, ".", "29.02.92"},          // a token without digits reads 0
      {"", 1, ".", "31.12.91"},                // day 0 of January of the default year
      {"3.15.92", 0, ".", "15.03.92"},
      {"92.3.15", 2, ".", "15.03.92"},
      {"3.15.92", 5, ".", "15.03.92"},
      {"15.3.92", 1, ".-/", "15.03.92"},
      {"15-3-92", 1, ".-/", "15.03.92"},
      {"15/3/92", 1, ".-/", "15.03.92"},
      {"15..3.92", 1, ".-/", "15.03.92"},
      {"15.3.92", 1, "", "15.01.92"},          // no separators: one token
      {"15.3.92", 1, nullptr, "15.01.92"},
      {"1.1.00", 1, ".", nullptr},
      {"1.1.69", 1, ".", nullptr},
      {"1.1.2005", 1, ".", nullptr},
      {"0.1.70", 1, ".", nullptr},             // 31 December 1969
      {"15.3.-92", 1, ".", nullptr},
      {"15.-3.92", 1, ".", nullptr},           // a negative month names no date
      {"32767.12.99", 1, ".", nullptr},        // past the end of the LongDate range
      {"1.32767.99", 1, ".", nullptr},
      {"-32768.1.70", 1, ".", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " order " + std::to_string(c.order));
    const int32_t date = ParseLongDate(kDefaultRule, c.text, c.order, c.separators, 92);
    if (c.expected == nullptr) {
      EXPECT_EQ(date, kInvalidLongDate);
    } else {
      ASSERT_NE(date, kInvalidLongDate);
      EXPECT_EQ(DateText(kDefaultRule, date), c.expected);
    }
  }
  EXPECT_EQ(ParseLongDate(kDefaultRule, nullptr, 1, ".", 92), kInvalidLongDate);
  EXPECT_EQ(ParseLongDate(kDefaultRule, "", 1, ".", 70), kInvalidLongDate);
  EXPECT_EQ(DateText(kDefaultRule, ParseLongDate(kDefaultRule, "15.3", 1, ".", 1992)),
            "15.03.92");
}

TEST(ParseLongDate, EveryDayOfTheTypedRangeComesBack) {
  for (const ZoneRule& rule : {kDefaultRule, ZoneRule{-7200, false}, ZoneRule{-36000, true}}) {
    SCOPED_TRACE(rule.zoneOffset);
    const int64_t first = DaysFromCivil(1970, 1, 1) + (rule.zoneOffset <= 0 ? 1 : 0);
    const int64_t last = DaysFromCivil(1999, 12, 31);
    for (int64_t day = first; day <= last; ++day) {
      const std::time_t noon = static_cast<std::time_t>(day * 86400 + 43200);
      std::tm utc{};
      gmtime_r(&noon, &utc);
      char typed[32], printed[32];
      std::snprintf(typed, sizeof typed, "%d.%d.%d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year);
      std::snprintf(printed, sizeof printed, "%02d.%02d.%02d", utc.tm_mday, utc.tm_mon + 1,
                    utc.tm_year % 100);
      const int32_t date = ParseLongDate(rule, typed, 1, ".", 0);
      ASSERT_NE(date, kInvalidLongDate) << typed;
      ASSERT_EQ(DateText(rule, date), printed) << typed;
      const DateFields fields = DecomposeLongDate(rule, date);
      ASSERT_EQ(fields.dayOfYear, utc.tm_yday) << typed;
      ASSERT_EQ(fields.hour, 0) << typed;
    }
  }
}

TEST(ParseLongDate, ZoneWithoutDaylightGivesNoDaylightHour) {
  const ZoneRule rule{-7200, false};
  EXPECT_EQ(ParseLongDate(rule, "1.1.92", 1, ".", 92), UtcSeconds(1991, 12, 31, 22));
  EXPECT_EQ(ParseLongDate(rule, "15.7.92", 1, ".", 92), UtcSeconds(1992, 7, 14, 22));
  // At offset 0 or east of it the first day of 1970 composes to 0 or less.
  EXPECT_EQ(ParseLongDate(ZoneRule{0, true}, "1.1.70", 1, ".", 92), kInvalidLongDate);
  EXPECT_EQ(ParseLongDate(rule, "1.1.70", 1, ".", 92), kInvalidLongDate);
  EXPECT_EQ(ParseLongDate(rule, "2.1.70", 1, ".", 92), 86400 - 7200);
}

TEST(DecomposeLongDate, FieldsOfOrdinaryAndSwitchMoments) {
  struct Case {
    int64_t date;
    int year, month, day, dayOfYear, hour, minute, second;
  };
  const Case cases[] = {
      {UtcSeconds(1992, 1, 1, 5), 92, 0, 1, 0, 0, 0, 0},
      {UtcSeconds(1992, 12, 31, 5), 92, 11, 31, 365, 0, 0, 0},
      {UtcSeconds(1993, 12, 31, 5), 93, 11, 31, 364, 0, 0, 0},
      {UtcSeconds(1992, 3, 10, 17, 30, 15), 92, 2, 10, 69, 12, 30, 15},
      {UtcSeconds(1992, 4, 5, 6, 59, 59), 92, 3, 5, 95, 1, 59, 59},  // last standard second
      {UtcSeconds(1992, 4, 5, 7), 92, 3, 5, 95, 3, 0, 0},            // clocks go forward
      {UtcSeconds(1992, 7, 15, 3, 59, 59), 92, 6, 14, 195, 23, 59, 59},
      {UtcSeconds(1992, 10, 25, 5, 59, 59), 92, 9, 25, 298, 1, 59, 59},
      {UtcSeconds(1992, 10, 25, 6), 92, 9, 25, 298, 2, 0, 0},        // still daylight time
      {UtcSeconds(1992, 10, 25, 7), 92, 9, 25, 298, 2, 0, 0},        // standard again
      {UtcSeconds(2038, 1, 19, 3, 14, 7), 138, 0, 18, 17, 22, 14, 7},
      {-1, 70, 0, 1, 0, 0, 0, 0},
      {0, 70, 0, 1, 0, 0, 0, 0},
      {17999, 70, 0, 1, 0, 0, 0, 0},
      {18000, 70, 0, 1, 0, 0, 0, 0},
      {INT32_MIN, 70, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const DateFields f = DecomposeLongDate(kDefaultRule, static_cast<int32_t>(c.date));
    EXPECT_EQ(f.year, c.year);
    EXPECT_EQ(f.month, c.month);
    EXPECT_EQ(f.day, c.day);
    EXPECT_EQ(f.dayOfYear, c.dayOfYear);
    EXPECT_EQ(f.hour, c.hour);
    EXPECT_EQ(f.minute, c.minute);
    EXPECT_EQ(f.second, c.second);
  }
}

TEST(FormatLongDate, OrdersAndSeparatorsWithinTheirRoom) {
  const int32_t date = ParseLongDate(kDefaultRule, "5.3.92", 1, ".", 92);
  struct Case {
    int16_t order;
    const char* separator;
    const char* expected;
  };
  const Case cases[] = {
      {0, "/", "03/05/92"}, {1, ".", "05.03.92"}, {2, "-", "92-03-05"},
      {7, ".", "03.05.92"}, {-1, ".", "03.05.92"}, {1, "", "050392"},
      {1, ", ", "05, 03, 92"}, {1, nullptr, "050392"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::size_t length = std::strlen(c.expected);
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    FormatLongDate(kDefaultRule, buffer, date, c.order, c.separator);
    EXPECT_STREQ(buffer, c.expected);
    for (std::size_t i = length + 1; i < sizeof buffer; ++i) {
      ASSERT_EQ(buffer[i], '#') << "written past the date at " << i;
    }
  }
  EXPECT_EQ(DateText(kDefaultRule, kInvalidLongDate), "01.01.70");
  FormatLongDate(kDefaultRule, nullptr, date, 1, ".");  // no buffer: nothing written
}

TEST(ComposeLongDate, KeepsTheTimeOfDay) {
  const int64_t day = DaysFromCivil(1992, 7, 15);
  EXPECT_EQ(ComposeLongDate(kDefaultRule, day, 12, 34, 56),
            UtcSeconds(1992, 7, 15, 12 + 5 - 1, 34, 56));
  const int64_t winter = DaysFromCivil(1992, 1, 15);
  EXPECT_EQ(ComposeLongDate(kDefaultRule, winter, 23, 59, 59),
            UtcSeconds(1992, 1, 16, 4, 59, 59));
}

}  // namespace
}  // namespace sdrlib
