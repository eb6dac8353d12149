// The transaction list's lines as text: one fixed-pitch line per
// transaction, printed with the string table's list format. The list box
// of the transaction view shows them, and every output of that view writes
// the same lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger.h"
#include "platform/format.h"
#include "state/date_settings.h"

namespace reports {

// Makes the list lines of one ledger with format, the string table's line
// format: running number, date, description, amount, the expense sign and
// the account's name. A full ledger has a thousand transactions on a few
// hundred days, so each day's date text is made once and kept.
class TransactionLineFormatter {
 public:
  TransactionLineFormatter(const saldora::Ledger& ledger, const char* format, const state::DateSettings& dates);

  // The line of transaction index (in table order), valid until the next
  // call.
  std::string_view Line(int16_t index);

 private:
  // Room for a line whose values all fit their columns (81 characters) and
  // for wide ones: a four-digit running number, amounts of many digits. An
  // absurd amount is cut at the end of the room.
  static constexpr int kLineSize = 256;
  // Six digits, two separators and the NUL, with room to spare.
  static constexpr int kDateSize = 16;
  // Slots of the date texts, by day; a power of two above the days of a year.
  static constexpr std::size_t kDateSlots = 512;

  struct DateText {
    int32_t date = 0;
    bool made = false;
    char text[kDateSize] = {};
  };

  const char* DateOf(int32_t date);

  const saldora::Ledger& ledger_;
  // Read once: the same format serves every line.
  platform::CompiledFormat format_;
  state::DateSettings dates_;
  std::vector<DateText> dateTexts_;
  char line_[kLineSize] = {};
};

// The list line of transaction index (in table order) with format, the
// string table's line format. Windows-1252, as the ledger's texts.
std::string FormatTransactionLine(const saldora::Ledger& ledger, int16_t index, const char* format,
                                  const state::DateSettings& dates);

// A transaction's date as YYYY-MM-DD, the order that spreadsheets and the
// plain-text accounting tools read whatever their locale.
std::string IsoDate(saldora::LongDate date);

}  // namespace reports
