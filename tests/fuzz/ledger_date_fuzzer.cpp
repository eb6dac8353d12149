// Fuzzes the program's reading of a ledger's dates with any text, order,
// separator and ledger year. In a ledger of 1970-1999 it must answer as the
// support library does; in a later one whatever it accepts must be a
// positive LongDate at a local midnight, and a date of 2000-2037 printed
// and read again in a ledger of its year must give itself back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/ledger_dates.h"
#include "supportlib/long_date.h"
#include "supportlib/sdrlib11.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 256) return 0;
  state::DateSettings dates;
  dates.order = static_cast<int16_t>(data[0] % 4);
  // Years since 1900 around both readers: 60 .. 155.
  const auto ledgerYear = static_cast<int16_t>(60 + data[1] % 96);
  dates.separator[0] = static_cast<char>(data[2]);
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  const int32_t date = state::ReadLedgerDate(text.c_str(), dates, ledgerYear);
  if (ledgerYear <= 99) {
    if (date != USTRINGTOLONGDATE(text.c_str(), dates.order, dates.separator, ledgerYear)) std::abort();
    return 0;
  }
  if (date == -1) return 0;
  if (date <= 0) std::abort();
  const sdrlib::DateFields fields = sdrlib::DecomposeLongDate(sdrlib::ParseZoneRule(std::getenv("TZ")), date);
  if (fields.hour != 0 || fields.minute != 0 || fields.second != 0) std::abort();
  if (fields.year >= 100 && fields.year <= 137) {
    state::DateSettings dayFirst;
    dayFirst.order = 1;
    char printed[16];
    ULONGDATETOSTRING(printed, date, dayFirst.order, dayFirst.separator);
    if (state::ReadLedgerDate(printed, dayFirst, fields.year) != date) std::abort();
  }
  return 0;
}
