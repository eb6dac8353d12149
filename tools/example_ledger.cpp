// Builds the bundled example ledger file from its text description.
//
//   example_ledger INPUT.txt OUTPUT.SDO
//
// The description's line format is documented at the top of examples/1992.txt.
// Texts are read as UTF-8 and stored in Windows-1252; the transactions are
// sorted by date and every sum is rebuilt from them, so the file's sums always
// agree with its transactions. A bad description stops the build with a
// "file:line: message" error and writes nothing.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "ledger/records.h"
#include "supportlib/long_date.h"

namespace {

using saldora::AccountRecord;
using saldora::Ledger;
using saldora::LedgerCalendar;
using saldora::LongDate;
using saldora::TableResult;
using saldora::TransactionRecord;

// Given to the ledger as its calendar, together with MonthOf. Both use the same default ZoneRule
// as ParseDate, so a date is taken apart under the rule it was made with.
int16_t DayOfYear(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).dayOfYear;
}

// Counts from 0, so January is 0; ParseDate allows for this when it compares months.
int16_t MonthOf(LongDate date) {
  return sdrlib::DecomposeLongDate(sdrlib::ZoneRule{}, date).month;
}

// An error in the description, reported at the line being read.
struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// UTF-8 to Windows-1252 for the characters that both share with Latin-1:
// printable ASCII and U+00A0 .. U+00FF. Anything else is an error.
std::string ToWindows1252(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      // Tabs and DEL are refused as well, so a stored text holds no control bytes.
      if (lead < 0x20 || lead == 0x7F) throw DescriptionError("control character in a text");
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // Only a lead of the form 110xxxxx passes, one that announces two bytes. Longer characters,
    // stray continuation bytes and a lead at the very end of the text stop here.
    if ((lead & 0xE0) != 0xC0 || i + 1 >= utf8.size()) {
      throw DescriptionError("text has a character outside Latin-1 or invalid UTF-8");
    }
    const auto trail = static_cast<unsigned char>(utf8[i + 1]);
    if ((trail & 0xC0) != 0x80) throw DescriptionError("text is not valid UTF-8");
    // Five bits of the lead and six of the trail: ä is C3 A4, so (3 << 6) | 0x24 = 0xE4, which is
    // also its byte in Windows-1252.
    const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
    // 0x80 to 0x9F is left out because Windows-1252 has other characters there than Latin-1. The
    // lower bound also refuses ASCII written in two bytes, such as C1 81.
    if (code < 0xA0 || code > 0xFF) {
      throw DescriptionError("text has a character outside Latin-1");
    }
    out.push_back(static_cast<char>(code));
    i += 2;
  }
  return out;
}

// Splits a line into words and "quoted texts" (kept with a leading quote so
// that the two can be told apart). Quoted texts hold no quote characters.
std::vector<std::string> SplitLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      // A quote opens a text only at the start of a word; inside a bare word it is an ordinary
      // character.
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) throw DescriptionError("unterminated quoted text");
      // The closing quote is dropped and the opening one kept. An empty text "" thus becomes a
      // single quote mark, and no word in the result is ever empty, which ReadLine relies on.
      words.emplace_back(line.substr(i, end - i));  // the leading quote marks it
      i = end + 1;
      if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        throw DescriptionError("missing space after a quoted text");
      }
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

bool IsQuoted(const std::string& word) { return !word.empty() && word[0] == '"'; }

// Takes the mark off again and returns the bare text, which may be empty; CopyText refuses that
// later. The second argument names the field in the error.
std::string Quoted(const std::string& word, const char* what) {
  if (!IsQuoted(word)) throw DescriptionError(std::string(what) + " must be a quoted text");
  return word.substr(1);
}

// A decimal amount: digits with at most two decimals, a minus sign only where
// allowed. Parsed as whole cents and divided once, which gives the double
// nearest to the decimal, as a typed amount would.
double ParseAmount(const std::string& word, bool allowNegative) {
  std::size_t i = 0;
  bool negative = false;
  // Where no minus is allowed, the sign is left in place, no digit is found and the word is
  // refused as no amount.
  if (allowNegative && i < word.size() && word[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t cents = 0;
  int digits = 0;
  while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
    cents = cents * 10 + (word[i] - '0');
    // Twelve digits and two decimals keep the cents below 10^14. That fits int64_t and is exact in
    // a double, so the division below is the only rounding. Leading zeros count towards the limit.
    if (++digits > 12) throw DescriptionError("amount '" + word + "' is too large");
    ++i;
  }
  if (digits == 0) throw DescriptionError("'" + word + "' is not an amount");
  int decimals = 0;
  if (i < word.size() && word[i] == '.') {
    ++i;
    // A third decimal is not consumed here; it is left over and refused by the check for the end
    // of the word.
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])) && decimals < 2) {
      cents = cents * 10 + (word[i] - '0');
      ++decimals;
      ++i;
    }
    if (decimals == 0) throw DescriptionError("'" + word + "' is not an amount");
  }
  if (i != word.size()) throw DescriptionError("'" + word + "' is not an amount");
  // Fills up to whole cents: "12.5" has reached 125 and becomes 1250, "12" goes from 12 to 1200.
  for (; decimals < 2; ++decimals) cents *= 10;
  const double value = static_cast<double>(cents) / 100.0;
  return negative ? -value : value;
}

// One or two digits give 0 to 99, anything else -1, which falls outside the range that each caller
// checks.
int ParseNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return -1;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A date DD.MM.YY of the ledger's year, checked strictly: the date engine
// itself would let a day past the month's end run into the next month.
LongDate ParseDate(const std::string& word, int year) {
  const std::size_t dot1 = word.find('.');
  // Without a first dot, dot2 takes over npos, so the one check below covers both dots.
  const std::size_t dot2 = dot1 == std::string::npos ? dot1 : word.find('.', dot1 + 1);
  if (dot2 == std::string::npos) throw DescriptionError("'" + word + "' is not a DD.MM.YY date");
  const std::string_view view(word);
  const int day = ParseNumber(view.substr(0, dot1));
  const int month = ParseNumber(view.substr(dot1 + 1, dot2 - dot1 - 1));
  const int yy = ParseNumber(view.substr(dot2 + 1));
  // The day has no upper limit here; the comparison after the conversion finds a day that its
  // month does not have.
  if (day < 1 || month < 1 || month > 12 || yy < 0) {
    throw DescriptionError("'" + word + "' is not a DD.MM.YY date");
  }
  if (yy != year % 100) {
    throw DescriptionError("date '" + word + "' lies outside the ledger's year");
  }
  const sdrlib::ZoneRule rule{};
  const LongDate date = sdrlib::ParseLongDate(rule, word.c_str(), 1, ".", static_cast<int16_t>(year));
  const sdrlib::DateFields fields = sdrlib::DecomposeLongDate(rule, date);
  // The date must come back as it was written: 31.02.92 would return as 2 March and be refused.
  // Months come back counted from 0, and the year is compared in its two-digit form.
  if (date == sdrlib::kInvalidLongDate || fields.day != day || fields.month != month - 1 ||
      fields.year != year) {
    throw DescriptionError("'" + word + "' is no date of the calendar");
  }
  return date;
}

void CopyText(char* field, std::size_t size, const std::string& text, const char* what) {
  if (text.empty()) throw DescriptionError(std::string(what) + " is empty");
  // One byte of the field is kept for the closing zero, so a field of size n takes n - 1
  // characters. The text is already in Windows-1252, where a byte is a character.
  if (text.size() > size - 1) {
    throw DescriptionError(std::string(what) + " '" + text + "' is longer than " +
                           std::to_string(size - 1) + " characters");
  }
  // Clearing the whole field supplies the closing zero and leaves no stale bytes behind a short
  // text.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
}

// Fills the ledger one line at a time. The order of lines matters: the year must come before any
// transaction, and an account before the transactions that name it. After an exception the ledger
// may be half filled and must be dropped, as main does.
class DescriptionReader {
 public:
  explicit DescriptionReader(Ledger& ledger) : ledger_(ledger) {}

  void ReadLine(const std::string& line) {
    const std::vector<std::string> words = SplitLine(line);
    // A # starts a comment only as the first thing on the line; further on it is part of a word.
    if (words.empty() || words[0][0] == '#') return;
    const std::string& keyword = words[0];
    if (keyword == "year") {
      Expect(words, 2, "year YY");
      if (year_) throw DescriptionError("the year is given twice");
      // ParseNumber goes first so that std::stoi sees only one or two digits and cannot throw; its
      // -1 is then refused by the lower limit.
      const int year = ParseNumber(words[1]) < 0 ? -1 : std::stoi(words[1]);
      if (year < 70) throw DescriptionError("year '" + words[1] + "' must be 70 .. 99");
      year_ = year;
      ledger_.totals.year = static_cast<int16_t>(year);
    } else if (keyword == "opening") {
      Expect(words, 2, "opening AMOUNT");
      // A flag and not the amount tells whether the line was seen, since 0 is a valid opening
      // balance.
      if (opening_) throw DescriptionError("the opening balance is given twice");
      opening_ = true;
      ledger_.totals.openingBalance = ParseAmount(words[1], true);
    } else if (keyword == "account") {
      ReadAccount(words);
    } else if (keyword == "tx" || keyword == "deleted") {
      ReadTransaction(words, keyword == "deleted");
    } else {
      throw DescriptionError("unknown keyword '" + keyword + "'");
    }
  }

  // Called after the last line, so its errors carry that line's number. A missing opening line is
  // accepted.
  void Finish() {
    if (!year_) throw DescriptionError("the description gives no year");
    if (ledger_.transactionCount == 0) throw DescriptionError("the description has no transactions");
  }

 private:
  // The count includes the keyword itself, so a tx line of four values expects 5.
  static void Expect(const std::vector<std::string>& words, std::size_t count, const char* form) {
    if (words.size() != count) throw DescriptionError(std::string("expected: ") + form);
  }

  void ReadAccount(const std::vector<std::string>& words) {
    Expect(words, 3, "account income|expense \"NAME\"");
    int16_t kind;
    if (words[1] == "income") {
      kind = saldora::kIncomeAccount;
    } else if (words[1] == "expense") {
      kind = saldora::kExpenseAccount;
    } else {
      throw DescriptionError("account kind '" + words[1] + "' must be income or expense");
    }
    const std::string name = ToWindows1252(Quoted(words[2], "the account name"));
    // Names are compared in their stored form, byte for byte, so a difference in case makes
    // another account. The same name cannot serve as both income and expense.
    if (accountIndex_.count(name) != 0) throw DescriptionError("account '" + words[2].substr(1) + "' is given twice");
    if (ledger_.accountCount >= saldora::MAX_ACCOUNTS) throw DescriptionError("too many accounts");
    // The count before the append is the index of the record that the append adds.
    const int16_t index = ledger_.accountCount;
    if (AppendAccount(ledger_) != TableResult::kDone) throw DescriptionError("too many accounts");
    AccountRecord& account = ledger_.accounts[index];
    account.kind = kind;
    // An empty or overlong name is found only here, after the append; the exception then ends the
    // run.
    CopyText(account.name, saldora::kAccountNameSize, name, "account name");
    accountIndex_[name] = index;
  }

  void ReadTransaction(const std::vector<std::string>& words, bool deleted) {
    Expect(words, 5, "tx|deleted DD.MM.YY \"DESCRIPTION\" AMOUNT \"ACCOUNT\"");
    if (!year_) throw DescriptionError("the year must come before the transactions");
    TransactionRecord record{};
    record.date = ParseDate(words[1], *year_);
    CopyText(record.description, saldora::kDescriptionSize,
             ToWindows1252(Quoted(words[2], "the description")), "description");
    record.amount = ParseAmount(words[3], false);
    const std::string account = ToWindows1252(Quoted(words[4], "the account"));
    const auto found = accountIndex_.find(account);
    if (found == accountIndex_.end()) {
      throw DescriptionError("no account '" + words[4].substr(1) + "' is given before this line");
    }
    // A transaction refers to its account by index, so the accounts must keep the order in which
    // they were read.
    record.account = found->second;

    const int16_t index = ledger_.transactionCount;
    if (AppendTransaction(ledger_) != TableResult::kDone) throw DescriptionError("too many transactions");
    ledger_.transactions[index] = record;
    // The record must be in its place before it is deleted. On a tx line the first operand is
    // false and DeleteTransaction is not called.
    if (deleted && DeleteTransaction(ledger_, index) != TableResult::kDone) {
      throw DescriptionError("too many deleted transactions");
    }
  }

  Ledger& ledger_;
  std::optional<int> year_;
  bool opening_ = false;
  // Windows-1252 name to index in ledger_.accounts; both declarations and lookups convert the name
  // first, so the keys match.
  std::map<std::string, int16_t> accountIndex_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: example_ledger INPUT.txt OUTPUT.SDO\n";
    return 2;
  }
  const std::string inputPath = argv[1];
  const std::string outputPath = argv[2];

  std::ifstream input(inputPath, std::ios::binary);
  if (!input) {
    std::cerr << inputPath << ": cannot open the description\n";
    return 1;
  }

  Ledger ledger(LedgerCalendar{&DayOfYear, &MonthOf});
  ResetLedger(ledger, true);
  DescriptionReader reader(ledger);
  std::string line;
  int lineNumber = 0;
  try {
    while (std::getline(input, line)) {
      // Counted before the line is read, so an error names the line that caused it, starting from
      // 1.
      ++lineNumber;
      // The file is opened in binary, so the carriage return of a CRLF line arrives here and would
      // otherwise stick to the last word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      reader.ReadLine(line);
    }
    reader.Finish();
  } catch (const DescriptionError& error) {
    std::cerr << inputPath << ':' << lineNumber << ": " << error.what() << '\n';
    return 1;
  }

  // Only now, with all lines read, since the description may give its transactions in any order of
  // dates.
  SortTransactions(ledger, saldora::SORT_BY_DATE);
  RecomputeTotals(ledger);
  const std::vector<uint8_t> bytes = EncodeLedgerFile(ledger);

  // Opening truncates an existing file, so it waits until the description has been read and
  // encoded without an error.
  std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
  output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only now; the stream is
  // therefore tested after it.
  output.close();
  if (!output) {
    std::cerr << outputPath << ": cannot write the ledger file\n";
    // Takes away a partly written file, so that a build does not find it and take it for a
    // finished one.
    std::remove(outputPath.c_str());
    return 1;
  }
  return 0;
}
