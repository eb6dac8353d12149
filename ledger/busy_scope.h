// Calls the ledger's busy indicator with true when made and with false when
// it goes, so every way out of a long operation puts the cursor back.
#pragma once

#include "ledger/ledger.h"

namespace saldora {

class BusyScope {
 public:
  explicit BusyScope(const BusyIndicator& indicator) : indicator_(indicator) {
    if (indicator_) indicator_(true);
  }
  ~BusyScope() {
    if (indicator_) indicator_(false);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  const BusyIndicator& indicator_;
};

}  // namespace saldora
