// The kernel clock: the system's local time, or a fixed moment.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace platform {
namespace {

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
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const DOSDATETIME system = GetDosDateTime();
  EXPECT_EQ(system.year, local.tm_year + 1900);
  EXPECT_GE(system.month, 1);
  EXPECT_LE(system.month, 12);
}

}  // namespace
}  // namespace platform
