// How much a list box holds. Past either bound LB_ADDSTRING, LB_INSERTSTRING
// and LB_DIR answer LB_ERRSPACE and the list stays as it was.
#pragma once

#include <cstddef>

namespace platform {

// Rows are counted in the 16-bit first parameter, where 0xFFFF stands for
// "no row"; 8000 keeps every index far from it and is six times the
// program's largest list (a full ledger's transactions).
inline constexpr int kListBoxMaxRows = 8000;
// Bytes of text, each row counting its length plus one for its end. A full
// ledger's transaction lines take about 110 KB, so the whole ledger shows.
inline constexpr std::size_t kListBoxMaxText = 256 * 1024;

}  // namespace platform
