// What the standard controls' tests share: a headless screen, a parent
// window that records the notifications of its controls and answers their
// colour questions as a dialog does, and the message loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/front_end.h"
#include "platform/headless.h"
#include "platform/styles.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace platform::testing {

struct Notification {
  int id = 0;
  WORD code = 0;
  HWND control;
  friend bool operator==(const Notification&, const Notification&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Notification& n) {
    return out << "{id " << n.id << ", code " << n.code << ", control " << n.control.value << "}";
  }
};

// The characters of count cells of a grid from a cell on, as UTF-8.
inline std::string CellText(const CellGrid& grid, int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const char32_t c = grid.At(column + i, row).ch;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

class ControlTest : public ::testing::Test {
 protected:
  static inline ControlTest* current = nullptr;

  void SetUp() override {
    current = this;
    WNDCLASS info;
    info.lpfnWndProc = PanelProc;
    info.lpszClassName = "Panel";
    info.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_TRUE(RegisterClass(&info));
    panel = CreateWindow("Panel", "Testi", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 40 * kCellWidth,
                         10 * kCellHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(panel);
  }
  void TearDown() override { current = nullptr; }

  // A control of the panel, placed in client cells: one row high unless told.
  HWND Control(const char* className, const char* text, DWORD style, int id, int column, int row,
               int columns, int rows = 1) {
    return CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, column * kCellWidth,
                        row * kCellHeight, columns * kCellWidth, rows * kCellHeight, panel,
                        ControlId(id), nullptr, nullptr);
  }

  // Runs the message loop until the driver's steps run out.
  void Run() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  // Runs one step of a person's input to its end.
  void Do(const HeadlessDriver::Step& step) {
    driver.Then(step);
    Run();
  }

  // The characters of count screen cells from a cell on, as UTF-8.
  static std::string ScreenText(int column, int row, int count) {
    return CellText(ScreenCells(), column, row, count);
  }

  std::vector<Notification> NotesWithCode(WORD code) const {
    std::vector<Notification> found;
    for (const Notification& n : notes) {
      if (n.code == code) found.push_back(n);
    }
    return found;
  }

  static LRESULT PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlTest* test = current;
    if (message == WM_COMMAND && test != nullptr) {
      const Notification n{static_cast<int>(wParam), static_cast<WORD>(HIGHHALF(lParam)),
                           HWND(LOWHALF(lParam))};
      test->notes.push_back(n);
      if (test->onCommand) test->onCommand(n);
      return 0;
    }
    if (message == WM_CTLCOLOR && test != nullptr) {
      const HDC dc(LOWHALF(lParam));
      if (test->colorAnswer) return test->colorAnswer(wParam, dc, HWND(HIGHHALF(lParam)));
      // As a dialog on the button face: fields and lists on paper.
      const bool paper = wParam == CTLCOLOR_EDIT || wParam == CTLCOLOR_LISTBOX;
      const int background = paper ? COLOR_WINDOW : COLOR_BTNFACE;
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(background));
      return static_cast<LRESULT>(GetSysColorBrush(background).value);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  HeadlessDriver driver{40, 12};
  HWND panel;
  std::vector<Notification> notes;
  std::function<void(const Notification&)> onCommand;
  // Answers WM_CTLCOLOR in place of the dialog-like default.
  std::function<LRESULT(WPARAM kind, HDC dc, HWND control)> colorAnswer;
};

}  // namespace platform::testing
