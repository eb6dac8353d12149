// The exported date functions, as a program calls them, under the default
// zone rule (the tests run with TZ cleared).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/clock.h"
#include "supportlib/sdrlib11.h"
#include "tests/supportlib/date_test_support.h"

namespace {

// Formats a date and checks that nothing is written past the terminating zero: a separator of one
// character gives 6 + 2 + 1 = 9 bytes, so the last 8 must still be '#'. Separators of more than
// five characters would not fit the buffer.
std::string DateText(int32_t date, int16_t order = 1, const char* separator = ".") {
  char buffer[9 + 8];
  std::memset(buffer, '#', sizeof buffer);
  char* result = ULONGDATETOSTRING(buffer, date, order, separator);
  EXPECT_EQ(result, buffer);
  const std::size_t end = 6 + 2 * std::strlen(separator) + 1;
  for (std::size_t i = end; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
  return buffer;
}

class ClockFixture : public ::testing::Test {
 protected:
  // Runs after a failed test too, so a fixed clock does not reach the next one.
  void TearDown() override { platform::ReleaseClock(); }
};

TEST(DateExports, TypedDatesComeBackAsTyped) {
  // Local midnight is 05:00 UTC in winter, 5 * 3600 = 18000; in July it is 04:00.
  EXPECT_EQ(USTRINGTOLONGDATE("1.1.70", 1, ".", 92), 18000);
  EXPECT_EQ(USTRINGTOLONGDATE("15.7.92", 1, ".", 92), UtcSeconds(1992, 7, 15, 4));
  // Without a typed year, the last argument supplies it.
  EXPECT_EQ(DateText(USTRINGTOLONGDATE("15.3", 1, ".", 92)), "15.03.92");
  // A day past the month's end rolls over, here into 2000, though a typed year 00 is refused
  // below.
  EXPECT_EQ(DateText(USTRINGTOLONGDATE("32.12.99", 1, ".", 92)), "01.01.00");
  EXPECT_EQ(DateText(USTRINGTOLONGDATE("3/15/92", 0, "/", 92), 0, "/"), "03/15/92");
  EXPECT_EQ(DateText(USTRINGTOLONGDATE("92-3-15", 2, "-", 92), 2, "-"), "92-03-15");
}

TEST(DateExports, InvalidDatesAndTheirFields) {
  for (const char* text : {"1.1.00", "1.1.69", "1.1.2005", "0.1.70"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(USTRINGTOLONGDATE(text, 1, ".", 92), -1);
  }
  // The text matches that of the real 1.1.70, so only the value -1 marks an invalid date.
  EXPECT_EQ(DateText(-1), "01.01.70");
  EXPECT_EQ(UGETYEAR(-1), 70);
  EXPECT_EQ(UGETMONTH(-1), 0);
  EXPECT_EQ(UGETYDAY(-1), 0);
}

TEST(DateExports, YearMonthAndDayOfYear) {
  EXPECT_EQ(UGETYDAY(USTRINGTOLONGDATE("1.1.92", 1, ".", 92)), 0);
  // Days count from 0, so leap year 1992 ends on 365; months do too, making March 2.
  EXPECT_EQ(UGETYDAY(USTRINGTOLONGDATE("31.12.92", 1, ".", 92)), 365);
  EXPECT_EQ(UGETYDAY(USTRINGTOLONGDATE("31.12.93", 1, ".", 92)), 364);
  for (const char* text : {"1.3.92", "15.3.92", "31.3.92"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(UGETMONTH(USTRINGTOLONGDATE(text, 1, ".", 92)), 2);
    EXPECT_EQ(UGETYEAR(USTRINGTOLONGDATE(text, 1, ".", 92)), 92);
  }
}

TEST_F(ClockFixture, TodayIsTheClocksLocalMoment) {
  platform::FixClock({1992, 7, 15, 12, 34, 56});  // daylight time
  EXPECT_EQ(UGETTODAY(), UtcSeconds(1992, 7, 15, 16, 34, 56));
  EXPECT_EQ(DateText(UGETTODAY()), "15.07.92");

  platform::FixClock({1992, 1, 15, 23, 59, 59});  // standard time
  // Five hours on, UTC is already at the 16th, but the text keeps the local day.
  EXPECT_EQ(UGETTODAY(), UtcSeconds(1992, 1, 16, 4, 59, 59));
  EXPECT_EQ(DateText(UGETTODAY()), "15.01.92");
}

TEST_F(ClockFixture, NoTodayPastTheEndOfTheRange) {
  // This is 05:00 UTC, past the 32-bit limit at 03:14:07 UTC that day.
  platform::FixClock({2038, 1, 19, 0, 0, 0});
  EXPECT_EQ(UGETTODAY(), -1);
  platform::FixClock({2038, 1, 18, 22, 14, 7});  // the last second a LongDate holds
  EXPECT_EQ(UGETTODAY(), INT32_MAX);
}

TEST(LibraryExit, ReportsSuccess) { EXPECT_EQ(WEP(0), 1); }

}  // namespace
