// What the menu tests share: a window that writes down the menu messages it
// gets, a small menu bar built without resources, and ways to read and
// click the screen as a person does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/menu.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace platform::menu_test {

inline std::vector<std::string> journal;
// Called for every message before the journal window handles it; a test
// puts here what its program would do.
inline std::function<void(HWND, UINT, WPARAM, LPARAM)> react;

inline std::string SysCommandName(WPARAM code) {
  switch (code) {
    case SC_RESTORE: return "SC_RESTORE";
    case SC_MAXIMIZE: return "SC_MAXIMIZE";
    case SC_MINIMIZE: return "SC_MINIMIZE";
    case SC_CLOSE: return "SC_CLOSE";
    case SC_NEXTWINDOW: return "SC_NEXTWINDOW";
    default: return std::to_string(code);
  }
}

// "WM_INITMENUPOPUP 2" for the bar's third popup, "... 5 in 0" for the
// sixth item of its first popup, "... system" for the system menu, "...
// free" for a popup outside the bar; a popup handle that does not belong at
// that place is written down as such.
inline std::string InitMenuPopupLine(HWND window, LPARAM lParam) {
  const HMENU popup = InitMenuPopupMenu(lParam);
  const WORD position = InitMenuPopupPosition(lParam);
  if (InitMenuPopupIsSystemMenu(lParam)) {
    return popup == GetSystemMenu(window, false) ? "WM_INITMENUPOPUP system" : "WM_INITMENUPOPUP system?";
  }
  if (position == kNotInMenuBar) return "WM_INITMENUPOPUP free";
  const HMENU bar = GetMenu(window);
  const std::string line = "WM_INITMENUPOPUP " + std::to_string(position);
  if (popup == GetSubMenu(bar, position)) return line;
  for (int outer = 0; outer < GetMenuItemCount(bar); ++outer) {
    if (popup == GetSubMenu(GetSubMenu(bar, outer), position)) return line + " in " + std::to_string(outer);
  }
  return line + " wrong popup";
}

inline LRESULT JournalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (react) react(window, message, wParam, lParam);
  switch (message) {
    case WM_INITMENU:
      journal.push_back(HMENU(LOWHALF(lParam)) == GetMenu(window) ? "WM_INITMENU" : "WM_INITMENU other");
      break;
    case WM_INITMENUPOPUP:
      journal.push_back(InitMenuPopupLine(window, lParam));
      break;
    case WM_COMMAND:
      journal.push_back("WM_COMMAND " + std::to_string(wParam) + " " + std::to_string(HIGHHALF(lParam)));
      return 0;
    case WM_SYSCOMMAND:
      journal.push_back("WM_SYSCOMMAND " + SysCommandName(wParam));
      break;
    case WM_CLOSE: journal.push_back("WM_CLOSE"); break;
    case WM_CHAR: journal.push_back("WM_CHAR " + std::string(1, static_cast<char>(wParam))); break;
    case WM_KEYDOWN: journal.push_back("WM_KEYDOWN " + std::to_string(wParam)); break;
    case WM_SYSKEYDOWN: journal.push_back("WM_SYSKEYDOWN " + std::to_string(wParam)); break;
    case WM_LBUTTONDOWN: journal.push_back("WM_LBUTTONDOWN"); break;
    default: break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

inline std::vector<std::string> JournalWith(std::string_view word) {
  std::vector<std::string> lines;
  for (const std::string& line : journal) {
    if (line.find(word) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The command ids of the sample bar, a part of the program's own.
enum Command : UINT {
  kNew = 201, kOpen = 202, kSave = 203, kExit = 208,
  kTransactions = 221, kTotalsByMonth = 222, kGraphics = 313,
  kAccountNames = 231, kSaveDisplay = 233, kHelp = 241,
};

// T&iedosto | &Katselu | &Ylläpito | &Help, with a grayed item, separators,
// an inactive label and a checked item.
inline HMENU SampleBar() {
  const HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, kNew, "&Uusi\tCtrl+F1");
  AppendMenu(file, MF_STRING, kOpen, "&Avaa...\tCtrl+F2");
  AppendMenu(file, MF_STRING | MF_GRAYED, kSave, "&Talleta");
  AppendMenu(file, MF_SEPARATOR, 0u, nullptr);
  AppendMenu(file, MF_STRING, kExit, "&Lopeta");
  const HMENU view = CreatePopupMenu();
  AppendMenu(view, MF_STRING, kTransactions, "&Tapahtumien katselu");
  AppendMenu(view, MF_SEPARATOR, 0u, nullptr);
  AppendMenu(view, MF_STRING | MF_DISABLED, 0u, "Vuosiraportit:");
  AppendMenu(view, MF_STRING, kTotalsByMonth, "   Kok. saldot k&uukausittain");
  AppendMenu(view, MF_SEPARATOR, 0u, nullptr);
  AppendMenu(view, MF_STRING | MF_GRAYED, kGraphics, "&Grafiikka ON");
  const HMENU upkeep = CreatePopupMenu();
  AppendMenu(upkeep, MF_STRING, kAccountNames, "&Tilinimet...\tF5");
  AppendMenu(upkeep, MF_STRING | MF_CHECKED, kSaveDisplay, "Talleta &n\xE4ytt\xF6");
  const HMENU help = CreatePopupMenu();
  AppendMenu(help, MF_STRING, kHelp, "&Help...\tF1");
  const HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, file, "T&iedosto");
  AppendMenu(bar, MF_POPUP, view, "&Katselu");
  AppendMenu(bar, MF_POPUP, upkeep, "&Yll\xE4pito");
  AppendMenu(bar, MF_POPUP, help, "&Help");
  return bar;
}

// The screen's characters as UTF-8.
inline std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Where a text (UTF-8) shows on the screen first: the centre of its first
// cell, in screen pixels.
inline std::optional<POINT> FindOnScreen(std::string_view text) {
  const CellGrid& grid = ScreenCells();
  for (int row = 0; row < grid.Rows(); ++row) {
    std::vector<std::size_t> starts;  // the byte where each cell's character starts
    std::string line;
    for (int column = 0; column < grid.Columns(); ++column) {
      starts.push_back(line.size());
      line += Utf8(grid.At(column, row).ch);
    }
    const std::size_t at = line.find(text);
    if (at == std::string::npos) continue;
    for (std::size_t column = 0; column < starts.size(); ++column) {
      if (starts[column] == at) {
        return POINT{static_cast<int>(column) * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2};
      }
    }
  }
  return std::nullopt;
}

// Clicks on a text of the screen as a person would; fails the test when the
// text does not show.
inline void ClickText(HeadlessDriver& driver, std::string_view text) {
  const std::optional<POINT> at = FindOnScreen(text);
  ASSERT_TRUE(at.has_value()) << "not on the screen: " << text;
  driver.ClickScreen(at->x, at->y);
}

// The characters of the screen drawn in the highlight colour, one text per
// row, with the spaces around words cut to one: what a person sees as
// highlighted ("Uusi Ctrl+F1" for an item and its key).
inline std::vector<std::string> HighlightedTexts() {
  std::vector<std::string> texts;
  const CellGrid& grid = ScreenCells();
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  for (int row = 0; row < grid.Rows(); ++row) {
    std::string text;
    for (int column = 0; column < grid.Columns(); ++column) {
      const Cell& cell = grid.At(column, row);
      if (cell.background != highlight) continue;
      if (cell.ch == U' ' && (text.empty() || text.back() == ' ')) continue;
      text += Utf8(cell.ch);
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) texts.push_back(text);
  }
  return texts;
}

// A menu test: a screen of 60 x 20 cells and a window class that keeps the
// journal.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    react = nullptr;
    // The active caption shares the highlight's default colour; a colour of
    // its own keeps the caption out of HighlightedTexts.
    const int index = COLOR_HIGHLIGHT;
    const COLORREF green = RGB(0, 128, 0);
    SetSysColors(1, &index, &green);
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = JournalProc;
    windowClass.lpszClassName = "MenuJournal";
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    ASSERT_TRUE(RegisterClass(&windowClass));
  }
  void TearDown() override { react = nullptr; }

  // An overlapped window of 40 x 12 cells at the screen's top left.
  HWND MainWindow(HMENU menu, const char* caption = "Saldora", int x = 0, int y = 0) {
    return CreateWindow("MenuJournal", caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 40 * kCellWidth,
                        12 * kCellHeight, nullptr, menu, nullptr, nullptr);
  }

  // The program's main loop, without accelerators; ends when the steps do.
  static void RunLoop() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  HeadlessDriver driver{60, 20};
};

}  // namespace platform::menu_test
