// The main window's messages other than its commands.
#include "app/main_window.h"

#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/ledger_commands.h"
#include "app/recovery_copy.h"
#include "app/transaction_list.h"
#include "filedlg/show_message.h"
#include "platform/charset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/gdi.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "reports/views.h"
#include "state/command_ids.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace app {

// The program state and the command ids, which this file reads throughout.
using namespace state;

namespace {

// Answers the main window's messages by working on the shared mainWindow state and handing
// commands, painting, menus and recovery copies to other modules. MainWindowProc dispatches;
// WM_CREATE runs OnCreate, which builds the children, brushes and font, then the ledger, and only
// then loads the command line's file and offers a recovery copy. Later messages rely on what
// creation stored: OnSize on the text metrics, OnControlColor on the workspace brush. WM_CLOSE and
// the session messages settle recovery.letGo, and OnDestroy frees the brushes, ends the recovery
// copy and posts the quit message.
constexpr int kViewMenuPosition = 2;
// Counted in average character widths: at 8 pixels a character the transaction list scrolls over
// 800 pixels.
constexpr int kListExtentCharacters = 100;

// Red lies in the lowest byte, so Rgb(0, 255, 0) is 0x00FF00 and Rgb(255, 0, 0) is 0x0000FF.
// Nothing is masked: each part must be 0 to 255 or it spills into its neighbour.
constexpr platform::COLORREF Rgb(int red, int green, int blue) {
  return static_cast<platform::COLORREF>(red | (green << 8) | (blue << 16));
}

// Adds WS_CHILD but not WS_VISIBLE, so a child stays hidden unless its style says otherwise. The
// id goes in the menu argument, which for a child window is its control id, the one its WM_COMMAND
// messages carry.
platform::HWND CreateChild(platform::HWND window, const char* className, const char* text, platform::DWORD style,
                           int x, int y, int width, int height, int id) {
  return platform::CreateWindow(className, text, platform::WS_CHILD | style, x, y, width, height, window,
                                platform::ControlId(id), mainWindow.instance, nullptr);
}

// The ledger file of the command line, loaded before the window shows: a
// failure's message comes first, and the program starts with the empty
// ledger, keeping the completed name as its path.
void LoadCommandLineLedger(platform::HWND window, const char* commandLine) {
  if (commandLine == nullptr || commandLine[0] == '\0') return;
  LedgerFileState& file = TheLedgerFile();
  platform::OFSTRUCT info;
  // OF_PARSE only completes the name and opens nothing, so a file that is missing still gets its
  // full path here and fails later, in LoadLedger. A name that cannot be parsed is used as it was
  // typed.
  const bool completed = platform::OpenFile(commandLine, &info, platform::OF_PARSE) != platform::HFILE_ERROR;
  const std::string path = completed ? info.szPathName : commandLine;
  // The comparison is >= because the terminating zero needs a place too: an array of 128 would
  // take at most 127 characters. The memcpy below relies on this when it copies size() + 1 bytes.
  if (path.size() >= sizeof file.ledgerPath) {
    // A name too long to keep is never cut: a cut name could be another file.
    filedlg::ShowMessage(window, true, kCannotOpenString, platform::Utf8ToAnsi(path).c_str());
    return;
  }
  std::memcpy(file.ledgerPath, path.c_str(), path.size() + 1);
  // LoadLedger is given no name of its own, so the path has to be in the file state first. After a
  // failure neither the file name nor the view is changed here.
  if (!LoadLedger(window, false, file)) return;
  SetLedgerFileName(file);
  platform::SendMessage(window, platform::WM_COMMAND, CMD_VIEW_TRANSACTIONS, 0);
}

void OnCreate(platform::HWND window, const platform::CREATESTRUCT* create) {
  mainWindow.handle = window;
  CreateChildWindows(window);
  mainWindow.mainMenu = platform::GetMenu(window);
  // Positions count from zero, so 2 is the third popup of the menu bar; a menu inserted before it
  // shifts the number.
  mainWindow.viewMenu = platform::GetSubMenu(mainWindow.mainMenu, kViewMenuPosition);
  mainWindow.workspaceBrush = platform::CreateSolidBrush(platform::GetSysColor(platform::COLOR_APPWORKSPACE));
  // SetWindowLong returns the procedure it replaces. It is kept because messages that LISTPROC
  // does not deal with itself can reach the list box's own code only through it.
  mainWindow.listBoxProc = reinterpret_cast<platform::WNDPROC>(
      platform::SetWindowLong(mainWindow.transactionList, platform::GWL_WNDPROC, reinterpret_cast<intptr_t>(&LISTPROC)));
  // Has to come before the two steps below, which may fill the ledger.
  mainWindow.data = std::make_unique<ProgramLedger>();
  LoadCommandLineLedger(window, static_cast<const char*>(create != nullptr ? create->lpCreateParams : nullptr));
  if (OfferRecoveryCopy(window)) platform::SendMessage(window, platform::WM_COMMAND, CMD_VIEW_TRANSACTIONS, 0);
  // Set after both the load and the recovery offer, since either can change which ledger is open.
  UDOCAPTION(window, mainWindow.windowTitle, TheLedgerFile().ledgerFileName);
  // A snapshot of the setting, so that OnDestroy can hand USAVEDESK both the value at the start
  // and the one at the end.
  mainWindow.saveDesktopAtStart = mainWindow.saveDesktop;
}

void OnSize(int width, int height) {
  mainWindow.chartRight = static_cast<int16_t>(width - mainWindow.charWidth);
  const platform::HWND list = mainWindow.transactionList;
  // The list leaves the top text line free: with lines of 16 pixels and a client height of 400 it
  // is 384 high. A hidden list is moved without a repaint.
  platform::MoveWindow(list, 0, mainWindow.lineHeight, width, height - mainWindow.lineHeight,
                       platform::IsWindowVisible(list));
}

// The check box lies on the main window's background.
platform::LRESULT OnControlColor(platform::HWND window, platform::WPARAM kind, platform::LPARAM lParam) {
  if (kind != platform::CTLCOLOR_BTN) return platform::DefWindowProc(window, platform::WM_CTLCOLOR, kind, lParam);
  const platform::HDC dc(static_cast<uint32_t>(platform::LOWHALF(lParam)));
  platform::SetBkColor(dc, platform::GetSysColor(platform::COLOR_APPWORKSPACE));
  platform::SetTextColor(dc, platform::GetSysColor(platform::COLOR_WINDOWTEXT));
  platform::SetBkMode(dc, platform::TRANSPARENT);
  // A brush already realized keeps its old origin, so it is unrealized before SetBrushOrg. With
  // the origin at the client area's corner, a dithered colour continues the window's background
  // without a seam.
  platform::UnrealizeObject(mainWindow.workspaceBrush);
  platform::POINT origin{0, 0};
  platform::ClientToScreen(window, &origin);
  platform::SetBrushOrg(dc, origin.x, origin.y);
  // The system paints the control's background with the returned brush, which still belongs to
  // mainWindow and serves the next message too.
  return static_cast<platform::LRESULT>(mainWindow.workspaceBrush.value);
}

void OnDestroy(platform::HWND window) {
  platform::DeleteObject(mainWindow.redBrush);
  platform::DeleteObject(mainWindow.greenBrush);
  platform::DeleteObject(mainWindow.workspaceBrush);
  USAVEDESK(window, mainWindow.programName, kSettingsFile, mainWindow.saveDesktop ? 1 : 0,
            mainWindow.saveDesktopAtStart ? 1 : 0);
  EndRecoveryCopy();
  // The ledger itself is freed when the message loop has ended: a dialog
  // whose owner went while it was open (the session ended) still has its
  // runner to finish on it.
  platform::PostQuitMessage(0);
}

}  // namespace

void CreateChildWindows(platform::HWND window) {
  mainWindow.redBrush = platform::CreateSolidBrush(Rgb(255, 0, 0));
  mainWindow.greenBrush = platform::CreateSolidBrush(Rgb(0, 255, 0));

  // The metrics are read without selecting listFont into the device context, so charWidth and
  // lineHeight measure the context's own font, not the list's.
  const platform::HDC dc = platform::GetDC(window);
  platform::LOGFONT font;
  platform::GetObject(platform::GetStockObject(platform::SYSTEM_FIXED_FONT), sizeof font, &font);
  mainWindow.listFont = platform::CreateFontIndirect(&font);
  platform::TEXTMETRIC metrics;
  platform::GetTextMetrics(dc, &metrics);
  mainWindow.charWidth = static_cast<int16_t>(metrics.tmAveCharWidth);
  mainWindow.lineHeight = static_cast<int16_t>(metrics.tmHeight + metrics.tmExternalLeading);
  platform::ReleaseDC(window, dc);

  const int charWidth = mainWindow.charWidth;
  const int lineHeight = mainWindow.lineHeight;
  const int panelWidth = platform::GetSystemMetrics(platform::SM_CXVSCROLL) + 15 * charWidth;
  // Created with no size, as OnSize places it. LBS_NOINTEGRALHEIGHT lets it fill the exact height
  // given instead of shrinking to whole rows.
  mainWindow.transactionList =
      CreateChild(window, "LISTBOX", "",
                  platform::WS_BORDER | platform::WS_VSCROLL | platform::WS_HSCROLL | platform::LBS_NOTIFY |
                      platform::LBS_USETABSTOPS | platform::LBS_NOINTEGRALHEIGHT,
                  0, 0, 0, 0, CMD_LIST_ACTION);
  platform::SendMessage(mainWindow.transactionList, platform::WM_SETFONT, 0,
                        platform::MAKELPARAM(mainWindow.listFont.value, 0));
  // A list box does not work out the width of its rows; without an extent its horizontal scroll
  // bar would have nothing to scroll.
  platform::SendMessage(mainWindow.transactionList, platform::LB_SETHORIZONTALEXTENT,
                        static_cast<platform::WPARAM>(kListExtentCharacters * charWidth), 0);
  // The report list's rows are its client area: twelve rows, from one
  // character in to the report column. Its border lies around them, in the
  // free strip of the control panel, so that the border costs no month and
  // no letter of a name; in cells the longest account name (17 characters)
  // fits beside the scroll bar.
  platform::RECT reportRows{charWidth, 5 * lineHeight,
                            reports::kReportColumn * charWidth - platform::GetSystemMetrics(platform::SM_CXBORDER),
                            5 * lineHeight + 12 * metrics.tmHeight};
  const platform::DWORD reportStyle = platform::WS_BORDER | platform::WS_VSCROLL | platform::LBS_NOTIFY;
  // Grows the client rectangle by the border: with a border of one pixel and rows 16 high, 192
  // pixels of rows make a window 194 high. The scroll bar is not counted and takes its width from
  // the rows.
  platform::AdjustWindowRect(&reportRows, platform::WS_CHILD | reportStyle, false);
  mainWindow.reportList = CreateChild(window, "LISTBOX", "", reportStyle, reportRows.left, reportRows.top,
                                      reportRows.right - reportRows.left, reportRows.bottom - reportRows.top,
                                      CMD_MONTH_LIST);
  // BS_CHECKBOX does not toggle itself on a click; the mark changes only when the program sets it.
  mainWindow.graphicsCheck = CreateChild(window, "BUTTON", "Grafiikka", platform::BS_CHECKBOX, charWidth,
                                         2 * lineHeight, panelWidth, 2 * metrics.tmHeight, CMD_GRAPHICS);
}

platform::LRESULT MainWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_CREATE:
      OnCreate(window, reinterpret_cast<const platform::CREATESTRUCT*>(lParam));
      return 0;
    case platform::WM_SIZE:
      OnSize(static_cast<int>(platform::LOWHALF(lParam)), static_cast<int>(platform::HIGHHALF(lParam)));
      return 0;
    case platform::WM_SETFOCUS:
      platform::SetFocus(mainWindow.focusChild);
      return 0;
    case platform::WM_PAINT:
      reports::PaintMainWindow(window, mainWindow.graphicsOn, mainWindow.reportIndex);
      return 0;
    case platform::WM_CLOSE:
      // DestroyWindow sends WM_DESTROY before it returns, so letGo must be set first. When the
      // user refuses, returning 0 without the default procedure keeps the window open.
      if (MayDiscardLedger(window)) {
        mainWindow.recovery.letGo = true;
        platform::DestroyWindow(window);
      }
      return 0;
    case platform::WM_QUERYENDSESSION:
      // Assigned either way, so a refusal also clears an earlier consent; the answer 0 stops the
      // session from ending.
      mainWindow.recovery.letGo = MayDiscardLedger(window);
      return mainWindow.recovery.letGo ? 1 : 0;
    case platform::WM_ENDSESSION:
      // The session goes on after all: the ledger is not let go.
      if (wParam == 0) mainWindow.recovery.letGo = false;
      return 0;
    case platform::WM_ENTERIDLE:
      // Sent while a modal dialog or a menu waits for input, when the program's own message loop
      // is not running.
      KeepRecoveryCopyCurrent();
      return 0;
    case platform::WM_DESTROY:
      OnDestroy(window);
      return 0;
    case platform::WM_SYSCOLORCHANGE:
      // A solid brush keeps the colour it was made with, so a change of system colours needs a new
      // one.
      platform::DeleteObject(mainWindow.workspaceBrush);
      mainWindow.workspaceBrush = platform::CreateSolidBrush(platform::GetSysColor(platform::COLOR_APPWORKSPACE));
      return 0;
    case platform::WM_CTLCOLOR:
      return OnControlColor(window, wParam, lParam);
    case platform::WM_COMMAND: {
      // A separate flag, because 0 is a valid answer of a handled command and could not mark an
      // unhandled one.
      bool handled = false;
      const platform::LRESULT answer = OnCommand(window, wParam, lParam, handled);
      return handled ? answer : platform::DefWindowProc(window, message, wParam, lParam);
    }
    case platform::WM_INITMENUPOPUP:
      UpdateMenuState(mainWindow.mainMenu, platform::InitMenuPopupPlace(lParam));
      return platform::DefWindowProc(window, message, wParam, lParam);
    case platform::WM_RBUTTONDOWN:
      ShowFloatingMenu(window, platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam));
      return 0;
    default:
      return platform::DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace app
