// Building small ledgers for tests: the support library's calendar under its
// default zone rule, dates typed as day.month.year, and accounts and
// transactions appended as the dialogs append them.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ledger/ledger.h"
#include "supportlib/long_date.h"

namespace saldora::testing {

inline int16_t DayOfYear(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).dayOfYear;
}

inline int16_t MonthOf(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).month;
}

// Puts text into a fixed field, cut to leave room for its NUL, with zeros
// after it.
inline void CopyText(char* field, std::size_t size, const char* text) {
  std::memset(field, 0, size);
  std::memcpy(field, text, std::min(std::strlen(text), size - 1));
}

inline Ledger MakeLedger(BusyIndicator busy = {}) {
  return Ledger(LedgerCalendar{&DayOfYear, &MonthOf}, std::move(busy));
}

inline LongDate Date(const char* dayMonthYear) {
  return sdrlib::ParseLongDate(sdrlib::ZoneRule{}, dayMonthYear, 1, ".", 92);
}

// The local midnight of a day of any year the LongDates hold.
inline LongDate DateOf(int year, int month, int day) {
  return sdrlib::MidnightOf(sdrlib::ZoneRule{}, sdrlib::DaysFromCivil(year, month, day));
}

inline int16_t AddAccount(Ledger& ledger, int16_t kind, const char* name) {
  const int16_t index = ledger.accountCount;
  if (AppendAccount(ledger) != TableResult::kDone) return -1;
  AccountRecord& account = ledger.accounts[index];
  account.kind = kind;
  CopyText(account.name, kAccountNameSize, name);
  return index;
}

inline TransactionRecord Transaction(const char* date, const char* description, double amount,
                                     int16_t account) {
  TransactionRecord record{};
  record.date = Date(date);
  CopyText(record.description, kDescriptionSize, description);
  record.amount = amount;
  record.account = account;
  return record;
}

inline void AddTransaction(Ledger& ledger, const TransactionRecord& record) {
  const int16_t index = ledger.transactionCount;
  if (AppendTransaction(ledger) == TableResult::kDone) ledger.transactions[index] = record;
}

// The amounts of the transactions in table order: the tests number their
// records through the amount.
inline std::vector<double> Amounts(const Ledger& ledger) {
  std::vector<double> amounts;
  for (int i = 0; i < ledger.transactionCount; ++i) amounts.push_back(ledger.transactions[i].amount);
  return amounts;
}

}  // namespace saldora::testing
