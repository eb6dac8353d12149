// The transaction list's lines.
#include "reports/transaction_lines.h"

#include <cstring>

#include "platform/format.h"
#include "supportlib/sdrlib11.h"

namespace reports {

namespace {

// Six digits, two separators and the NUL, with room to spare.
constexpr int kDateBufferSize = 16;

}  // namespace

TransactionLineFormatter::TransactionLineFormatter(const saldora::Ledger& ledger, const char* format,
                                                   const state::DateSettings& dates)
    : ledger_(ledger), format_(format), dates_(dates), dateTexts_(kDateSlots) {}

const char* TransactionLineFormatter::DateOf(int32_t date) {
  // Floor division, so that the days before 1970 get slots of their own too.
  const int64_t day = (static_cast<int64_t>(date) - (date < 0 ? 86399 : 0)) / 86400;
  DateText& slot = dateTexts_[static_cast<std::size_t>(day) & (kDateSlots - 1)];
  if (!slot.made || slot.date != date) {
    slot.text[0] = '\0';
    ULONGDATETOSTRING(slot.text, date, dates_.order, dates_.separator);
    slot.date = date;
    slot.made = true;
  }
  return slot.text;
}

std::string_view TransactionLineFormatter::Line(int16_t index) {
  const saldora::TransactionRecord& record = ledger_.transactions[static_cast<std::size_t>(index)];
  // The record's texts need not end within their fields: they go with
  // their lengths.
  const std::string_view description = saldora::GetDescription(record);
  const std::string_view account = saldora::GetAccountName(ledger_, record.account);
  const char* sign = saldora::GetAccountKind(ledger_, record.account) != 0 ? "-" : " ";
  const int length =
      format_.Format(line_, sizeof line_, index + 1, DateOf(record.date), description, record.amount, sign, account);
  return std::string_view(line_, static_cast<std::size_t>(length));
}

std::string FormatTransactionLine(const saldora::Ledger& ledger, int16_t index, const char* format,
                                  const state::DateSettings& dates) {
  return std::string(TransactionLineFormatter(ledger, format, dates).Line(index));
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
