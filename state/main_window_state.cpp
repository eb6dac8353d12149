// The main window's state and the ledger it owns.
#include "state/main_window_state.h"

#include <cassert>
#include <memory>

#include "platform/window.h"
#include "state/busy_cursor.h"
#include "supportlib/sdrlib11.h"

namespace state {

MainWindowState mainWindow;

namespace {

// Both results count from 0: 1 January gives day 0 and month 0.
int16_t DayOfYear(saldora::LongDate date) { return UGETYDAY(date); }
int16_t Month(saldora::LongDate date) { return UGETMONTH(date); }

}  // namespace

// Sorting and recomputing show the busy cursor while the main window shows.
ProgramLedger::ProgramLedger()
    : ledger(saldora::LedgerCalendar{DayOfYear, Month}, [cursor = std::make_shared<BusyCursor>()](bool busy) {
        // Only a request to show is dropped without a visible window. A request to hide passes
        // through, so a busy cursor already shown is removed even if the window was hidden
        // meanwhile.
        if (busy && !(mainWindow.handle && platform::IsWindowVisible(mainWindow.handle))) return;
        cursor->Show(busy);
      }) {}

// Assigning a fresh state also destroys the ledger held in data, so references from TheLedger or
// TheLedgerFile must not be used afterwards.
void ResetMainWindowState() { mainWindow = MainWindowState{}; }

void MarkLedgerDirty() {
  mainWindow.ledgerDirty = true;
  ++mainWindow.ledgerChanges;
}

saldora::Ledger& TheLedger() {
  assert(mainWindow.data != nullptr);
  return mainWindow.data->ledger;
}

LedgerFileState& TheLedgerFile() {
  assert(mainWindow.data != nullptr);
  return mainWindow.data->file;
}

int16_t SendMessageOrZero(platform::HWND window, platform::UINT message) {
  const platform::LRESULT answer = platform::SendMessage(window, message, 0, 0);
  return answer == -1 ? 0 : static_cast<int16_t>(answer);
}

}  // namespace state
