// The reports' texts and bars are not drawn yet: the report views show the
// control panel on the background only.
#include "reports/report_painters.h"

namespace reports {

void PaintTotalsByMonth(platform::HDC) {}
void PaintTotalsByAccount(platform::HDC, bool) {}
void PaintAccountByMonth(platform::HDC, bool, int16_t) {}
void PaintMonthReport(platform::HDC, bool, int16_t) {}

}  // namespace reports
