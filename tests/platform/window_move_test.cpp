// Moving and sizing windows as a person does, through the headless driver:
// "Siirrä" and "Muuta kokoa" of the system menu with the arrow keys, and
// dragging a caption or a frame with the mouse; switching back through the
// windows with Alt+Shift+F6.
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/menu_test_support.h"

namespace platform {
namespace {

using namespace menu_test;

// Rectangles in cells of the 60 x 20 screen.
struct Cells {
  int left, top, width, height;
};

Cells CellsOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return Cells{r.left / kCellWidth, r.top / kCellHeight, (r.right - r.left) / kCellWidth,
               (r.bottom - r.top) / kCellHeight};
}

std::string Text(const Cells& c) {
  return std::to_string(c.left) + "," + std::to_string(c.top) + " " + std::to_string(c.width) + "x" +
         std::to_string(c.height);
}

// The centre of a cell of the screen, in pixels.
POINT CellCentre(int column, int row) {
  return POINT{column * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2};
}

// What a person does to the window, step by step.
using Input = std::function<void(HeadlessDriver&)>;

Input Keys(std::vector<WORD> keys) {
  return [keys](HeadlessDriver& d) {
    for (WORD key : keys) d.Key(key);
  };
}
// Alt+Space and an item's letter: "i" Siirrä, "m" Muuta kokoa.
Input SystemMenuItem(char letter) {
  return [letter](HeadlessDriver& d) {
    d.Key(VK_SPACE, false, false, true);
    d.Type(std::string(1, letter));
  };
}
Input Repeat(WORD key, int times) { return Keys(std::vector<WORD>(static_cast<std::size_t>(times), key)); }
// Drags from one cell of the screen to another with the left button.
Input DragCells(int fromColumn, int fromRow, int toColumn, int toRow) {
  return [=](HeadlessDriver& d) {
    const HWND any = GetTopWindow(nullptr);
    POINT from = CellCentre(fromColumn, fromRow);
    POINT to = CellCentre(toColumn, toRow);
    ScreenToClient(any, &from);
    ScreenToClient(any, &to);
    d.Drag(any, from, to);
  };
}

struct Case {
  const char* name;
  std::vector<Input> inputs;  // one per wait of the program
  Cells expected;
  DWORD style = WS_OVERLAPPEDWINDOW;
  bool maximized = false;
};

// The window: 40 x 12 cells at column 4, row 2, with a menu bar; its border
// is the rectangle's outer ring of cells and its caption the row below the
// top line.
void RunCases(const std::vector<Case>& cases, HeadlessDriver& driver) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND main = CreateWindow("MenuJournal", "Saldora", c.style | WS_VISIBLE, 4 * kCellWidth,
                                   2 * kCellHeight, 40 * kCellWidth, 12 * kCellHeight, nullptr, SampleBar(),
                                   nullptr, nullptr);
    ASSERT_TRUE(main);
    if (c.maximized) ShowWindow(main, SW_SHOWMAXIMIZED);
    for (const Input& input : c.inputs) driver.Then(input);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    ASSERT_TRUE(IsWindow(main));
    EXPECT_EQ(Text(CellsOf(main)), Text(c.expected));
    EXPECT_EQ(IsZoomed(main) != 0, c.maximized);
    EXPECT_EQ(GetCapture(), HWND{});
    EXPECT_EQ(GetFocus(), main);  // the keys go back to it
    DestroyWindow(main);
  }
}

TEST_F(MenuTest, SystemMenuMovesAndSizesByTheArrows) {
  const std::vector<Case> cases = {
      {"Siirrä, two right, one down, Enter",
       {SystemMenuItem('i'), Keys({VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN})},
       {6, 3, 40, 12}},
      {"Siirrä, Esc puts it back", {SystemMenuItem('i'), Keys({VK_RIGHT, VK_DOWN, VK_ESCAPE})},
       {4, 2, 40, 12}},
      {"Siirrä stops at the top left",
       {SystemMenuItem('i'), Repeat(VK_LEFT, 9), Repeat(VK_UP, 9), Keys({VK_RETURN})},
       {0, 0, 40, 12}},
      {"Siirrä stops at the bottom right",
       {SystemMenuItem('i'), Repeat(VK_RIGHT, 30), Repeat(VK_DOWN, 30), Keys({VK_RETURN})},
       {20, 8, 40, 12}},
      {"Siirrä ends where a click comes",
       {SystemMenuItem('i'), Keys({VK_LEFT}), DragCells(50, 18, 50, 18)},
       {3, 2, 40, 12}},
      {"Muuta kokoa by the lower right corner",
       {SystemMenuItem('m'), Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN})},
       {4, 2, 43, 14}},
      {"Muuta kokoa, Esc puts it back", {SystemMenuItem('m'), Keys({VK_LEFT, VK_UP, VK_ESCAPE})},
       {4, 2, 40, 12}},
      // The frame, caption and menu row with one row inside; 12 cells across.
      {"Muuta kokoa no smaller than its frame",
       {SystemMenuItem('m'), Repeat(VK_LEFT, 40), Repeat(VK_UP, 20), Keys({VK_RETURN})},
       {4, 2, 12, 5}},
      {"Muuta kokoa no larger than the screen",
       {SystemMenuItem('m'), Repeat(VK_RIGHT, 40), Repeat(VK_DOWN, 20), Keys({VK_RETURN})},
       {4, 2, 56, 18}},
      // Grayed items take the highlight, and nothing happens.
      {"a maximized window neither moves nor sizes",
       {SystemMenuItem('i'), Keys({VK_RETURN, VK_ESCAPE, VK_ESCAPE}), SystemMenuItem('m'),
        Keys({VK_RETURN, VK_ESCAPE, VK_ESCAPE}), Keys({VK_LEFT, VK_UP})},
       {0, 0, 60, 20}, WS_OVERLAPPEDWINDOW, true},
      {"a window without a sizing frame moves but does not size",
       {SystemMenuItem('m'), Keys({VK_RETURN, VK_ESCAPE, VK_ESCAPE}), SystemMenuItem('i'),
        Keys({VK_RIGHT, VK_RETURN})},
       {5, 2, 40, 12}, WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME},
  };
  RunCases(cases, driver);
}

TEST_F(MenuTest, DraggingTheCaptionMovesTheWindowAndDraggingTheFrameSizesIt) {
  // The window's cells: columns 4 to 43, rows 2 to 13; the caption is row 3.
  const std::vector<Case> cases = {
      {"the caption", {DragCells(20, 3, 25, 6)}, {9, 5, 40, 12}},
      {"the caption, as far as the screen goes", {DragCells(20, 3, 59, 19)}, {20, 8, 40, 12}},
      {"the caption, up past the top", {DragCells(20, 3, 18, 0)}, {2, 0, 40, 12}},
      {"the right line", {DragCells(43, 8, 48, 8)}, {4, 2, 45, 12}},
      {"the bottom line", {DragCells(20, 13, 20, 15)}, {4, 2, 40, 14}},
      {"the left line", {DragCells(4, 8, 2, 8)}, {2, 2, 42, 12}},
      {"the top line", {DragCells(20, 2, 20, 0)}, {4, 0, 40, 14}},
      {"the lower right corner", {DragCells(43, 13, 40, 10)}, {4, 2, 37, 9}},
      {"the upper left corner", {DragCells(4, 2, 10, 5)}, {10, 5, 34, 9}},
      {"the left line past the right one", {DragCells(4, 8, 55, 8)}, {32, 2, 12, 12}},
      {"the caption of a maximized window", {DragCells(20, 1, 30, 8)}, {0, 0, 60, 20}, WS_OVERLAPPEDWINDOW,
       true},
      {"the frame of a window that cannot be sized", {DragCells(43, 8, 48, 8)}, {4, 2, 40, 12},
       WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME},
      {"the caption of a window that cannot be sized", {DragCells(20, 3, 21, 4)}, {5, 3, 40, 12},
       WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME},
  };
  RunCases(cases, driver);
}

TEST_F(MenuTest, TheWindowFollowsTheDragAndTellsOfItsNewSize) {
  const HWND main = MainWindow(SampleBar(), "Saldora", 4 * kCellWidth, 2 * kCellHeight);
  std::vector<std::string> seen;
  react = [&](HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_SIZE) {
      seen.push_back(std::to_string(LOWHALF(lParam) / kCellWidth) + "x" +
                     std::to_string(HIGHHALF(lParam) / kCellHeight));
    }
  };
  driver.Then(DragCells(43, 13, 47, 15));
  RunLoop();
  // Halfway and at the end; the client area is the window less its frame,
  // caption and menu row.
  EXPECT_EQ(seen, (std::vector<std::string>{"40x9", "42x10"}));
  EXPECT_EQ(Text(CellsOf(main)), "4,2 44x14");
}

TEST_F(MenuTest, AltShiftF6StepsBackThroughTheWindows) {
  const HWND a = MainWindow(nullptr, "a", 0, 0);
  const HWND b = MainWindow(nullptr, "b", 8 * 8, 2 * 16);
  const HWND c = MainWindow(nullptr, "c", 16 * 8, 4 * 16);
  ASSERT_EQ(GetActiveWindow(), c);
  std::vector<HWND> active;
  const auto note = [&](HeadlessDriver&) { active.push_back(GetActiveWindow()); };
  const auto back = [](HeadlessDriver& d) { d.Key(VK_F6, true, false, true); };
  const auto forward = [](HeadlessDriver& d) { d.Key(VK_F6, false, false, true); };
  for (int i = 0; i < 4; ++i) driver.Then(back).Then(note);
  // Forward again undoes the steps back.
  for (int i = 0; i < 2; ++i) driver.Then(forward).Then(note);
  RunLoop();
  EXPECT_EQ(active, (std::vector<HWND>{b, a, c, b, c, a}));
  EXPECT_EQ(GetFocus(), a);
}

}  // namespace
}  // namespace platform
