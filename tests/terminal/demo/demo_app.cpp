// The demo's window, dialog and message loop.
#include "tests/terminal/demo/demo_app.h"

#include <string>

#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace demo {
// extern is needed because a const at namespace level is otherwise local to its own source file.
// The declaration stands outside the unnamed namespace so that it refers to the shared object.
extern const platform::ResourceModule kResources;
}

namespace demo {
namespace {

using namespace platform;

// The menu and the accelerator table are both loaded under this number.
constexpr int kMenuBar = 101;
constexpr UINT kExit = 208;
constexpr UINT kOpenForm = 301;
constexpr UINT kAsk = 302;
constexpr int kName = 401;
constexpr int kReady = 402;
// The two radio buttons need neighbouring numbers, because CheckRadioButton clears everything from
// the first to the last number it is given.
constexpr int kIncome = 403;
constexpr int kExpense = 404;
constexpr int kRows = 405;
constexpr int kScrollLines = 10;

const char* const kRowTexts[] = {"Ensimmäinen", "Toinen", "Kolmas", "Neljäs",
                                 "Viides",      "Kuudes", "Seitsemäs", "Kahdeksas"};

// MainProc needs this to open the dialog, so RunDemo sets it before the window exists.
HINSTANCE instance;
std::string command = "-";
std::string form = "-";
std::string answer = "-";
std::string status;

std::string Latin1(const char* utf8) {
  // The layer speaks Windows-1252; the source is UTF-8, and the texts here
  // only use letters that Latin-1 shares with it.
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0; ++p) {
    if (*p < 0x80) {
      out += static_cast<char>(*p);
    } else if ((*p & 0xE0) == 0xC0 && p[1] != 0) {
      // Joins the 5 low bits of the first byte with the 6 low bits of the second: "ä" is C3 A4,
      // and 0xC0 | 0x24 gives E4. The check of p[1] above keeps a cut-off pair from stepping over
      // the terminator. Bytes that fit neither branch are dropped.
      out += static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F));
      ++p;
    }
  }
  return out;
}

std::string Today() {
  const DOSDATETIME now = GetDosDateTime();
  char text[48];
  FormatText(text, sizeof text, "%02d.%02d.%04d %02d:%02d", now.day, now.month, now.year, now.hour, now.minute);
  return text;
}

BOOL FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (const char* row : kRowTexts) {
        const std::string text = Latin1(row);
        SendDlgItemMessage(dialog, kRows, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      }
      // Income is chosen at the start, so the form has a valid choice even if the user never
      // touches the buttons.
      CheckRadioButton(dialog, kIncome, kExpense, kIncome);
      return 1;
    case WM_COMMAND:
      if (wParam == IDOK) {
        char name[64];
        GetDlgItemText(dialog, kName, name, sizeof name);
        std::string row = "-";
        const LRESULT selected = SendDlgItemMessage(dialog, kRows, LB_GETCURSEL, 0, 0);
        // The list answers with a negative number when no row is selected, and the row then stays
        // "-".
        if (selected >= 0) {
          char text[64];
          // LB_GETTEXT is not told the size of the buffer, so the buffer must hold the longest
          // row. That is 11 letters and the terminator, well within 64.
          SendDlgItemMessage(dialog, kRows, LB_GETTEXT, static_cast<WPARAM>(selected),
                             reinterpret_cast<LPARAM>(text));
          row = text;
        }
        // Read while the dialog and its controls still exist. A filled form gives, for example,
        // "Testi / valmis / meno / Toinen". Only the expense button is asked, since income is the
        // one other choice.
        form = std::string(name) + " / " + (IsDlgButtonChecked(dialog, kReady) ? "valmis" : "kesken") + " / " +
               (IsDlgButtonChecked(dialog, kExpense) ? "meno" : "tulo") + " / " + row;
        EndDialog(dialog, IDOK);
        return 1;
      }
      if (wParam == IDCANCEL) {
        form = "peruttu";
        EndDialog(dialog, IDCANCEL);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  const std::string lines[] = {
      "Komento: " + command,
      "Lomake: " + form,
      "Vastaus: " + answer,
      "Vieritys: " + std::to_string(GetScrollPos(window, SB_VERT)),
      Latin1("Päivä: ") + Today(),
  };
  int row = 1;
  for (const std::string& line : lines) {
    TextOut(dc, 2 * kCellWidth, row * kCellHeight, line.c_str(), static_cast<int>(line.size()));
    ++row;
  }
  EndPaint(window, &paint);
  // The date line is left out, because it changes with the clock and could not be compared with a
  // fixed text.
  status = lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3];
}

void Scroll(HWND window, WPARAM request, LPARAM thumb) {
  int position = GetScrollPos(window, SB_VERT);
  switch (request) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= 5; break;
    case SB_PAGEDOWN: position += 5; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = static_cast<int>(LOWHALF(thumb)); break;
    // Other requests, such as the end of a scroll, return without moving or repainting.
    default: return;
  }
  // Keeps the position between 0 and 10: a page down from 8 asks for 13 and gets 10, and a line up
  // from 0 stays at 0.
  position = position < 0 ? 0 : position > kScrollLines ? kScrollLines : position;
  SetScrollPos(window, SB_VERT, position, true);
  InvalidateRect(window, nullptr, true);
}

LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetScrollRange(window, SB_VERT, 0, kScrollLines, false);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_VSCROLL:
      Scroll(window, wParam, lParam);
      return 0;
    case WM_COMMAND:
      if (wParam == kExit) {
        // Closing leads through WM_DESTROY to PostQuitMessage, which ends the loop in RunDemo. The
        // early return means that the exit command is not recorded in command.
        SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
      }
      if (wParam == kOpenForm) {
        DialogBox(instance, "LOMAKE", window, FormProc);
      } else if (wParam == kAsk) {
        const int reply = MessageBox(window, "Jatketaanko?", "Demo", MB_YESNO | MB_ICONQUESTION);
        answer = Latin1(reply == IDYES ? "kyllä" : "ei");
      }
      // Runs only after the dialog or box has been answered, so the single repaint below shows the
      // command together with its result.
      command = std::to_string(wParam);
      InvalidateRect(window, nullptr, true);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

// Sets the texts back before each run, then returns 1 if the class or window cannot be made, or
// otherwise the exit code given to PostQuitMessage.
int RunDemo() {
  // Moved in, not copied from a literal: g++ 12 at -O2 warns wrongly of an
  // overlapping copy when a global string is assigned a literal.
  command = std::string("-");
  form = std::string("-");
  answer = std::string("-");
  instance = CreateModuleInstance(&kResources);
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = "Demo";
  if (!RegisterClass(&windowClass)) return 1;
  const HWND window = CreateWindow("Demo", "Demo", WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                   LoadMenu(instance, MAKEINTRESOURCE(kMenuBar)), instance, nullptr);
  if (!window) return 1;
  const HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(kMenuBar));
  ShowWindow(window, SW_SHOWMAXIMIZED);
  UpdateWindow(window);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    // Accelerators get the message first. A key that was turned into a command must not be
    // dispatched as well, or it would be handled twice.
    if (TranslateAccelerator(window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // Frees the class name, so that a later RunDemo in the same process can register "Demo" again.
  UnregisterClass("Demo", instance);
  return static_cast<int>(msg.wParam);
}

// Gives the four lines as of the latest paint, not the current variables. The reference stays
// valid, but its text changes with the next paint.
const std::string& LastStatus() { return status; }

}  // namespace demo
