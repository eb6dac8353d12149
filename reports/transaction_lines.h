// The transaction list's lines as text: one fixed-pitch line per
// transaction, printed with the string table's list format. The list box
// of the transaction view shows them, and every output of that view writes
// the same lines.
#pragma once

#include <cstdint>
#include <string>

#include "ledger/ledger.h"
#include "state/date_settings.h"

namespace reports {

// The list line of transaction index (in table order) with format, the
// string table's line format: running number, date, description, amount,
// the expense sign and the account's name. Windows-1252, as the ledger's
// texts.
std::string FormatTransactionLine(const saldora::Ledger& ledger, int16_t index, const char* format,
                                  const state::DateSettings& dates);

// A transaction's date as YYYY-MM-DD, the order that spreadsheets and the
// plain-text accounting tools read whatever their locale.
std::string IsoDate(saldora::LongDate date);

}  // namespace reports
