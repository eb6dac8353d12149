// A minimized window is reached by the keys alone: after "Pienennä" its icon
// takes the keys, and keeps them when a dialog opened over it ends or a
// window beside it closes; a click on the icon opens its system menu.
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "tests/platform/menu_test_support.h"

namespace platform {
namespace {

using namespace menu_test;

using Input = std::function<void(HeadlessDriver&)>;

Input Key(WORD key, bool alt = false) {
  return [key, alt](HeadlessDriver& d) { d.Key(key, false, false, alt); };
}
const Input kMinimize = [](HeadlessDriver& d) {
  d.Key(VK_SPACE, false, false, true);
  d.Type("n");  // Pienennä
};
Input Check(std::function<void()> check) {
  return [check](HeadlessDriver&) { check(); };
}

TEST_F(MenuTest, AnIconKeepsTheKeysAfterADialogOverItOrAWindowBesideIt) {
  enum class End { kRestored, kClosed };
  struct Case {
    const char* name;
    std::vector<Input> inputs;  // one per wait, after the window became an icon
    End end;
  };
  HWND main;
  const auto iconHasTheKeys = Check([&] {
    EXPECT_TRUE(IsIconic(main));
    EXPECT_EQ(GetActiveWindow(), main);
  });
  const Case cases[] = {
      {"a box closed by Esc, then Alt+Space and Enter",
       {Key(VK_F2), Key(VK_ESCAPE), iconHasTheKeys, Key(VK_SPACE, true), Key(VK_RETURN)}, End::kRestored},
      {"a box closed by Enter, then Alt+F4",
       {Key(VK_F2), Key(VK_RETURN), iconHasTheKeys, Key(VK_F4, true)},
       End::kClosed},
      {"two boxes in turn, then Enter on the icon",
       {Key(VK_F2), Key(VK_ESCAPE), Key(VK_F2), Key(VK_ESCAPE), iconHasTheKeys, Key(VK_RETURN)},
       End::kRestored},
      {"a box, then a click on the icon and Enter",
       {Key(VK_F2), Key(VK_ESCAPE), [](HeadlessDriver& d) { ClickText(d, "Saldora"); },
        Check([] { EXPECT_EQ(HighlightedTexts(), (std::vector<std::string>{"Palauta"})); }), Key(VK_RETURN)},
       End::kRestored},
      {"a window beside the icon closes, then Alt+Space and Enter",
       {Key(VK_F3), Check([&] { EXPECT_NE(GetActiveWindow(), main); }), Key(VK_F4, true), iconHasTheKeys,
        Key(VK_SPACE, true), Key(VK_RETURN)},
       End::kRestored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main = MainWindow(SampleBar());
    // F2 asks in a box over the window, as the program's commands do; F3
    // opens a window of its own beside it.
    react = [&](HWND window, UINT message, WPARAM wParam, LPARAM) {
      if (window != main || message != WM_KEYDOWN) return;
      if (wParam == VK_F2) MessageBox(main, "Talleta muutokset?", "Saldora", MB_YESNOCANCEL);
      if (wParam == VK_F3) MainWindow(nullptr, "Ohje", 20 * kCellWidth, 4 * kCellHeight);
    };
    driver.Then(kMinimize);
    for (const Input& input : c.inputs) driver.Then(input);
    RunLoop();
    react = nullptr;
    if (c.end == End::kClosed) {
      EXPECT_FALSE(IsWindow(main));
    } else {
      EXPECT_FALSE(IsIconic(main));
      EXPECT_EQ(GetActiveWindow(), main);
      EXPECT_EQ(GetFocus(), main);
    }
    for (HWND h = GetTopWindow(nullptr); h; h = GetTopWindow(nullptr)) DestroyWindow(h);
  }
}

}  // namespace
}  // namespace platform
