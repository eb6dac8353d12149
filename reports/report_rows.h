// The four reports as data: each report's heading and its rows of texts and
// figures, with the shares and the bars' lengths, computed from the
// ledger's sums apart from any drawing. The main window paints these rows
// (report_painters.h); every other output of a report renders the same rows
// and sums nothing again.
//
// Every text is Windows-1252 and printed with the string table's formats,
// which the program's formatter applies the same under every locale. A
// figure too wide for its field widens the line; nothing is cut.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "platform/types.h"
#include "state/command_ids.h"

namespace reports {

// The strings of the reports in the program's string table.
inline constexpr platform::UINT kAccountByMonthHeadingString = 700;
inline constexpr platform::UINT kTotalsByMonthHeadingString = 701;
inline constexpr platform::UINT kTwoColumnHeadingString = 702;  // 223 and 225 without bars
inline constexpr platform::UINT kOneColumnHeadingString = 703;  // 223 and 225 with bars
inline constexpr platform::UINT kShareRowString = 705;          // name, amount, percentage
inline constexpr platform::UINT kExpenseShareRowString = 706;   // the same, under "Menot"
inline constexpr platform::UINT kMonthTotalsRowString = 707;    // month, income, expense, difference
inline constexpr platform::UINT kUnderlineString = 708;
inline constexpr platform::UINT kYearTotalsString = 711;
inline constexpr platform::UINT kOpeningBalanceString = 712;
inline constexpr platform::UINT kClosingBalanceString = 713;
inline constexpr platform::UINT kAccountTotalString = 714;
inline constexpr platform::UINT kMonthAverageString = 715;
inline constexpr platform::UINT kDayAverageString = 716;
inline constexpr platform::UINT kMonthIncomeString = 717;
inline constexpr platform::UINT kMonthExpenseString = 718;
inline constexpr platform::UINT kMonthBalanceString = 719;

// The texts of strings 700 to 719 as the program loads them, each in a
// buffer of 80 characters.
class ReportTexts {
 public:
  static constexpr platform::UINT kFirst = 700;
  static constexpr platform::UINT kLast = 719;
  static constexpr int kTextSize = 80;

  ReportTexts() = default;
  // From the string table of the instance's resources; a string it lacks
  // stays empty.
  static ReportTexts Load(platform::HINSTANCE instance);

  // The text of a string, "" for an id outside 700 .. 719.
  const char* operator[](platform::UINT id) const;

 private:
  std::array<std::array<char, kTextSize>, kLast - kFirst + 1> texts_{};
};

// A row's share of its kind's total and the length of its bar.
struct Share {
  double share = 0;     // the row's amount over its kind's total; 0 where that total is 0
  double fraction = 0;  // share over the report's largest share: 1 reaches the chart's right end
  bool expense = false; // the bar's colour: red for expense, green for income
};

// One line of a report below its heading.
struct ReportRow {
  int row = 0;                  // the text row; the heading is row 0
  platform::UINT format = 0;    // the string whose format printed text
  std::string label;            // the %s of the format: a month's or an account's name
  std::vector<double> amounts;  // the format's %f fields in order (a percentage among them)
  int divisor = 0;              // the %3d of an average: its months (715) or days (716)
  std::optional<Share> share;   // the rows of accounts or months of views 223, 224 and 225
  std::string text;             // the line as the format prints it
};

struct ReportHeading {
  platform::UINT format = 0;  // 700 .. 703
  std::string text;
  std::string underline;      // the underscores drawn over the heading
  bool legend = false;        // the chart's legend stands beside it
};

struct Report {
  state::ViewKind view = state::kNoView;
  bool graphics = false;        // the rows with a share carry a bar
  std::string subject;          // the shown account (224) or month (225)
  ReportHeading heading;
  std::vector<ReportRow> rows;  // in the order of their rows; an empty row has none
  double largestShare = 0;      // of the rows' shares, from 0
};

// An account's amount and its kind's total: income of an income account
// and the ledger's income, or expense of an expense account and the
// ledger's expense; of the year, or of one month (0 is January). An index
// that names no account, and any account while the ledger has none, gives
// the amounts of an income account whose sums are all 0; so does a month
// outside 0 .. 11.
struct AccountValues {
  double amount = 0;
  double kindTotal = 0;
};
AccountValues GetAccountYearValues(const saldora::Ledger& ledger, int16_t account);
AccountValues GetAccountMonthValues(const saldora::Ledger& ledger, int16_t account, int month);

// A ledger-wide line: 707 a month's row of view 222, 711 to 713 the year's
// totals and balances, 717 to 719 a month's totals in view 225; index is
// the month where the line needs one. Empty for any other id and for a
// month outside 0 .. 11.
ReportRow FormatReportLine(const saldora::Ledger& ledger, const ReportTexts& texts, platform::UINT id,
                           int index = 0);

// The heading of views 223 and 225: the one-column heading with the legend
// when the bars are on, else the two-column one.
ReportHeading AccountHeading(const ReportTexts& texts, bool graphicsOn);

Report ComputeTotalsByMonth(const saldora::Ledger& ledger, const ReportTexts& texts);
Report ComputeTotalsByAccount(const saldora::Ledger& ledger, const ReportTexts& texts, bool graphicsOn);
Report ComputeAccountByMonth(const saldora::Ledger& ledger, const ReportTexts& texts, bool graphicsOn,
                             int16_t account);
Report ComputeMonthReport(const saldora::Ledger& ledger, const ReportTexts& texts, bool graphicsOn,
                          int16_t month);

// The report of a view 222 .. 225 (index: the account of 224, the month of
// 225); an empty report for any other view.
Report ComputeReport(const saldora::Ledger& ledger, const ReportTexts& texts, state::ViewKind view,
                     bool graphicsOn, int16_t index);

}  // namespace reports
