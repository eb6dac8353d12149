// The library's exports by ordinal. Callers of the old platform bound these
// numbers at load time; Linux binds by name, so the numbers stay recorded here,
// and the link exports exactly these names (the version script is generated
// from this table by tools/export_map).
#pragma once

#include <cstdint>
#include <string_view>

namespace sdrlib {

struct ExportEntry {
  uint16_t ordinal;
  std::string_view name;
};

inline constexpr ExportEntry kExportTable[] = {
    {1, "ULONGDATETOSTRING"},
    {2, "USTRINGTOLONGDATE"},
    {3, "LSTRCHR"},
    {4, "LSTRRCHR"},
    {5, "UFILELENGTH"},
    {6, "UDOCAPTION"},
    {7, "UPRINTERROR"},
    {8, "UGETERRORCODE"},
    {9, "UGETTODAY"},
    {10, "UGETYDAY"},
    {11, "UGETMONTH"},
    {12, "UGETYEAR"},
    {13, "UGETDESK"},
    {14, "USAVEDESK"},
    {15, "UOKMESSAGEBOX"},
    {16, "UYESNOMESSAGEBOX"},
    {17, "UASKABOUTSAVE"},
    {18, "WATOL"},
    {19, "WATOF"},
    {20, "LSTRTOK"},
    {21, "WEP"},
};

constexpr bool OrdinalsAscendAndDiffer() {
  for (std::size_t i = 1; i < std::size(kExportTable); ++i) {
    if (kExportTable[i - 1].ordinal >= kExportTable[i].ordinal) return false;
  }
  return true;
}
static_assert(OrdinalsAscendAndDiffer(), "each ordinal is recorded once, in order");

// The old callers bound every number from 1 to the exit procedure's 21.
constexpr bool EveryOrdinalIsThere() {
  for (std::size_t i = 0; i < std::size(kExportTable); ++i) {
    if (kExportTable[i].ordinal != i + 1) return false;
  }
  return std::size(kExportTable) == 21;
}
static_assert(EveryOrdinalIsThere(), "the table holds ordinals 1 to 21");

}  // namespace sdrlib
