// The views as CSV.
#include "reports/view_csv.h"

#include <vector>

#include "platform/charset.h"
#include "platform/format.h"
#include "reports/transaction_lines.h"

namespace reports {

namespace {

// Turns a view into one CSV string. RenderViewCsv sends the four report views to ReportCsv, which
// lays out the rows of ComputeReport, and any other view to ListCsv, which reads the ledger's
// transactions directly. Both build their records with AppendRecord, which joins fields as they
// stand, so a text from the ledger or the string table has to go through TextField first.
constexpr const char* kLineEnd = "\r\n";

// Room for any double in "%.2f": 309 digits, the sign, the point, two decimals.
constexpr int kNumberRoom = 320;

// The result skips TextField: it holds no comma to quote, and a negative amount must keep its
// leading "-" to be read as a number.
std::string Number(double value) {
  char text[kNumberRoom] = {};
  platform::FormatText(text, sizeof text, "%.2f", value);
  return text;
}

// A text field from the program's character set, kept from a spreadsheet's
// formulas.
std::string TextField(std::string_view ansi) {
  std::string text = platform::AnsiToUtf8(ansi);
  // This test has to come before the quoting, which could put a quote in front of the character
  // looked at. So =A1,2 becomes "'=A1,2" with the "'" inside the quotes.
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                        text[0] == '\t' || text[0] == '\r')) {
    text.insert(0, 1, '\'');
  }
  return CsvField(text);
}

void AppendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += fields[i];
  }
  out += kLineEnd;
}

std::string ListCsv(const saldora::Ledger& ledger) {
  std::string out;
  AppendRecord(out, {"no", "pvm", "Tapahtuma", "Summa", "Tili"});
  for (int16_t i = 0; i < ledger.transactionCount; ++i) {
    const saldora::TransactionRecord& record = ledger.transactions[static_cast<std::size_t>(i)];
    const bool expense = saldora::GetAccountKind(ledger, record.account) != saldora::kIncomeAccount;
    AppendRecord(out, {std::to_string(i + 1), IsoDate(record.date), TextField(saldora::GetDescription(record)),
                       Number(expense ? -record.amount : record.amount),
                       TextField(saldora::GetAccountName(ledger, record.account))});
  }
  return out;
}

// A total's label: its format's text before the colon, without the blanks
// that line the colons up.
std::string TotalLabel(const ReportTexts& texts, platform::UINT format) {
  std::string_view text = texts[format];
  // Without a colon find gives npos, and substr then keeps the whole text.
  text = text.substr(0, text.find(':'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return TextField(text);
}

// The number of names returned is also the width to which ReportCsv brings the view's records.
std::vector<std::string> Header(state::ViewKind view) {
  switch (view) {
    case state::CMD_VIEW_TOTALS_BY_MONTH:
      return {"Kuukausi", "Tulot", "Menot", "Erotus"};
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH:
      return {"Kuukausi", "mk", "%", "Jakaja"};
    default:
      return {"Tili", "Laji", "mk", "%"};
  }
}

std::string ReportCsv(const saldora::Ledger& ledger, const ViewTexts& texts, const ViewChoice& choice) {
  const Report report = ComputeReport(ledger, texts.reports, choice.view, choice.graphicsOn, choice.index);
  const std::vector<std::string> header = Header(report.view);
  const bool kinds = report.view == state::CMD_VIEW_TOTALS_BY_ACCOUNT || report.view == state::CMD_VIEW_MONTHLY;
  std::string out;
  AppendRecord(out, header);
  for (const ReportRow& row : report.rows) {
    std::vector<std::string> fields;
    // An account with an empty name still has a share, so its row isn't mistaken for a total.
    const bool named = !row.label.empty() || row.share.has_value();
    fields.push_back(named ? TextField(row.label) : TotalLabel(texts.reports, row.format));
    // A total has no kind but keeps the empty field, so that its amount stays under mk.
    if (kinds) fields.push_back(row.share ? (row.share->expense ? "Menot" : "Tulot") : "");
    for (const double amount : row.amounts) fields.push_back(Number(amount));
    // Pad first, then set the last field: an average with one amount over 12 months becomes label,
    // amount, empty, 12. Without the padding the divisor would overwrite the amount.
    fields.resize(header.size());
    if (row.divisor != 0) fields.back() = std::to_string(row.divisor);
    AppendRecord(out, fields);
  }
  return out;
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string RenderViewCsv(const saldora::Ledger& ledger, const ViewTexts& texts, const ViewChoice& choice) {
  switch (choice.view) {
    case state::CMD_VIEW_TOTALS_BY_MONTH:
    case state::CMD_VIEW_TOTALS_BY_ACCOUNT:
    case state::CMD_VIEW_ACCOUNTS_BY_MONTH:
    case state::CMD_VIEW_MONTHLY:
      return ReportCsv(ledger, texts, choice);
    default:
      return ListCsv(ledger);
  }
}

}  // namespace reports
