// The program's reading of years and dates for ledgers of 1970 to 2037.
//
// A ledger keeps its year as years since 1900 (2026 is 126). Its dates are
// LongDates, whose range ends on 19 January 2038, so 2037 is the last year a
// ledger can hold whole. A ledger of 1970-1999 reads its dates exactly as the
// support library's USTRINGTOLONGDATE does; a later one reads them by the
// same day and month rules, with the years a person of today means.
#pragma once

#include <cstdint>

#include "ledger/records.h"
#include "state/date_settings.h"

namespace state {

inline constexpr int kFirstLedgerYear = 1970;
inline constexpr int kLastLedgerYear = 2037;

// The calendar year a typed year number names: 1970 to 2037 as they stand,
// 70-99 as 1970-1999 and 0-37 as 2000-2037; 0 for every other number.
int FullYearTyped(int typed);

// The LongDate of the local midnight of the date a text names, read with
// the user's date order and separator in a ledger of the given year (years
// since 1900); a text without a year takes the ledger's. -1 when the text
// names no date the LongDates hold.
saldora::LongDate ReadLedgerDate(const char* text, const DateSettings& dates, int16_t ledgerYear);

}  // namespace state
