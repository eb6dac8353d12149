// A view of the main window as lines of text, for every output that is not
// the screen: the text file, the printed page, the command line. Each
// output takes the same ViewText, so the title, the figures and the bars'
// lengths are the screen's; the rows come from report_rows.h and the
// transaction list's lines from transaction_lines.h, and nothing here sums
// anything again.
//
// Every text of a ViewText is UTF-8 (the program's Windows-1252 texts
// converted), without line ends and without blanks at their ends. A figure too wide for its field widens its
// line, as on the screen; nothing is cut.
//
// The shape of a view as text:
//
//   title                      720 with the four-digit year, and the view's
//                              title (see ComputeViewText)
//   (empty line)
//   heading                    the view's heading row (710 for the list,
//                              700 .. 703 for the reports)
//   underline                  the underscores that the screen draws over
//                              the heading (not for the list)
//   rows                       the view's rows in order; a row the screen
//                              leaves empty is an empty line
//
// A renderer that breaks the lines into pages repeats lines
// [0, headingLines) of ViewText::lines at the top of each page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "platform/types.h"
#include "reports/report_rows.h"
#include "state/command_ids.h"
#include "state/date_settings.h"

namespace reports {

// The strings that a view's text needs beyond the reports' own: the list's
// line format and heading, and the titles.
inline constexpr platform::UINT kListLineString = 709;
inline constexpr platform::UINT kListHeadingString = 710;
inline constexpr platform::UINT kYearTitleString = 720;           // "Vuosiraportti vuodelta %d: "
inline constexpr platform::UINT kTotalsByAccountTitleString = 721;
inline constexpr platform::UINT kAccountByMonthTitleString = 722;
inline constexpr platform::UINT kMonthlyTitleString = 723;

// The string-table texts of every view, each loaded into a buffer of 80
// characters as the program loads them (Windows-1252).
struct ViewTexts {
  ReportTexts reports;
  std::array<char, ReportTexts::kTextSize> listLine{};
  std::array<char, ReportTexts::kTextSize> listHeading{};
  std::array<char, ReportTexts::kTextSize> yearTitle{};
  std::array<char, ReportTexts::kTextSize> totalsByAccountTitle{};
  std::array<char, ReportTexts::kTextSize> accountByMonthTitle{};
  std::array<char, ReportTexts::kTextSize> monthlyTitle{};

  // From the string table of the instance's resources; a string it lacks
  // stays empty.
  static ViewTexts Load(platform::HINSTANCE instance);
};

// Which view, as the main window holds it: the view (221 .. 225), the
// graphics setting, and the report list's row (the account of 224, the
// month 0 .. 11 of 225; ignored by the other views).
struct ViewChoice {
  state::ViewKind view = state::CMD_VIEW_TRANSACTIONS;
  bool graphicsOn = false;
  int16_t index = 0;
};

// One line of a view.
struct ViewLine {
  std::string text;          // UTF-8; "" for an empty line
  std::optional<Share> bar;  // the row's bar where the view carries bars (graphics on, 223 .. 225);
                             // bar->fraction is its length, 1 the chart's full length,
                             // bar->expense its colour (red), else green
};

struct ViewText {
  state::ViewKind view = state::kNoView;
  bool graphics = false;     // rows carry bars
  bool legend = false;       // the colour legend belongs beside the heading (223 and 225 with bars)
  std::string title;         // the title line
  std::vector<ViewLine> lines;  // the heading, its underline, the rows; no title and no empty line
  int headingLines = 0;      // how many of lines are the heading and its underline
};

// The view's text for the ledger. The title is 720 with the ledger's year
// in four digits followed by 721 (223), 722 and a blank and the account's
// name (224; no name while the ledger has no accounts), 723 and a blank and
// the month's name (225); for the list (221) and the month totals (222)
// the title is 720 alone, without its closing blank, and the view's own
// heading stands below it. A ledger without a year has no 720 part. Any
// view other than 222 .. 225 is taken as the list. The list's dates follow
// dates.
ViewText ComputeViewText(const saldora::Ledger& ledger, const ViewTexts& texts, const ViewChoice& choice,
                         const state::DateSettings& dates);

// Where a text file puts the bars: in the column where the screen starts
// them (68 characters from the window's left, 48 from the report's), or one
// blank after a wider row; a full bar is barCells characters long.
struct TextLayout {
  int barColumn = 48;
  int barCells = 30;
};

// A bar of fraction (0 .. 1) of cells characters in block characters to an
// eighth of a character (█ and ▏ .. ▉), rounded to the nearest eighth; ""
// for a fraction that comes out at no eighth (0, negative, not a number).
// A fraction above 1 draws the full length.
std::string BarText(double fraction, int cells);

// The whole text of a view as a text file holds it: the title, an empty
// line and the view's lines, each ending in "\n"; with bars, each row with
// a bar carries it after its text as layout places it.
std::string RenderViewText(const ViewText& text, bool bars, const TextLayout& layout = {});

}  // namespace reports
