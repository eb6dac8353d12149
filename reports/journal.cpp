// The ledger as a plain-text accounting journal.
#include "reports/journal.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/format.h"
#include "reports/transaction_lines.h"

namespace reports {

namespace {

// Room for any double in "%.2f".
constexpr int kNumberRoom = 320;
// The column where the amounts end: the accounts' names of 30 characters
// and more fit before them, and a longer one still leaves two blanks.
constexpr std::size_t kAmountEnd = 56;
constexpr const char* kIndent = "    ";

// The longest finite double prints as 309 digits, a sign and ".00", 313 characters in all, so with
// its end mark it fits the 320 of the buffer.
std::string Number(double value) {
  char text[kNumberRoom] = {};
  platform::FormatText(text, sizeof text, "%.2f", value);
  return text;
}

// Line ends count as blanks too: a line break left in a name or a description would split its
// journal line in two.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks of every kind become single blanks, none at the ends.
std::string SingleBlanks(std::string_view text) {
  std::string out;
  // A blank is added only after a character that is not one, so leading blanks vanish and a run
  // shrinks to one; the single blank that may be left at the end goes after the loop. "  A \t B "
  // becomes "A B".
  for (const char c : text) {
    if (IsBlank(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Works on the Windows-1252 bytes; JournalAccountName converts the result to UTF-8. The test for
// an empty name comes after the blanks are squeezed, so a name of blanks alone also becomes "Tili
// 3" for index 2.
std::string BareName(const saldora::Ledger& ledger, int16_t account) {
  std::string name = SingleBlanks(saldora::GetAccountName(ledger, account));
  std::replace(name.begin(), name.end(), ':', '-');
  if (name.empty()) name = "Tili " + std::to_string(account + 1);
  return name;
}

// Every kind other than income counts as expense. The prefix in JournalAccountName and the sign in
// RenderJournal both rest on this test, so they cannot disagree.
bool IsExpense(const saldora::Ledger& ledger, int16_t account) {
  return saldora::GetAccountKind(ledger, account) != saldora::kIncomeAccount;
}

void AppendPosting(std::string& out, const std::string& account, double amount) {
  const std::string number = Number(amount);
  out += kIndent;
  out += account;
  // "Tulot:Palkka" with "-2000.00" uses 4 + 12 + 8 = 24 characters, so 32 blanks bring the
  // amount's end to column 56. At least two blanks always stand between them, as a single one
  // would make the amount part of the name.
  const std::size_t used = std::string_view(kIndent).size() + account.size() + number.size();
  out.append(used + 2 <= kAmountEnd ? kAmountEnd - used : 2, ' ');
  out += number;
  out += '\n';
}

// A figure that is no number (a damaged file can hold one) would make the
// whole journal unreadable to the tools; its entry stands as a comment, so
// that nothing is dropped unsaid.
void AppendUnreadable(std::string& out, const std::string& date, const std::string& what, double amount) {
  out += "; " + date + " " + what + ": " + Number(amount) + " ei ole luku, ei kirjattu\n\n";
}

// Expects a description already squeezed by SingleBlanks and in UTF-8. The same amount is posted
// twice with opposite signs, so each entry sums to zero, as the tools demand.
void AppendEntry(std::string& out, const std::string& date, std::string description, const std::string& account,
                 double amount) {
  if (!std::isfinite(amount)) {
    AppendUnreadable(out, date, account + " " + description, amount);
    return;
  }
  out += date;
  if (!description.empty()) {
    if (description[0] == '*' || description[0] == '!' || description[0] == '(') description.insert(0, "() ");
    out += ' ';
    out += description;
  }
  out += '\n';
  AppendPosting(out, account, amount);
  AppendPosting(out, kBalancingAccount, -amount);
  out += '\n';
}

}  // namespace

// Names are compared after cleaning, so "A:B" and "A-B" clash as well. Both accounts of a clash
// get their number, whichever is asked for; the same name under the other kind is no clash, since
// the prefix tells them apart.
std::string JournalAccountName(const saldora::Ledger& ledger, int16_t account) {
  const bool expense = IsExpense(ledger, account);
  const std::string name = BareName(ledger, account);
  for (int16_t other = 0; other < ledger.accountCount; ++other) {
    if (other != account && IsExpense(ledger, other) == expense && BareName(ledger, other) == name) {
      return std::string(expense ? "Menot:" : "Tulot:") + platform::AnsiToUtf8(name) + " (tili " +
             std::to_string(account + 1) + ")";
    }
  }
  return std::string(expense ? "Menot:" : "Tulot:") + platform::AnsiToUtf8(name);
}

std::string RenderJournal(const saldora::Ledger& ledger) {
  std::vector<std::string> names;
  // A negative count is raised to 0 first; cast to size_t as it stands it would ask for an
  // enormous vector.
  names.reserve(static_cast<std::size_t>(std::max<int16_t>(ledger.accountCount, 0)));
  for (int16_t i = 0; i < ledger.accountCount; ++i) names.push_back(JournalAccountName(ledger, i));

  std::vector<int16_t> order(static_cast<std::size_t>(std::max<int16_t>(ledger.transactionCount, 0)));
  std::iota(order.begin(), order.end(), int16_t{0});
  std::stable_sort(order.begin(), order.end(), [&ledger](int16_t a, int16_t b) {
    return ledger.transactions[static_cast<std::size_t>(a)].date < ledger.transactions[static_cast<std::size_t>(b)].date;
  });

  std::string out;
  const int16_t year = saldora::GetLedgerYear(ledger);
  // A nan differs from 0, so it passes this test and ends in the comment line below. Without a
  // year there is no date for the entry, and it is left out.
  if (ledger.totals.openingBalance != 0 && year != 0) {
    const std::string date = std::to_string(1900 + year) + "-01-01";
    if (std::isfinite(ledger.totals.openingBalance)) {
      out += date + " " + kOpeningAccount + "\n";
      AppendPosting(out, kBalancingAccount, ledger.totals.openingBalance);
      AppendPosting(out, kOpeningAccount, -ledger.totals.openingBalance);
      out += '\n';
    } else {
      AppendUnreadable(out, date, kOpeningAccount, ledger.totals.openingBalance);
    }
  }
  // With 500 at the start, 2000 of income and 300 of expense, Vastatili gets 500 + 2000 - 300 =
  // 2200.
  for (const int16_t i : order) {
    const saldora::TransactionRecord& record = ledger.transactions[static_cast<std::size_t>(i)];
    // The list of names has one element for each account in the table, so an account number
    // outside it must not be used as an index there.
    const bool known = record.account >= 0 && record.account < ledger.accountCount;
    const std::string account = known ? names[static_cast<std::size_t>(record.account)]
                                      : JournalAccountName(ledger, record.account);
    const double amount = IsExpense(ledger, record.account) ? record.amount : -record.amount;
    AppendEntry(out, IsoDate(record.date), platform::AnsiToUtf8(SingleBlanks(saldora::GetDescription(record))),
                account, amount);
  }
  return out;
}

}  // namespace reports
