// The transaction list's lines.
#include "reports/transaction_lines.h"

#include <cstring>

#include "platform/format.h"
#include "supportlib/sdrlib11.h"

namespace reports {

namespace {

// Room for a line whose values all fit their columns (81 characters) and
// for wide ones: a four-digit running number, amounts of many digits. An
// absurd amount is cut at the end of the room.
constexpr int kLineBufferSize = 256;
// Six digits, two separators and the NUL, with room to spare.
constexpr int kDateBufferSize = 16;

}  // namespace

std::string FormatTransactionLine(const saldora::Ledger& ledger, int16_t index, const char* format,
                                  const state::DateSettings& dates) {
  const saldora::TransactionRecord& record = ledger.transactions[static_cast<std::size_t>(index)];
  char date[kDateBufferSize] = {};
  ULONGDATETOSTRING(date, record.date, dates.order, dates.separator);
  const std::string description(saldora::GetDescription(record));
  const std::string account(saldora::GetAccountName(ledger, record.account));
  const char* sign = saldora::GetAccountKind(ledger, record.account) != 0 ? "-" : " ";
  char line[kLineBufferSize] = {};
  platform::FormatText(line, sizeof line, format, index + 1, date, description, record.amount, sign, account);
  return line;
}

std::string IsoDate(saldora::LongDate date) {
  // The library writes the year in two digits; the month and the day come
  // after it, each in two.
  char text[kDateBufferSize] = {};
  ULONGDATETOSTRING(text, date, 2, "-");
  const char* monthDay = std::strchr(text, '-');
  char iso[kDateBufferSize + 8] = {};
  platform::FormatText(iso, sizeof iso, "%04d%s", 1900 + UGETYEAR(date), monthDay != nullptr ? monthDay : "");
  return iso;
}

}  // namespace reports
