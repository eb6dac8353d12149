// The report painters: each draws one report view into the context that
// PaintMainWindow has prepared (fixed-pitch font, transparent text), from
// the ledger's sums.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace reports {

void PaintTotalsByMonth(platform::HDC dc);
void PaintTotalsByAccount(platform::HDC dc, bool graphicsOn);
void PaintAccountByMonth(platform::HDC dc, bool graphicsOn, int16_t account);
void PaintMonthReport(platform::HDC dc, bool graphicsOn, int16_t month);

}  // namespace reports
