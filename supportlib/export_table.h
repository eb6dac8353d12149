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
    {9, "UGETTODAY"},
    {10, "UGETYDAY"},
    {11, "UGETMONTH"},
    {12, "UGETYEAR"},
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

}  // namespace sdrlib
