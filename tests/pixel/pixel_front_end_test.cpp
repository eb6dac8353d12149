// The window model on a front end's pixels: what it tells the display has
// changed, the caret in pixels, a screen resized in pixels, and the text
// metrics GetTextMetrics reads from the pixel look.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "tests/pixel/pixel_screen.h"

namespace pixel_test {
namespace {

using namespace platform;

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

class PixelFrontEndTest : public ::testing::Test {
 protected:
  PixelFrontEndTest() : screen_(400, 300), driver_(screen_.Surface(), screen_.Look()) {
    WNDCLASS plain;
    plain.lpfnWndProc = DefWindowProc;
    plain.lpszClassName = "Plain";
    plain.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&plain);
  }
  void SetUp() override { ASSERT_TRUE(screen_.Loaded()) << screen_.Error(); }

  // Runs a message loop until the steps run out.
  void Loop() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  PixelScreen screen_;
  HeadlessDriver driver_;
};

TEST_F(PixelFrontEndTest, TheDisplayHearsWhatChangedAndNothingWhenNothingDid) {
  const HWND window = CreateWindow("Plain", "Ikkuna", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 200, 120,
                                   nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  RECT shownAtStart{};
  RECT afterMove{};
  driver_.Then([&](HeadlessDriver& d) {
    shownAtStart = d.Damage();
    d.ClearDamage();
  });
  driver_.Then([&](HeadlessDriver& d) {
    EXPECT_TRUE(IsRectEmpty(d.Damage())) << "a wait with nothing drawn";
    MoveWindow(window, 150, 100, 200, 120, 1);
  });
  driver_.Then([&](HeadlessDriver& d) { afterMove = d.Damage(); });
  Loop();
  EXPECT_TRUE(Covers(shownAtStart, RECT{0, 0, 400, 300})) << "the first show is the whole screen";
  EXPECT_TRUE(Covers(afterMove, RECT{50, 40, 350, 220})) << "where the window was and where it is";
  EXPECT_EQ(screen_.Surface().PixelAt(10, 10), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(PixelFrontEndTest, TheCaretIsShownInPixelsAsLargeAsItWasMade) {
  const HWND window = CreateWindow("Plain", "", WS_POPUP | WS_VISIBLE, 30, 20, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
  driver_.Then([&](HeadlessDriver&) {
    CreateCaret(window, nullptr, 2, 13);
    SetCaretPos(17, 5);
    ShowCaret(window);
  });
  driver_.Then([&](HeadlessDriver& d) {
    const DisplayState& state = d.LastDisplayState();
    EXPECT_TRUE(state.caretShown);
    EXPECT_EQ(state.caret.left, 47);
    EXPECT_EQ(state.caret.top, 25);
    EXPECT_EQ(state.caret.right - state.caret.left, 2);
    EXPECT_EQ(state.caret.bottom - state.caret.top, 13);
  });
  Loop();
}

TEST_F(PixelFrontEndTest, AScreenResizedInPixelsCarriesItsWindows) {
  const HWND maximized = CreateWindow("Plain", "Iso", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                      nullptr, nullptr, nullptr);
  ShowWindow(maximized, SW_MAXIMIZE);
  const HWND beyond = CreateWindow("Plain", "Pieni", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 90, 80, nullptr,
                                   nullptr, nullptr, nullptr);
  driver_.Then([&](HeadlessDriver& d) {
    screen_.Surface().Resize(320, 240);
    d.Resize(320, 240);
  });
  driver_.Then([&](HeadlessDriver&) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
    RECT r;
    GetWindowRect(maximized, &r);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 240);
    GetWindowRect(beyond, &r);
    EXPECT_LE(r.right, 320) << "moved back onto the screen";
    EXPECT_LE(r.bottom, 240);
  });
  Loop();
}

// A field without sideways scrolling takes what it shows whole: narrow
// letters more than wide ones, and a date of ten characters in the entry
// dialog's date field of 42 units.
TEST_F(PixelFrontEndTest, AFieldThatDoesNotScrollTakesWhatFitsItsPixels) {
  const HWND parent = CreateWindow("Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr,
                                   nullptr);
  const int width = DialogUnitsToPixelsX(screen_.Look(), 42);
  const HWND field = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, width, 20, parent,
                                  ControlId(1), nullptr, nullptr);
  ASSERT_TRUE(field);
  struct Case {
    const char* typed;
    int kept;  // characters the field keeps
  };
  const RECT inside{0, 0, width - 2 * pixel::PixelLook::kChildEdge, 16};
  auto fitting = [&](const std::string& text) {
    std::size_t count = 0;
    while (count < text.size() &&
           screen_.Fonts().TextWidth(text.substr(0, count + 1), TextFont::kDialog) <= inside.right - 4) {
      ++count;
    }
    return static_cast<int>(count);
  };
  const std::string narrow(40, 'i');
  const std::string wide(40, 'W');
  const Case cases[] = {
      {"12.24.1991", 10},
      {narrow.c_str(), fitting(narrow)},
      {wide.c_str(), fitting(wide)},
  };
  ASSERT_GT(fitting(narrow), fitting(wide));
  for (const Case& c : cases) {
    driver_.Then([&](HeadlessDriver& d) {
      SetWindowText(field, "");
      SetFocus(field);
      d.Type(c.typed);
    });
    driver_.Then([&](HeadlessDriver&) {
      char text[64] = {};
      GetWindowText(field, text, sizeof text);
      EXPECT_EQ(std::string(text), std::string(c.typed).substr(0, static_cast<std::size_t>(c.kept))) << c.typed;
    });
  }
  const int beeps = driver_.Beeps();
  Loop();
  EXPECT_EQ(driver_.Beeps() - beeps, (40 - fitting(narrow)) + (40 - fitting(wide))) << "each refused key beeps";
}

TEST_F(PixelFrontEndTest, TextMetricsAreTheRealFonts) {
  const HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRIC metrics;
  SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  ASSERT_TRUE(GetTextMetrics(dc, &metrics));
  const FontMetrics& fixed = screen_.Fonts().Metrics(TextFont::kFixed);
  EXPECT_EQ(metrics.tmHeight, fixed.height);
  EXPECT_EQ(metrics.tmAveCharWidth, fixed.averageWidth);
  EXPECT_EQ(metrics.tmDescent, fixed.descent);
  EXPECT_EQ(metrics.tmInternalLeading, fixed.internalLeading);
  EXPECT_EQ(metrics.tmExternalLeading, fixed.externalLeading);
  EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_VARIABLE_PITCH, 0);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  ASSERT_TRUE(GetTextMetrics(dc, &metrics));
  EXPECT_EQ(metrics.tmHeight, screen_.Fonts().Metrics(TextFont::kSystem).height);
  EXPECT_NE(metrics.tmPitchAndFamily & TMPF_VARIABLE_PITCH, 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace pixel_test
