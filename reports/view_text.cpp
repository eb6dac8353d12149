// The views as lines of text.
#include "reports/view_text.h"

#include <cmath>
#include <string_view>

#include "platform/charset.h"
#include "platform/format.h"
#include "platform/resource.h"
#include "platform/surface.h"
#include "reports/transaction_lines.h"
#include "reports/views.h"

namespace reports {

namespace {

// Builds a view as UTF-8 lines and prints them as plain text. ComputeViewText picks ReportText for
// the four report views and ListText for the rest; both fill a ViewText with title, heading and
// rows, trimmed and converted by Title and Line. RenderViewText then works from that ViewText
// alone, without the ledger, and only there does a bar's fraction become characters, through
// BarText.
constexpr int kYearBase = 1900;
// A title of 720, whose "%d" is the year, and a name: far within it.
constexpr int kTitleRoom = 3 * ReportTexts::kTextSize;

// The last byte is set to NUL whatever was loaded, because callers read the buffer as a C string
// through data().
void LoadText(platform::HINSTANCE instance, platform::UINT id, std::array<char, ReportTexts::kTextSize>& text) {
  platform::LoadString(instance, id, text.data(), static_cast<int>(text.size()));
  text.back() = '\0';
}

std::string TrimEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string YearTitle(const saldora::Ledger& ledger, const ViewTexts& texts) {
  const int16_t year = saldora::GetLedgerYear(ledger);
  // The ledger's year counts from 1900, so 98 prints as 1998, and 0 stands for no year.
  if (year == 0) return "";
  char title[kTitleRoom] = {};
  platform::FormatText(title, sizeof title, texts.yearTitle.data(), kYearBase + year);
  return title;
}

// 720's part and the view's part, joined by the blank that ends 720.
std::string Title(const std::string& yearPart, const char* viewTitle, const std::string& subject) {
  // Trimming waits until the parts are joined: the blank that ends 720 is needed before a view's
  // title, but has to go where nothing follows it.
  std::string title = yearPart + viewTitle;
  if (!subject.empty()) title += " " + subject;
  return platform::AnsiToUtf8(TrimEnd(title));
}

// Lines end at their last character: the fields' padding of a format at
// the end of a line shows nothing.
ViewLine Line(const std::string& ansi) { return ViewLine{platform::AnsiToUtf8(TrimEnd(ansi)), std::nullopt}; }

ViewText ListText(const saldora::Ledger& ledger, const ViewTexts& texts, const state::DateSettings& dates) {
  ViewText text;
  text.view = state::CMD_VIEW_TRANSACTIONS;
  text.title = Title(YearTitle(ledger, texts), "", "");
  text.lines.push_back(Line(texts.listHeading.data()));
  text.headingLines = 1;
  for (int16_t i = 0; i < ledger.transactionCount; ++i) {
    text.lines.push_back(Line(FormatTransactionLine(ledger, i, texts.listLine.data(), dates)));
  }
  return text;
}

const char* ReportTitle(const ViewTexts& texts, state::ViewKind view) {
  switch (view) {
    case state::CMD_VIEW_TOTALS_BY_ACCOUNT:
      return texts.totalsByAccountTitle.data();
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH:
      return texts.accountByMonthTitle.data();
    case state::CMD_VIEW_MONTHLY:
      return texts.monthlyTitle.data();
    default:
      return "";
  }
}

ViewText ReportText(const saldora::Ledger& ledger, const ViewTexts& texts, const ViewChoice& choice) {
  const Report report = ComputeReport(ledger, texts.reports, choice.view, choice.graphicsOn, choice.index);
  ViewText text;
  text.view = report.view;
  // The report's own flag is taken rather than the choice's, as the month totals are computed
  // without the graphics setting.
  text.graphics = report.graphics;
  text.legend = report.heading.legend;
  text.title = Title(YearTitle(ledger, texts), ReportTitle(texts, choice.view), report.subject);
  text.lines.push_back(Line(report.heading.text));
  text.headingLines = 1;
  if (!report.heading.underline.empty()) {
    text.lines.push_back(ViewLine{report.heading.underline, std::nullopt});
    text.headingLines = 2;
  }
  // The rows below the heading by their text rows, an empty line for a row
  // left empty.
  int next = 1;
  // The heading is row 0, so counting starts at 1, and the underline takes no row number. Rows 2,
  // 3 and 5 would come out as an empty line, two rows, an empty line and the last row. This relies
  // on the rows being in ascending order.
  for (const ReportRow& row : report.rows) {
    for (; next < row.row; ++next) text.lines.push_back(ViewLine{});
    ViewLine line = Line(row.text);
    // A row can have a share with the graphics off, so the share alone doesn't call for a bar.
    if (report.graphics) line.bar = row.share;
    text.lines.push_back(std::move(line));
    next = row.row + 1;
  }
  return text;
}

// The columns of a UTF-8 line: its characters, as the fixed-pitch screen
// shows them one to a cell.
int Columns(std::string_view text) {
  int columns = 0;
  for (const char c : text) {
    // Bytes of the form 10xxxxxx continue a character and aren't counted: "Yhteensä" is 9 bytes
    // but 8 columns. Counting bytes would pull the bars of such rows to the left.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

// This three-byte form holds only for U+0800 .. U+FFFF. U+2588, for example, gives E2 96 88.
void AppendCharacter(std::string& text, char32_t ch) {
  // The block characters lie in U+2580 .. U+259F: three bytes each.
  text += static_cast<char>(0xE0 | (ch >> 12));
  text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (ch & 0x3F));
}

}  // namespace

ViewTexts ViewTexts::Load(platform::HINSTANCE instance) {
  ViewTexts texts;
  texts.reports = ReportTexts::Load(instance);
  LoadText(instance, kListLineString, texts.listLine);
  LoadText(instance, kListHeadingString, texts.listHeading);
  LoadText(instance, kYearTitleString, texts.yearTitle);
  LoadText(instance, kTotalsByAccountTitleString, texts.totalsByAccountTitle);
  LoadText(instance, kAccountByMonthTitleString, texts.accountByMonthTitle);
  LoadText(instance, kMonthlyTitleString, texts.monthlyTitle);
  return texts;
}

ViewText ComputeViewText(const saldora::Ledger& ledger, const ViewTexts& texts, const ViewChoice& choice,
                         const state::DateSettings& dates) {
  switch (choice.view) {
    case state::CMD_VIEW_TOTALS_BY_MONTH:
    case state::CMD_VIEW_TOTALS_BY_ACCOUNT:
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH:
    case state::CMD_VIEW_MONTHLY:
      return ReportText(ledger, texts, choice);
    default:
      return ListText(ledger, texts, dates);
  }
}

std::string BarText(double fraction, int cells) {
  if (cells <= 0) return "";
  // Also false for a fraction that is not a number.
  if (!(fraction > 0)) return "";
  const double whole = static_cast<double>(cells) * 8;
  // Fractions from 1 up are settled before the conversion to int, which a huge value would
  // overflow. With 30 cells there are 240 eighths: 0.33 gives 79.2, rounded to 79, drawn as 9 full
  // blocks and one of 7 eighths; 0.002 gives 0.48, which rounds to no bar.
  const int eighths = fraction >= 1 ? static_cast<int>(whole) : static_cast<int>(std::floor(fraction * whole + 0.5));
  std::string bar;
  for (int i = 0; i < eighths / 8; ++i) AppendCharacter(bar, platform::kFullBlockCharacter);
  if (eighths % 8 != 0) AppendCharacter(bar, platform::LeftBlock(eighths % 8));
  return bar;
}

std::string RenderViewText(const ViewText& text, bool bars, const TextLayout& layout) {
  std::string out = text.title + "\n\n";
  for (const ViewLine& line : text.lines) {
    out += line.text;
    const std::string bar = bars && line.bar ? BarText(line.bar->fraction, layout.barCells) : std::string();
    // A bar that comes out empty adds no padding either, so the line still ends at its text.
    if (!bar.empty()) {
      const int columns = Columns(line.text);
      // With barColumn 48, a row of 40 columns gets 8 blanks; one of 48 or more gets a single
      // blank, so text and bar never touch.
      out.append(static_cast<std::size_t>(columns < layout.barColumn ? layout.barColumn - columns : 1), ' ');
      out += bar;
    }
    out += '\n';
  }
  return out;
}

}  // namespace reports
