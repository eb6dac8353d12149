/*
 * Looks up the date order and separator in the system profile on each call and keeps nothing
 * between calls.
 */
#include "state/date_settings.h"

#include "platform/profile.h"

namespace state {

DateSettings ReadDateSettings() {
  DateSettings settings;
  settings.order = static_cast<int16_t>(platform::GetProfileInt("intl", "iDate", 0));
  platform::GetProfileString("intl", "sDate", ".", settings.separator, sizeof settings.separator);
  return settings;
}

}  // namespace state
