// A view as CSV for a spreadsheet (RFC 4180): one header row, then one
// record per line of the view that holds figures, in the view's order.
// UTF-8, CRLF line ends as the RFC has them, "." as the decimal point and
// two decimals. The figures are those of the view's rows (report_rows.h)
// and of the transactions; nothing is summed again.
//
// The records of each view:
//   221  no, pvm (YYYY-MM-DD), Tapahtuma, Summa, Tili; the amount signed:
//        income positive, expense negative
//   222  Kuukausi, Tulot, Menot, Erotus; the twelve months, then the year's
//        totals and the opening and closing balances, whose one figure
//        stands in the first column of figures as on the screen
//   223  Tili, Laji ("Tulot" or "Menot"), mk, %
//   224  Kuukausi, mk, %, Jakaja; the months, then the total and the two
//        averages with the months or days they divide by
//   225  as 223, then the month's totals and balance under mk
// A total's label is its text before the colon ("Yhteensä", "Keskim/kk").
// A text that a spreadsheet would take for a formula (one beginning with
// "=", "+", "-", "@", a tab or a carriage return) is written after a "'".
#pragma once

#include <string>
#include <string_view>

#include "ledger/ledger.h"
#include "reports/view_text.h"

namespace reports {

std::string RenderViewCsv(const saldora::Ledger& ledger, const ViewTexts& texts, const ViewChoice& choice);

// One field of a record as RFC 4180 writes it: quoted where it holds a
// comma, a quote or a line end, its quotes doubled.
std::string CsvField(std::string_view text);

}  // namespace reports
