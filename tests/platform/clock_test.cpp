// The kernel clock: the system's local time, or a fixed moment.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace platform {
namespace {

// EXPECT is used rather than ASSERT because a failed ASSERT would leave the test before
// ReleaseClock, and the tests that follow would still read 1992.
TEST(Clock, FixedMomentUntilReleased) {
  FixClock({1992, 3, 15, 10, 20, 30});
  const DOSDATETIME fixed = GetDosDateTime();
  EXPECT_EQ(fixed.year, 1992);
  EXPECT_EQ(fixed.month, 3);
  EXPECT_EQ(fixed.day, 15);
  EXPECT_EQ(fixed.hour, 10);
  EXPECT_EQ(fixed.minute, 20);
  EXPECT_EQ(fixed.second, 30);

  ReleaseClock();
  // Only the year is compared exactly, because the smaller fields can move on between the two
  // readings. tm_year counts from 1900, so 1992 is held as 92.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const DOSDATETIME system = GetDosDateTime();
  EXPECT_EQ(system.year, local.tm_year + 1900);
  EXPECT_GE(system.month, 1);
  EXPECT_LE(system.month, 12);
}

TEST(Clock, ReadsAMomentFromItsText) {
  struct Case {
    const char* text;
    bool read;
    DOSDATETIME moment;
  };
  // The refused dates include 29 February 1900, since a century year is a leap year only when 400
  // divides it, as it does 2000. Short fields such as "1992-3-4" are read, but extra digits, a
  // sign, a "T" or a second or trailing blank are not.
  const Case cases[] = {
      {"1992-03-14 12:00:00", true, {1992, 3, 14, 12, 0, 0}},
      {"1992-3-4 1:2:3", true, {1992, 3, 4, 1, 2, 3}},
      {"0001-01-01 00:00:00", true, {1, 1, 1, 0, 0, 0}},
      {"9999-12-31 23:59:59", true, {9999, 12, 31, 23, 59, 59}},
      {"1992-02-29 00:00:00", true, {1992, 2, 29, 0, 0, 0}},
      {"1900-02-29 00:00:00", false, {}},
      {"2000-02-29 00:00:00", true, {2000, 2, 29, 0, 0, 0}},
      {"1992-04-31 00:00:00", false, {}},
      {"1992-13-01 00:00:00", false, {}},
      {"1992-00-01 00:00:00", false, {}},
      {"0000-01-01 00:00:00", false, {}},
      {"1992-03-14 24:00:00", false, {}},
      {"1992-03-14 12:60:00", false, {}},
      {"1992-03-14 12:00:60", false, {}},
      {"1992-03-14 12:00", false, {}},
      {"1992-03-14", false, {}},
      {"1992-03-14 12:00:00 ", false, {}},
      {"1992-03-14  12:00:00", false, {}},
      {"1992-03-14T12:00:00", false, {}},
      {"+1992-03-14 12:00:00", false, {}},
      {"19920-03-14 12:00:00", false, {}},
      {"1992-003-14 12:00:00", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The sevens match no moment in the table, so a refused text that still wrote some of its
    // fields would show.
    DOSDATETIME moment{7, 7, 7, 7, 7, 7};
    ASSERT_EQ(ParseDosDateTime(c.text, moment), c.read);
    const DOSDATETIME expected = c.read ? c.moment : DOSDATETIME{7, 7, 7, 7, 7, 7};
    EXPECT_EQ(moment.year, expected.year);
    EXPECT_EQ(moment.month, expected.month);
    EXPECT_EQ(moment.day, expected.day);
    EXPECT_EQ(moment.hour, expected.hour);
    EXPECT_EQ(moment.minute, expected.minute);
    EXPECT_EQ(moment.second, expected.second);
  }
}

}  // namespace
}  // namespace platform
