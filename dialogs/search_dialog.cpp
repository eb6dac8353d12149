// The search dialog, its runner and the search steps.
#include "dialogs/search_dialog.h"

#include <cstring>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialog_runners.h"
#include "dialogs/modal_dialog.h"
#include "filedlg/show_message.h"
#include "ledger/description_search.h"
#include "ledger/ledger.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/styles.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "state/busy_cursor.h"
#include "state/command_ids.h"
#include "state/main_window_state.h"

namespace dialogs {

namespace {

using platform::HWND;

// Room of a string of the string table, as everywhere in the program.
constexpr int kStringBufferSize = 80;

state::SearchState& Search() { return state::mainWindow.search; }

// What "Kumoa" puts back: the case rule and the direction as the dialog
// opened.
struct SavedSearch {
  bool matchCase = false;
  int16_t searchBackward = 0;
};
SavedSearch saved;

void Enable(HWND dialog, int id, bool enable) { platform::EnableWindow(platform::GetDlgItem(dialog, id), enable); }

void EnableDirections(HWND dialog, bool enable) {
  Enable(dialog, IDC_SEARCH_FORWARD, enable);
  Enable(dialog, IDC_SEARCH_BACKWARD, enable);
}

void PutBack() {
  Search().matchCase = saved.matchCase;
  Search().searchBackward = saved.searchBackward;
}

void Open(HWND dialog) {
  CentreOverOwner(dialog);
  const state::SearchState& search = Search();
  platform::SendDlgItemMessage(dialog, IDC_SEARCH_TEXT, platform::EM_LIMITTEXT, sizeof search.searchWord - 1, 0);
  platform::SetDlgItemText(dialog, IDC_SEARCH_TEXT, search.searchWord);
  platform::CheckDlgButton(dialog, IDC_SEARCH_CASE, search.matchCase ? 1 : 0);
  if (search.searchWord[0] != '\0') {
    // Enter repeats the last direction.
    EnableDirections(dialog, true);
    platform::SendMessage(dialog, platform::DM_SETDEFID,
                          search.searchBackward != 0 ? IDC_SEARCH_BACKWARD : IDC_SEARCH_FORWARD, 0);
  }
  saved = SavedSearch{search.matchCase, search.searchBackward};
}

void ToggleCase(HWND dialog) {
  state::SearchState& search = Search();
  search.matchCase = !search.matchCase;
  platform::CheckDlgButton(dialog, IDC_SEARCH_CASE, search.matchCase ? 1 : 0);
}

void Confirm(HWND dialog, int id) {
  state::SearchState& search = Search();
  search.searchBackward = static_cast<int16_t>(id - IDC_SEARCH_FORWARD);
  platform::GetDlgItemText(dialog, IDC_SEARCH_TEXT, search.searchWord, sizeof search.searchWord);
  platform::EndDialog(dialog, 1);
}

platform::BOOL Command(HWND dialog, int id, platform::WORD code) {
  switch (id) {
    case IDC_SEARCH_TEXT:
      if (code == platform::EN_CHANGE) {
        EnableDirections(dialog, platform::GetWindowTextLength(platform::GetDlgItem(dialog, IDC_SEARCH_TEXT)) > 0);
      }
      return 1;
    case IDC_SEARCH_CASE:
      if (code == platform::BN_CLICKED) ToggleCase(dialog);
      return 1;
    case IDC_SEARCH_FORWARD:
    case IDC_SEARCH_BACKWARD:
      Confirm(dialog, id);
      return 1;
    case platform::IDCANCEL:
      PutBack();
      platform::EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

// The place one step before the first transaction in the direction.
int16_t StartOf(const state::SearchState& search, int16_t count) {
  return search.searchBackward != 0 ? count : static_cast<int16_t>(-1);
}

void ShowDone(HWND owner) {
  char text[kStringBufferSize] = {};
  platform::LoadString(state::mainWindow.instance, kSearchDoneString, text, sizeof text);
  platform::MessageBox(owner, text, state::mainWindow.programName, platform::MB_OK | platform::MB_ICONINFORMATION);
}

}  // namespace

int RunSearchDialog(HWND owner, HWND list, platform::UINT command) {
  if (RunModalDialog("SEARCH", SEARCHDLGPROC, owner) != 1) {
    // Kumoa has put them back already; a dialog that a quitting session
    // closed, or one that could not be made, has not.
    PutBack();
    return 0;
  }
  FindTransaction(owner, list, command);
  return 1;
}

void FindTransaction(HWND owner, HWND list, platform::UINT command) {
  state::SearchState& search = Search();
  saldora::Ledger& ledger = state::TheLedger();
  const int16_t count = ledger.transactionCount;
  const int16_t start = StartOf(search, count);
  const bool backward = search.searchBackward != 0;

  if (command == state::CMD_FIND) search.lastHit = start;
  // From the first transaction nothing found is "not found"; past a hit,
  // the search is done.
  const bool fromTheStart = search.lastHit == start;
  // A selection moved to before the last hit, seen in the direction,
  // starts again from the first transaction; so does a backward search
  // whose hit lies beyond a table that shrank since.
  const int16_t current = ledger.currentTransaction;
  if (backward ? (current > search.lastHit || search.lastHit > count) : current < search.lastHit) {
    search.lastHit = start;
  }

  int16_t hit = -1;
  {
    state::BusyCursor cursor(platform::IsWindowVisible(list));
    cursor.Show(true);
    const saldora::WordSearch word(search.searchWord, search.matchCase);
    hit = saldora::FindDescription(ledger, word, backward ? search.lastHit - 1 : search.lastHit + 1, backward ? -1 : 1);
  }
  if (hit >= 0) {
    search.lastHit = hit;
    ledger.currentTransaction = hit;
    platform::SendMessage(list, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(hit), 0);
    return;
  }
  // The next search goes on from the first transaction again.
  search.lastHit = start;
  if (fromTheStart) {
    filedlg::ShowMessage(owner, true, kSearchNotFoundString);
  } else {
    ShowDone(owner);
  }
}

bool HasSearchWord() { return Search().searchWord[0] != '\0'; }

}  // namespace dialogs

extern "C" platform::BOOL SEARCHDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                        platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::Open(dialog);
      return 1;  // the focus to the search word
    case platform::WM_COMMAND:
      return dialogs::Command(dialog, static_cast<int>(wParam), static_cast<platform::WORD>(platform::HIGHHALF(lParam)));
    default:
      return 0;
  }
}
