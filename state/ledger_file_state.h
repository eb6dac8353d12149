// The ledger and the file it was last loaded from or saved to: the part of
// the main window's state that loading and saving work on.
#pragma once

#include "ledger/ledger.h"

namespace state {

// Room of the current file's full path (host UTF-8) and of its name
// (Windows-1252, the program's texts), each with its NUL.
inline constexpr int kLedgerPathSize = 128;
inline constexpr int kLedgerFileNameSize = 96;

// Both texts are empty while the ledger has never been loaded or saved.
struct LedgerFileState {
  saldora::Ledger& ledger;
  char ledgerPath[kLedgerPathSize] = {};
  char ledgerFileName[kLedgerFileNameSize] = {};
};

}  // namespace state
