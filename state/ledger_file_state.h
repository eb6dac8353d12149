// The ledger and the file it was last loaded from or saved to: the part of
// the main window's state that loading and saving work on.
#pragma once

#include "ledger/ledger.h"
#include "platform/file.h"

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
  // The file at ledgerPath as the program last loaded or saved it, so that
  // a save can tell that another program has changed it since; not known
  // while the program has not read or written the file itself. A status
  // of no file (all zero) differs from every file: the next save asks.
  bool diskStatusKnown = false;
  platform::FileStatus diskStatus = {};
};

}  // namespace state
