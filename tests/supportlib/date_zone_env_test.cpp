// Runs with TZ=XYZ-2: the library reads that zone rule when it is loaded, two
// hours east of Greenwich and without daylight saving.
#include <gtest/gtest.h>

#include "supportlib/sdrlib11.h"
#include "tests/supportlib/date_test_support.h"

namespace {

TEST(ZoneFromEnvironment, TwoHoursEastWithoutDaylightHour) {
  EXPECT_EQ(USTRINGTOLONGDATE("1.1.92", 1, ".", 92), UtcSeconds(1991, 12, 31, 22));
  EXPECT_EQ(USTRINGTOLONGDATE("15.7.92", 1, ".", 92), UtcSeconds(1992, 7, 14, 22));
  EXPECT_EQ(USTRINGTOLONGDATE("1.1.70", 1, ".", 92), -1);  // composes below zero
  EXPECT_EQ(UGETYDAY(USTRINGTOLONGDATE("31.12.92", 1, ".", 92)), 365);
}

}  // namespace
