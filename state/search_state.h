// The search's state: the word, the case rule and the direction last
// confirmed in the search dialog, and where the last search stopped. It
// lives as long as the program; a new or a loaded ledger keeps it.
#pragma once

#include <cstdint>

#include "ledger/records.h"

namespace state {

struct SearchState {
  // As long as a description: a longer word would be in none.
  char searchWord[saldora::kDescriptionSize] = {};
  bool matchCase = false;
  // 0 towards the last transaction, 1 towards the first.
  int16_t searchBackward = 0;
  // The index of the last hit, or the place one step before the first
  // transaction in the direction: -1 forward, the count backward.
  int16_t lastHit = -1;
};

}  // namespace state
