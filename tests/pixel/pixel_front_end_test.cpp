// The window model on a front end's pixels: what it tells the display has
// changed, the caret in pixels, a screen resized in pixels, and the text
// metrics GetTextMetrics reads from the pixel look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/menu.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "tests/pixel/pixel_screen.h"

namespace pixel_test {
namespace {

using namespace platform;

// Edges that coincide count as covered. The damage may be larger than what changed, so the tests
// ask only that it holds at least the rectangle named.
bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// A step given to driver_.Then does not run where it is written but while Loop waits for messages.
// What a step captures by reference must therefore live until Loop returns, and a result is
// checked in a later step or after Loop.
class PixelFrontEndTest : public ::testing::Test {
 protected:
  PixelFrontEndTest() : screen_(400, 300), driver_(screen_.Surface(), screen_.Look()) {
    WNDCLASS plain;
    plain.lpfnWndProc = DefWindowProc;
    plain.lpszClassName = "Plain";
    plain.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&plain);
  }
  // A fatal failure here keeps the test body from running, so no window is made on a look that did
  // not load. An ASSERT cannot stand in the constructor, since it returns.
  void SetUp() override { ASSERT_TRUE(screen_.Loaded()) << screen_.Error(); }

  // Runs a message loop until the steps run out.
  void Loop() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  // The order of these two matters: driver_ is built from the surface and look of screen_, so
  // screen_ has to be constructed first and destroyed last.
  PixelScreen screen_;
  HeadlessDriver driver_;
};

TEST_F(PixelFrontEndTest, TheDisplayHearsWhatChangedAndNothingWhenNothingDid) {
  const HWND window = CreateWindow("Plain", "Ikkuna", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 200, 120,
                                   nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  RECT shownAtStart{};
  RECT afterMove{};
  // Clearing the damage after noting it leaves the next step only what was drawn since. Without
  // that the whole first screen would still be in it.
  driver_.Then([&](HeadlessDriver& d) {
    shownAtStart = d.Damage();
    d.ClearDamage();
  });
  driver_.Then([&](HeadlessDriver& d) {
    EXPECT_TRUE(IsRectEmpty(d.Damage())) << "a wait with nothing drawn";
    // The move comes after the check in the same step, so its damage is read one step later, once
    // the loop has gone round.
    MoveWindow(window, 150, 100, 200, 120, 1);
  });
  driver_.Then([&](HeadlessDriver& d) { afterMove = d.Damage(); });
  Loop();
  EXPECT_TRUE(Covers(shownAtStart, RECT{0, 0, 400, 300})) << "the first show is the whole screen";
  EXPECT_EQ(driver_.ScreenLines(), std::vector<std::string>{" "}) << "no cells of an earlier screen";
  // The window goes from {50, 40, 250, 160} to {150, 100, 350, 220}; the rectangle around both is
  // {50, 40, 350, 220}. Damage for the new place alone would leave the old picture standing on the
  // screen.
  EXPECT_TRUE(Covers(afterMove, RECT{50, 40, 350, 220})) << "where the window was and where it is";
  // The point 10, 10 lies outside both places of the window, so the desktop's own colour must be
  // there.
  EXPECT_EQ(screen_.Surface().PixelAt(10, 10), GetSysColor(COLOR_BACKGROUND));
}

// The caret is placed in client coordinates but reported in screen coordinates. A popup without
// border has its client area at its own corner, so 17, 5 in a window at 30, 20 becomes 47, 25.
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
  // On the first screen this window fits, ending at 390, 280. On the one of 320 by 240 it would
  // reach past both the right and the bottom edge.
  const HWND beyond = CreateWindow("Plain", "Pieni", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 90, 80, nullptr,
                                   nullptr, nullptr, nullptr);
  driver_.Then([&](HeadlessDriver& d) {
    // The surface and the driver are resized apart and must be given the same size; the surface
    // goes first, so that the pixels are there when the driver takes up the new screen.
    screen_.Surface().Resize(320, 240);
    d.Resize(320, 240);
  });
  driver_.Then([&](HeadlessDriver&) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
    RECT r;
    GetWindowRect(maximized, &r);
    // A maximized window is exactly as large as the screen, with no frame hanging over the edges,
    // and follows the screen to its new size.
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 240);
    GetWindowRect(beyond, &r);
    EXPECT_LE(r.right, 320) << "moved back onto the screen";
    EXPECT_LE(r.bottom, 240);
  });
  Loop();
}

TEST_F(PixelFrontEndTest, TheCaptionsBoxesMaximizeRestoreAndMinimize) {
  const HWND window = CreateWindow("Plain", "Ikkuna", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 200, 120,
                                   nullptr, nullptr, nullptr, nullptr);
  // It starts at 260, to the right of the first window's edge at 250, so it does not cover the
  // boxes that are clicked.
  const HWND fixed = CreateWindow("Plain", "Vakio", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 260, 10,
                                  120, 80, nullptr, nullptr, nullptr, nullptr);
  const pixel::PixelLook& look = screen_.Look();
  // The frame is described from the window as it is at the moment of the call, because the boxes
  // move when the window is maximized or restored.
  auto boxCentre = [&](HWND of, WPARAM command) {
    FrameInfo frame;
    frame.style = static_cast<DWORD>(GetWindowLong(of, GWL_STYLE));
    GetWindowRect(of, &frame.window);
    frame.maximized = IsZoomed(of) != 0;
    const RECT box = look.CaptionBoxRect(frame, command);
    return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  };
  FrameInfo plain;
  plain.style = static_cast<DWORD>(GetWindowLong(fixed, GWL_STYLE));
  GetWindowRect(fixed, &plain.window);
  EXPECT_TRUE(IsRectEmpty(look.CaptionBoxRect(plain, SC_MAXIMIZE))) << "no box without its style";
  EXPECT_TRUE(IsRectEmpty(look.CaptionBoxRect(plain, SC_MINIMIZE)));
  // The centre is worked out when the step runs, not when it is queued. The command is captured by
  // value, since the parameter is gone by the time Loop runs the step.
  auto click = [&](WPARAM command) {
    driver_.Then([&, command](HeadlessDriver& d) {
      const POINT at = boxCentre(window, command);
      d.ClickScreen(at.x, at.y);
    });
  };
  click(SC_MAXIMIZE);
  driver_.Then([&](HeadlessDriver&) { EXPECT_TRUE(IsZoomed(window)); });
  click(SC_MAXIMIZE);
  driver_.Then([&](HeadlessDriver&) {
    EXPECT_FALSE(IsZoomed(window)) << "the same box restores";
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right - r.left, 200);
  });
  click(SC_MINIMIZE);
  driver_.Then([&](HeadlessDriver&) {
    EXPECT_TRUE(IsIconic(window));
    // Its icon stands in the first slot at the bottom left: a class without
    // a picture shows a raised square there.
    const RECT slot = look.IconSlotRect(0, 400, 300);
    EXPECT_EQ(slot.left, 0);
    EXPECT_EQ(slot.bottom, 300);
    // Sampled at the slot's middle and ten pixels down, to meet the face of the square and not its
    // edge.
    EXPECT_EQ(screen_.Surface().PixelAt((slot.left + slot.right) / 2, slot.top + 10), GetSysColor(COLOR_BTNFACE));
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
  // The field's own width less the edge on both sides; only the right side is used below.
  const RECT inside{0, 0, width - 2 * pixel::PixelLook::kChildEdge, 16};
  // Works out the expected count apart from the field: one letter more is taken as long as the
  // whole beginning of the text, measured in the dialog font, stays within the room less 4 pixels.
  auto fitting = [&](const std::string& text) {
    std::size_t count = 0;
    while (count < text.size() &&
           screen_.Fonts().TextWidth(text.substr(0, count + 1), TextFont::kDialog) <= inside.right - 4) {
      ++count;
    }
    return static_cast<int>(count);
  };
  // Forty letters are meant to overrun the field in either width, and still fit the buffer of 64
  // that reads them back.
  const std::string narrow(40, 'i');
  const std::string wide(40, 'W');
  const Case cases[] = {
      {"12.24.1991", 10},
      {narrow.c_str(), fitting(narrow)},
      {wide.c_str(), fitting(wide)},
  };
  // With letters of one width both counts would be equal, and the cases could not show that pixels
  // are what limits the field.
  ASSERT_GT(fitting(narrow), fitting(wide));
  for (const Case& c : cases) {
    driver_.Then([&](HeadlessDriver& d) {
      // The cases share one field, so each starts by emptying it; otherwise the text before would
      // take up the room.
      SetWindowText(field, "");
      SetFocus(field);
      d.Type(c.typed);
    });
    // Read in a step of its own, so that the typed keys have passed through the message loop
    // first.
    driver_.Then([&](HeadlessDriver&) {
      char text[64] = {};
      GetWindowText(field, text, sizeof text);
      EXPECT_EQ(std::string(text), std::string(c.typed).substr(0, static_cast<std::size_t>(c.kept))) << c.typed;
    });
  }
  // Nothing has been typed yet, as the steps only run in Loop; the difference afterwards counts
  // this test's beeps alone.
  const int beeps = driver_.Beeps();
  Loop();
  // The date fits whole and adds none. If 20 narrow and 6 wide letters fitted, the sum would be 20
  // + 34 = 54.
  EXPECT_EQ(driver_.Beeps() - beeps, (40 - fitting(narrow)) + (40 - fitting(wide))) << "each refused key beeps";
}

// Needs neither window nor loop: the metrics follow the font selected into the context, so
// selecting another stock font changes what the same call returns.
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
  // The flag is clear for the font of one width and set for the system font below.
  EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_VARIABLE_PITCH, 0);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  ASSERT_TRUE(GetTextMetrics(dc, &metrics));
  EXPECT_EQ(metrics.tmHeight, screen_.Fonts().Metrics(TextFont::kSystem).height);
  EXPECT_NE(metrics.tmPitchAndFamily & TMPF_VARIABLE_PITCH, 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace pixel_test
