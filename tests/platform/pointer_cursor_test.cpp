// What the pointer shows where a front end draws it itself: the class
// cursor of the window under it, a parent's for a child without one, the
// arrow elsewhere, while a window has the mouse and for a class without a
// cursor; the program's own cursor over everything while it is set.
#include "platform/pointer_cursor.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"

namespace platform {
namespace {

LRESULT Plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

HWND Make(const char* className, HCURSOR cursor, DWORD style, RECT r, HWND parent = HWND{}) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = Plain;
  windowClass.hCursor = cursor;
  windowClass.lpszClassName = className;
  RegisterClass(&windowClass);
  const HWND window = CreateWindow(className, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   parent, HMENU{}, HINSTANCE{}, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

TEST(PointerCursorTest, TheWindowUnderThePointerChooses) {
  HeadlessDriver driver(80, 25);
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  const HCURSOR beam = LoadCursor(nullptr, IDC_IBEAM);
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  const HWND help = Make("Help", cross, WS_OVERLAPPEDWINDOW, RECT{0, 0, 320, 240});
  const HWND inside = Make("Inside", HCURSOR{}, WS_CHILD | WS_VISIBLE, RECT{16, 16, 96, 64}, help);
  const HWND field = Make("Field", beam, WS_CHILD | WS_VISIBLE, RECT{16, 96, 96, 128}, help);
  const HWND bare = Make("Bare", HCURSOR{}, WS_OVERLAPPEDWINDOW, RECT{400, 0, 560, 160});
  ASSERT_TRUE(IsWindow(inside) && IsWindow(field) && IsWindow(bare));

  POINT inInside{40, 40};
  ClientToScreen(inside, &inInside);
  POINT inField{40, 8};
  ClientToScreen(field, &inField);
  POINT inBare{40, 40};
  ClientToScreen(bare, &inBare);
  struct Case {
    const char* where;
    POINT at;
    HCURSOR expected;
  };
  const Case cases[] = {
      {"a child without a cursor takes its parent's", inInside, cross},
      {"a child with its own", inField, beam},
      {"a window whose class has none", inBare, arrow},
      {"the desktop", POINT{600, 380}, arrow},
  };
  for (const Case& c : cases) EXPECT_EQ(CursorAt(c.at).value, c.expected.value) << c.where;

  // The busy cursor covers every window while it is set; the arrow set
  // back gives the windows theirs again.
  SetCursor(wait);
  EXPECT_EQ(CursorAt(inField).value, wait.value);
  EXPECT_EQ(CursorAt(POINT{600, 380}).value, wait.value);
  SetCursor(arrow);
  EXPECT_EQ(CursorAt(inField).value, beam.value);

  // While a window has the mouse (a menu, a drag), the pointer is the arrow.
  SetCapture(bare);
  EXPECT_EQ(CursorAt(inInside).value, arrow.value);
  ReleaseCapture();
  EXPECT_EQ(CursorAt(inInside).value, cross.value);
}

TEST(PointerCursorTest, AWindowsIconIsItsClasss) {
  HeadlessDriver driver(80, 25);
  const HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = Plain;
  windowClass.hIcon = icon;
  windowClass.lpszClassName = "WithIcon";
  ASSERT_TRUE(RegisterClass(&windowClass));
  const HWND window = CreateWindow("WithIcon", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND{}, HMENU{},
                                   HINSTANCE{}, nullptr);
  const HWND plain = Make("NoIcon", HCURSOR{}, WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100});
  EXPECT_EQ(ClassIconOf(window).value, icon.value);
  EXPECT_FALSE(ClassIconOf(plain));
  DestroyWindow(window);
  EXPECT_FALSE(ClassIconOf(window)) << "a stale window has none";
}

}  // namespace
}  // namespace platform
