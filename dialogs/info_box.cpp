// The info box and its runner.
#include "dialogs/info_box.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialog_runners.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/settings_dialog.h"
#include "ledger/ledger.h"
#include "platform/charset.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace dialogs {

namespace {

using platform::HWND;

constexpr std::string_view kEllipsis = "...";

void ShowCount(HWND dialog, int id, int16_t count) {
  // A negative count shows as 0; without the clamp the cast to unsigned would turn -1 into
  // 4294967295.
  platform::SetDlgItemInt(dialog, id, static_cast<platform::UINT>(std::max<int16_t>(count, 0)), 0);
}

// The whole characters the field's width holds.
int FieldRoom(HWND field) {
  platform::RECT client;
  if (!platform::GetClientRect(field, &client)) return 0;
  const platform::HDC dc = platform::GetDC(field);
  platform::TEXTMETRIC metrics;
  const bool measured = platform::GetTextMetrics(dc, &metrics) != 0;
  // Released before the result is looked at, so that the failing return gives the DC back too.
  platform::ReleaseDC(field, dc);
  // A width of 0 would divide by zero below. The 0 returned here makes FitPathToRoom give an empty
  // text.
  if (!measured || metrics.tmAveCharWidth <= 0) return 0;
  return (client.right - client.left) / metrics.tmAveCharWidth;
}

void ShowFile(HWND dialog, const char* path) {
  const HWND field = platform::GetDlgItem(dialog, IDC_INFO_FILE);
  // "(nimetön)" for a ledger never loaded or saved.
  UDOCAPTION(field, "", path);
  // One more than the length, because GetWindowText counts the closing NUL in the size it is
  // given. The resize then drops the NUL again by the count really copied.
  std::string shown(static_cast<std::size_t>(platform::GetWindowTextLength(field)) + 1, '\0');
  shown.resize(static_cast<std::size_t>(
      platform::GetWindowText(field, shown.data(), static_cast<int>(shown.size()))));
  // The text is read back from the field and not taken from path, so that the placeholder of an
  // unnamed ledger goes through the same fitting.
  platform::SetWindowText(field, FitPathToRoom(shown, FieldRoom(field)).c_str());
}

void Open(HWND dialog, const char* path) {
  CentreOverOwner(dialog);
  const saldora::Ledger& ledger = state::TheLedger();
  ShowBalanceAndYear(dialog, false);
  ShowCount(dialog, IDC_INFO_TRANSACTIONS, ledger.transactionCount);
  ShowCount(dialog, IDC_INFO_ACCOUNTS, ledger.accountCount);
  ShowFile(dialog, path != nullptr ? path : "");
}

}  // namespace

std::string FitPathToRoom(const std::string& path, int room) {
  // A negative room becomes 0 first; cast as it is, it would be a huge size that every path fits.
  const auto fits = static_cast<std::size_t>(std::max(room, 0));
  if (path.size() <= fits) return path;
  // No room for the dots and a character behind them: the bare end is shown, "DAT" in a room of 3.
  if (fits <= kEllipsis.size()) return path.substr(path.size() - fits);
  // A path of 18 characters ending in "\TILI.DAT" in a room of 12 keeps its last 12 - 3 = 9
  // characters and becomes "...\TILI.DAT".
  return std::string(kEllipsis) + path.substr(path.size() - (fits - kEllipsis.size()));
}

void RunInfoBox(HWND owner, const char* ledgerPath) {
  // The box shows a copy taken now, in the program's character set; the
  // path is the host's.
  const std::string path = platform::Utf8ToAnsi(ledgerPath != nullptr ? ledgerPath : "");
  // The dialog gets only a pointer into path. That holds because the call returns after the dialog
  // has closed, while path still lives.
  RunModalDialog("INFOBOX", INFODLGPROC, owner, reinterpret_cast<platform::LPARAM>(path.c_str()));
}

}  // namespace dialogs

extern "C" platform::BOOL INFODLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_INITDIALOG:
      dialogs::Open(dialog, reinterpret_cast<const char*>(lParam));
      return 1;  // the focus to OK
    case platform::WM_COMMAND:
      // Esc and the system menu's close command arrive as IDCANCEL too, so they end the box here
      // as well.
      if (static_cast<int>(wParam) != platform::IDCANCEL) return 0;
      platform::EndDialog(dialog, 1);
      return 1;
    default:
      return 0;
  }
}
