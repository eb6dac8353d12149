// Fuzzes the ledger file reader with any bytes. Whatever it accepts must
// write out as a file that reads back the same and writes the same bytes
// again; whatever it refuses must leave the ledger as it was.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "supportlib/long_date.h"

namespace {

int16_t DayOfYear(saldora::LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).dayOfYear;
}
int16_t MonthOf(saldora::LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).month;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  const saldora::LedgerCalendar calendar{&DayOfYear, &MonthOf};
  saldora::Ledger ledger(calendar);
  const std::vector<uint8_t> before = saldora::EncodeLedgerFile(ledger);
  if (saldora::DecodeLedgerFile(std::span<const uint8_t>(data, size), ledger) !=
      saldora::LoadResult::kLoaded) {
    if (saldora::EncodeLedgerFile(ledger) != before) std::abort();
    return 0;
  }
  saldora::RecomputeTotals(ledger);  // must stay inside the tables whatever the indices
  const std::vector<uint8_t> first = saldora::EncodeLedgerFile(ledger);
  saldora::Ledger again(calendar);
  if (saldora::DecodeLedgerFile(first, again) != saldora::LoadResult::kLoaded) std::abort();
  if (saldora::EncodeLedgerFile(again) != first) std::abort();
  return 0;
}
