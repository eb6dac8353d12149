// The transaction view's list: one fixed-pitch line per transaction, its
// filling, and the keys and clicks that open the entry and restore dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger.h"
#include "platform/types.h"
#include "state/date_settings.h"

namespace app {

// Makes the list lines of one ledger with format, the string table's line
// format: running number, date, description, amount, the expense sign and
// the account's name. A full ledger has a thousand transactions on a few
// hundred days, so each day's date text is made once and kept.
class TransactionLineFormatter {
 public:
  TransactionLineFormatter(const saldora::Ledger& ledger, const char* format, const state::DateSettings& dates);

  // The line of transaction index (in table order), valid until the next
  // call.
  std::string_view Line(int16_t index);

 private:
  // Room for a line whose values all fit their columns (81 characters) and
  // for wide ones: a four-digit running number, amounts of many digits. An
  // absurd amount is cut at the end of the room.
  static constexpr int kLineSize = 256;
  // Six digits, two separators and the NUL, with room to spare.
  static constexpr int kDateSize = 16;
  // Slots of the date texts, by day; a power of two above the days of a year.
  static constexpr std::size_t kDateSlots = 512;

  struct DateText {
    int32_t date = 0;
    bool made = false;
    char text[kDateSize] = {};
  };

  const char* DateOf(int32_t date);

  const saldora::Ledger& ledger_;
  const char* format_;
  state::DateSettings dates_;
  std::vector<DateText> dateTexts_;
  char line_[kLineSize] = {};
};

// The list line of transaction index (in table order) with format.
std::string FormatTransactionLine(const saldora::Ledger& ledger, int16_t index, const char* format,
                                  const state::DateSettings& dates);

// Rebuilds every line of list from the main window's ledger, with the
// redrawing off until the first page is complete.
void FillTransactionList(platform::HWND list);

// How many lines the list's client area shows, the last partial one
// counted.
int16_t CountVisibleLines(platform::HWND list);

// The subclass procedure of the transaction list: Enter opens the entry
// dialog, a right click the restore dialog while deleted transactions
// exist; every message goes on to the list box afterwards.
platform::LRESULT LISTPROC(platform::HWND list, platform::UINT message, platform::WPARAM wParam,
                           platform::LPARAM lParam);

// Command 212, the list's notifications, in the main window.
void OnTransactionListNotification(platform::HWND window, platform::WORD code);

}  // namespace app
