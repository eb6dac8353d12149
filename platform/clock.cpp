// The clock: the system's local time, or a moment that a test has fixed.
#include "platform/clock.h"

#include <ctime>
#include <optional>

namespace platform {
namespace {

// The one clock of the process; the layer is single-threaded.
std::optional<DOSDATETIME> fixedMoment;

}  // namespace

DOSDATETIME GetDosDateTime() {
  if (fixedMoment) return *fixedMoment;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DOSDATETIME{static_cast<int16_t>(local.tm_year + 1900),
                     static_cast<int16_t>(local.tm_mon + 1),
                     static_cast<int16_t>(local.tm_mday),
                     static_cast<int16_t>(local.tm_hour),
                     static_cast<int16_t>(local.tm_min),
                     // A leap second reads as the last ordinary one.
                     static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec)};
}

void FixClock(const DOSDATETIME& moment) { fixedMoment = moment; }

void ReleaseClock() { fixedMoment.reset(); }

}  // namespace platform
