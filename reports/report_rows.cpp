// The reports computed as rows from the ledger's sums.
#include "reports/report_rows.h"

#include <cstring>

#include "platform/format.h"
#include "platform/resource.h"
#include "reports/views.h"

namespace reports {

namespace {

// The underline's length over each heading: the whole string over the
// account headings, less over the narrower ones.
constexpr std::size_t kTotalsByMonthUnderline = 58;
constexpr std::size_t kAccountByMonthUnderline = 40;

// Room for a line whose figures fit their fields; a line needs more only
// for amounts of ten digits and more before the point, and then it grows.
constexpr int kLineRoom = 128;
// Where a line stops growing: no format of the string table asks for so
// much, but a width written into one could.
constexpr int kLineLimit = 1 << 16;

// Guards every use of a month as an index into the sums and MonthNames; months count from 0.
bool ValidMonth(int month) { return month >= 0 && month < saldora::kMonths; }

// Starts with 128 characters and doubles the buffer until the text leaves at least one spare place
// besides the end mark. A text of exactly 127 characters is therefore formatted once more in 256,
// as it can't be told from a cut one. At 65536 the loop gives up and returns what fitted.
template <class... Arguments>
std::string Format(const char* format, const Arguments&... arguments) {
  std::string line(kLineRoom, '\0');
  while (true) {
    const int length = platform::FormatText(line.data(), static_cast<int>(line.size()), format, arguments...);
    // A text that filled the buffer may have been cut.
    if (length < static_cast<int>(line.size()) - 1 || static_cast<int>(line.size()) >= kLineLimit) {
      // Drops the unused rest of the buffer, so that the size of the string is the length of the
      // text.
      line.resize(static_cast<std::size_t>(length));
      return line;
    }
    line.resize(line.size() * 2);
  }
}

// The account's record where the index names one of the table's accounts.
const saldora::AccountRecord* ShownAccount(const saldora::Ledger& ledger, int16_t account) {
  // The count is checked here first, so an index past the accounts in use gives null whatever the
  // ledger's table holds there.
  if (account < 0 || account >= ledger.accountCount) return nullptr;
  return saldora::FindAccount(ledger, account);
}

// No record counts as income. Callers rely on this: where the answer is true the record can be
// read without a test for null, and only the income branch has to check.
bool IsExpense(const saldora::AccountRecord* account) {
  return account != nullptr && account->kind != saldora::kIncomeAccount;
}

std::string AccountName(const saldora::Ledger& ledger, int16_t account) {
  return std::string(saldora::GetAccountName(ledger, account));
}

// Leaves the text empty; the caller formats it, as the arguments differ from line to line.
ReportRow SimpleRow(int row, platform::UINT format, std::vector<double> amounts) {
  ReportRow line;
  line.row = row;
  line.format = format;
  line.amounts = std::move(amounts);
  return line;
}

// The share of each row's amount in its kind's total, and each bar's
// length against the largest share. Where no share is positive (negative
// sums as a file may hold them) every bar has the length 0.
struct ShareRow {
  std::string label;
  AccountValues values;
  bool expense = false;
};

// Goes over the rows twice, because a bar's length depends on the largest share, known only after
// all are figured. Amounts of 300 and 100 in a total of 400 give the shares 0.75 and 0.25, printed
// as 75 and 25 percent, and bars of 1 and one third of the full length. Income and expense rows
// are measured against the same largest share.
void AddShareRows(Report& report, const ReportTexts& texts, const std::vector<ShareRow>& rows,
                  bool twoColumns) {
  std::vector<double> shares;
  shares.reserve(rows.size());
  for (const ShareRow& row : rows) {
    // A kind without any sum gives the share 0 instead of a division by zero.
    const double share = row.values.kindTotal == 0 ? 0.0 : row.values.amount / row.values.kindTotal;
    if (share > report.largestShare) report.largestShare = share;
    shares.push_back(share);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double share = shares[i];
    // The separate expense format is for the two-column layout only; with one column both kinds
    // share a format.
    const platform::UINT format =
        twoColumns && rows[i].expense ? kExpenseShareRowString : kShareRowString;
    // Row 0 belongs to the heading, so the first of the rows goes to row 1.
    ReportRow line = SimpleRow(static_cast<int>(i) + 1, format, {rows[i].values.amount, share * 100});
    line.label = rows[i].label;
    line.text = Format(texts[format], line.label, rows[i].values.amount, share * 100);
    // A negative share beside a positive one keeps its sign here, and DrawShareBar draws nothing
    // for it.
    const double fraction = share == 0 || report.largestShare <= 0 ? 0.0 : share / report.largestShare;
    line.share = Share{share, fraction, rows[i].expense};
    report.rows.push_back(std::move(line));
  }
}

ReportHeading Heading(const ReportTexts& texts, platform::UINT format, std::size_t underline) {
  ReportHeading heading;
  heading.format = format;
  heading.text = texts[format];
  // The length is an upper limit: an underline string shorter than it is taken whole.
  heading.underline = std::string(texts[kUnderlineString]).substr(0, underline);
  return heading;
}

// Views 223 and 225: a row for every account in table order, whatever its
// kind and amount.
Report AccountsReport(const saldora::Ledger& ledger, const ReportTexts& texts, bool graphicsOn,
                      const std::optional<int>& month) {
  Report report;
  report.graphics = graphicsOn;
  report.heading = AccountHeading(texts, graphicsOn);
  std::vector<ShareRow> rows;
  for (int16_t i = 0; i < ledger.accountCount; ++i) {
    // A month that is given but out of range still takes the month's branch, where
    // GetAccountMonthValues answers with empty values; it does not fall back to the year.
    const AccountValues values = month ? GetAccountMonthValues(ledger, i, *month) : GetAccountYearValues(ledger, i);
    rows.push_back(ShareRow{AccountName(ledger, i), values, IsExpense(ShownAccount(ledger, i))});
  }
  // Two columns exactly when the graphics are off. AccountHeading chooses its heading by the same
  // switch, and the two must change together or the figures no longer stand under their headings.
  AddShareRows(report, texts, rows, !graphicsOn);
  return report;
}

}  // namespace

ReportTexts ReportTexts::Load(platform::HINSTANCE instance) {
  ReportTexts texts;
  for (platform::UINT id = kFirst; id <= kLast; ++id) {
    // Each text is kept at its id less kFirst, the same shift that operator[] makes. The last byte
    // is set to zero so that a text filling its place still ends.
    std::array<char, kTextSize>& text = texts.texts_[id - kFirst];
    platform::LoadString(instance, id, text.data(), kTextSize);
    text[kTextSize - 1] = '\0';
  }
  return texts;
}

// An id out of range gives an empty text and not null, so callers can measure or copy the result
// without a test. The pointer leads into this object and is good only as long as it lives.
const char* ReportTexts::operator[](platform::UINT id) const {
  if (id < kFirst || id > kLast) return "";
  return texts_[id - kFirst].data();
}

// Pairs the account's sum with the total of its own kind, so that a share is always of all income
// or of all expense. An index that names no account gives 0 against the total income.
AccountValues GetAccountYearValues(const saldora::Ledger& ledger, int16_t account) {
  const saldora::AccountRecord* record = ShownAccount(ledger, account);
  if (IsExpense(record)) return AccountValues{record->totalExpense, ledger.totals.totalExpense};
  return AccountValues{record != nullptr ? record->totalIncome : 0.0, ledger.totals.totalIncome};
}

// The month is checked before anything else, since it indexes the arrays of both the account and
// the totals.
AccountValues GetAccountMonthValues(const saldora::Ledger& ledger, int16_t account, int month) {
  if (!ValidMonth(month)) return AccountValues{};
  const saldora::AccountRecord* record = ShownAccount(ledger, account);
  if (IsExpense(record)) return AccountValues{record->monthExpense[month], ledger.totals.monthExpense[month]};
  return AccountValues{record != nullptr ? record->monthIncome[month] : 0.0, ledger.totals.monthIncome[month]};
}

// Fills everything but the row, which the caller sets, as the same line may stand in different
// places. An unknown id or a month out of range gives an empty row, which ComputeMonthReport knows
// by its format of 0. The index matters only to the lines of a month.
ReportRow FormatReportLine(const saldora::Ledger& ledger, const ReportTexts& texts, platform::UINT id,
                           int index) {
  const saldora::LedgerTotals& totals = ledger.totals;
  // Relies on the ids from kMonthIncomeString to kMonthBalanceString lying together. A new line
  // that reads the index must be covered by this test, or its month would go unchecked into the
  // arrays.
  const bool monthLine = id == kMonthTotalsRowString || (id >= kMonthIncomeString && id <= kMonthBalanceString);
  if (monthLine && !ValidMonth(index)) return ReportRow{};
  ReportRow line;
  line.format = id;
  switch (id) {
    case kMonthTotalsRowString: {
      const double income = totals.monthIncome[index];
      const double expense = totals.monthExpense[index];
      line.label = MonthNames[index];
      line.amounts = {income, expense, income - expense};
      line.text = Format(texts[id], line.label, income, expense, income - expense);
      return line;
    }
    case kYearTotalsString:
      line.amounts = {totals.totalIncome, totals.totalExpense, totals.totalIncome - totals.totalExpense};
      break;
    case kOpeningBalanceString:
      line.amounts = {totals.openingBalance};
      break;
    case kClosingBalanceString:
      // Added and subtracted in this order, so the cents come out as the
      // balance was always figured.
      line.amounts = {(totals.openingBalance + totals.totalIncome) - totals.totalExpense};
      break;
    case kMonthIncomeString:
      line.amounts = {totals.monthIncome[index]};
      break;
    case kMonthExpenseString:
      line.amounts = {totals.monthExpense[index]};
      break;
    case kMonthBalanceString:
      line.amounts = {totals.monthIncome[index] - totals.monthExpense[index]};
      break;
    default:
      return ReportRow{};
  }
  // Only the year's totals come here with three amounts; the month's line, which also has a label,
  // has returned already.
  if (line.amounts.size() == 3) {
    line.text = Format(texts[id], line.amounts[0], line.amounts[1], line.amounts[2]);
  } else {
    line.text = Format(texts[id], line.amounts[0]);
  }
  return line;
}

// Passes the underline's full length, so nothing is cut from it. The legend explains the colours
// of the bars and so follows their switch.
ReportHeading AccountHeading(const ReportTexts& texts, bool graphicsOn) {
  ReportHeading heading = Heading(texts, graphicsOn ? kOneColumnHeadingString : kTwoColumnHeadingString,
                                  std::strlen(texts[kUnderlineString]));
  heading.legend = graphicsOn;
  return heading;
}

Report ComputeTotalsByMonth(const saldora::Ledger& ledger, const ReportTexts& texts) {
  Report report;
  report.view = state::CMD_VIEW_TOTALS_BY_MONTH;
  report.heading = Heading(texts, kTotalsByMonthHeadingString, kTotalsByMonthUnderline);
  for (int month = 0; month < saldora::kMonths; ++month) {
    // The line comes back without a place; month 0 goes to row 1, under the heading.
    ReportRow line = FormatReportLine(ledger, texts, kMonthTotalsRowString, month);
    line.row = month + 1;
    report.rows.push_back(std::move(line));
  }
  // Row 13 stays empty.
  const platform::UINT summary[] = {kYearTotalsString, kOpeningBalanceString, kClosingBalanceString};
  for (int i = 0; i < 3; ++i) {
    ReportRow line = FormatReportLine(ledger, texts, summary[i]);
    line.row = 14 + i;
    report.rows.push_back(std::move(line));
  }
  return report;
}

Report ComputeTotalsByAccount(const saldora::Ledger& ledger, const ReportTexts& texts, bool graphicsOn) {
  Report report = AccountsReport(ledger, texts, graphicsOn, std::nullopt);
  report.view = state::CMD_VIEW_TOTALS_BY_ACCOUNT;
  return report;
}

// Here the shares are of the account's own year and not of its kind: a month of 100 in a year of
// 400 shows 25 percent. Without a record the report keeps all its rows, with zero amounts and no
// subject.
Report ComputeAccountByMonth(const saldora::Ledger& ledger, const ReportTexts& texts, bool graphicsOn,
                             int16_t account) {
  Report report;
  report.view = state::CMD_VIEW_ACCOUNTS_BY_MONTH;
  report.graphics = graphicsOn;
  const saldora::AccountRecord* record = ShownAccount(ledger, account);
  if (record != nullptr) report.subject = AccountName(ledger, account);
  const bool expense = IsExpense(record);
  report.heading = Heading(texts, kAccountByMonthHeadingString, kAccountByMonthUnderline);

  double total = 0;
  if (record != nullptr) total = expense ? record->totalExpense : record->totalIncome;
  std::vector<ShareRow> rows;
  for (int month = 0; month < saldora::kMonths; ++month) {
    double value = 0;
    if (record != nullptr) value = expense ? record->monthExpense[month] : record->monthIncome[month];
    // The account's total takes the place of the kind's total, which makes AddShareRows figure
    // each month's part of the year.
    rows.push_back(ShareRow{MonthNames[month], AccountValues{value, total}, expense});
  }
  AddShareRows(report, texts, rows, false);

  // Row 13 stays empty. The averages divide by the months and days that
  // the ledger's dates reach; both are at least 1.
  ReportRow sum = SimpleRow(14, kAccountTotalString, {total});
  sum.text = Format(texts[kAccountTotalString], total);
  report.rows.push_back(std::move(sum));
  const struct {
    platform::UINT format;
    int16_t divisor;
  } averages[] = {{kMonthAverageString, ledger.monthsInUse}, {kDayAverageString, ledger.lastDayOfYear}};
  int row = 15;
  for (const auto& average : averages) {
    // A total of 1200 over 3 months in use gives 400, and over 60 days 20. The test keeps a
    // divisor of 0 from giving inf or nan.
    const double value = average.divisor > 0 ? total / average.divisor : 0.0;
    ReportRow line = SimpleRow(row++, average.format, {value});
    line.divisor = average.divisor;
    line.text = Format(texts[average.format], value, static_cast<int>(average.divisor));
    report.rows.push_back(std::move(line));
  }
  return report;
}

// With a month out of range the accounts are still listed, but with empty values, and the subject
// and the three closing lines are missing.
Report ComputeMonthReport(const saldora::Ledger& ledger, const ReportTexts& texts, bool graphicsOn,
                          int16_t month) {
  Report report = AccountsReport(ledger, texts, graphicsOn, month);
  report.view = state::CMD_VIEW_MONTHLY;
  if (ValidMonth(month)) report.subject = MonthNames[month];
  // Row accountCount + 1 stays empty.
  int row = ledger.accountCount + 2;
  for (platform::UINT id : {kMonthIncomeString, kMonthExpenseString, kMonthBalanceString}) {
    ReportRow line = FormatReportLine(ledger, texts, id, month);
    // Skips a refused line before the row is advanced, so that it leaves no gap.
    if (line.format == 0) continue;
    line.row = row++;
    report.rows.push_back(std::move(line));
  }
  return report;
}

// The index means an account in one view and a month in another, and the two views of totals
// ignore it. The view by month also ignores the graphics switch. Any other view gives an empty
// report.
Report ComputeReport(const saldora::Ledger& ledger, const ReportTexts& texts, state::ViewKind view,
                     bool graphicsOn, int16_t index) {
  switch (view) {
    case state::CMD_VIEW_TOTALS_BY_MONTH:
      return ComputeTotalsByMonth(ledger, texts);
    case state::CMD_VIEW_TOTALS_BY_ACCOUNT:
      return ComputeTotalsByAccount(ledger, texts, graphicsOn);
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH:
      return ComputeAccountByMonth(ledger, texts, graphicsOn, index);
    case state::CMD_VIEW_MONTHLY:
      return ComputeMonthReport(ledger, texts, graphicsOn, index);
    default:
      return Report{};
  }
}

}  // namespace reports
