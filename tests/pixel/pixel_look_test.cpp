// The pixel look's geometry: client areas of each kind of frame, scroll
// bars' parts and positions, popup rows, an edit field's caret and the
// index under a point, dialog units, and the room it gives dialog texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/styles.h"
#include "platform/window.h"
#include "tests/pixel/pixel_screen.h"

namespace pixel_test {
namespace {

using platform::FrameInfo;
using platform::POINT;
using platform::RECT;
using platform::ScrollBarPart;
using platform::pixel::PixelLook;

// The tests ask the look only for geometry and text widths and draw nothing, so a screen of one
// pixel is enough.
class PixelLookTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen_.Loaded()) << screen_.Error(); }
  const PixelLook& Look() const { return screen_.Look(); }

 private:
  PixelScreen screen_{1, 1};
};

::testing::AssertionResult Equal(const RECT& a, const RECT& b) {
  if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom) {
    return ::testing::AssertionSuccess();
  }
  // Both rectangles are printed, since a bare false would not tell which edge is off.
  return ::testing::AssertionFailure() << "{" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom
                                       << "} is not {" << b.left << ", " << b.top << ", " << b.right << ", "
                                       << b.bottom << "}";
}

TEST_F(PixelLookTest, TheClientAreaLiesInsideEachKindOfFrame) {
  using namespace platform;
  struct Case {
    const char* what;
    DWORD style;
    bool menu;
    bool vertical;
    bool horizontal;
    RECT client;  // of a window at {100, 50, 500, 350}
  };
  // The expected rectangles are built from the look's own constants, so a changed measure moves
  // them along; what is tested is which parts are taken off which side.
  constexpr int F = PixelLook::kFrame;
  constexpr int C = PixelLook::kCaption;
  constexpr int M = PixelLook::kMenuBar;
  constexpr int S = PixelLook::kScrollBar;
  constexpr int E = PixelLook::kChildEdge;
  // Caption and menu bar lower only the top edge, the frame narrows each side, and scroll bars
  // take from the right and the bottom inside the border. A popup's border is one pixel, while a
  // child's is kChildEdge.
  const Case cases[] = {
      {"main window", WS_OVERLAPPEDWINDOW, true, false, false, {100 + F, 50 + F + C + M, 500 - F, 350 - F}},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false, false, false,
       {100 + F, 50 + F + C, 500 - F, 350 - F}},
      {"popup with a line", WS_POPUP | WS_BORDER, false, false, false, {101, 51, 499, 349}},
      {"bare popup", WS_POPUP, false, false, false, {100, 50, 500, 350}},
      {"list with both bars", WS_CHILD | WS_BORDER, false, true, true,
       {100 + E, 50 + E, 500 - E - S, 350 - E - S}},
      // A child's low bits are its own styles, not a dialog's frame.
      {"child without border", WS_CHILD | DS_MODALFRAME, false, true, false, {100, 50, 500 - S, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameInfo frame;
    frame.style = c.style;
    frame.window = RECT{100, 50, 500, 350};
    frame.hasMenu = c.menu;
    frame.vertical.shown = c.vertical;
    frame.horizontal.shown = c.horizontal;
    EXPECT_TRUE(Equal(Look().ClientRect(frame), c.client));
    if (c.menu) {
      // The menu bar fills the strip between the caption and the client area: its bottom, 50 + F +
      // C + M, is the client's top in the first case.
      EXPECT_TRUE(Equal(Look().MenuBarRect(frame), RECT{100 + F, 50 + F + C, 500 - F, 50 + F + C + M}));
    }
  }
}

// Describes a frame without making a window. A child with no border has its vertical bar along the
// right edge over the full height, so y in the tests is also the distance along the bar.
FrameInfo ListWithBar(int minimum, int maximum, int position, int height) {
  FrameInfo frame;
  frame.style = platform::WS_CHILD;
  frame.window = RECT{0, 0, 100, height};
  frame.vertical = platform::ScrollBarState{true, minimum, maximum, position};
  return frame;
}

TEST_F(PixelLookTest, AScrollBarsPartsFollowEachOtherAlongItsLength) {
  const FrameInfo frame = ListWithBar(0, 10, 5, 200);
  const RECT thumb = Look().ThumbRect(frame, platform::SB_VERT);
  const int x = 100 - PixelLook::kScrollBar / 2;
  struct Case {
    int y;
    ScrollBarPart part;
  };
  // The parts meet without gap or overlap, a bottom edge belonging to the part after it. In 200
  // pixels the arrows take 0 to 15 and 184 to 199, and 200 is already outside. The thumb's limits
  // come from ThumbRect, so the hit test has to agree with the rectangle reported.
  const Case cases[] = {
      {0, ScrollBarPart::kLineUp},        {15, ScrollBarPart::kLineUp},
      {16, ScrollBarPart::kPageUp},       {thumb.top - 1, ScrollBarPart::kPageUp},
      {thumb.top, ScrollBarPart::kThumb}, {thumb.bottom - 1, ScrollBarPart::kThumb},
      {thumb.bottom, ScrollBarPart::kPageDown}, {183, ScrollBarPart::kPageDown},
      {184, ScrollBarPart::kLineDown},    {199, ScrollBarPart::kLineDown},
      {200, ScrollBarPart::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Look().HitScrollBar(frame, platform::SB_VERT, POINT{x, c.y}), c.part) << "y " << c.y;
  }
  EXPECT_EQ(Look().HitScrollBar(frame, platform::SB_VERT, POINT{10, 100}), ScrollBarPart::kNone) << "the client";
}

// Each position is turned into a thumb and the thumb's middle back into a position. Rounding must
// not lose a step: between the arrows there are 268 pixels, less the thumb, for the 43 steps from
// -3 to 40. The minimum below zero shows that positions are counted from the minimum and not from
// 0.
TEST_F(PixelLookTest, TheThumbStandsForItsPositionBothWays) {
  for (int position = -3; position <= 40; ++position) {
    SCOPED_TRACE(position);
    const FrameInfo frame = ListWithBar(-3, 40, position, 300);
    const RECT thumb = Look().ThumbRect(frame, platform::SB_VERT);
    ASSERT_GE(thumb.top, PixelLook::kScrollBar);
    ASSERT_LE(thumb.bottom, 300 - PixelLook::kScrollBar);
    const POINT middle{90, (thumb.top + thumb.bottom) / 2};
    EXPECT_EQ(Look().ScrollPositionAt(frame, platform::SB_VERT, middle), position);
  }
  // Dragged past the ends, the position stays in its range.
  const FrameInfo frame = ListWithBar(-3, 40, 0, 300);
  EXPECT_EQ(Look().ScrollPositionAt(frame, platform::SB_VERT, POINT{90, -50}), -3);
  EXPECT_EQ(Look().ScrollPositionAt(frame, platform::SB_VERT, POINT{90, 900}), 40);
}

// At 40 pixels two arrows of 16 leave only 8, which is too little for a thumb; from 31 down not
// even the arrows have their full length. The topmost pixel must still scroll up a line, even in a
// bar one pixel high.
TEST_F(PixelLookTest, ABarTooShortForAThumbKeepsItsArrows) {
  for (int height : {40, 31, 10, 1}) {
    SCOPED_TRACE(height);
    const FrameInfo frame = ListWithBar(0, 10, 3, height);
    EXPECT_TRUE(platform::IsRectEmpty(Look().ThumbRect(frame, platform::SB_VERT)));
    EXPECT_EQ(Look().HitScrollBar(frame, platform::SB_VERT, POINT{90, 0}), ScrollBarPart::kLineUp);
    // With no thumb to drag the answer is 0, the least of this range, and not the bar's current
    // position of 3.
    EXPECT_EQ(Look().ScrollPositionAt(frame, platform::SB_VERT, POINT{90, height / 2}), 0);
  }
}

TEST_F(PixelLookTest, PopupRowsFollowEachOtherInsideTheFrame) {
  std::vector<platform::MenuItemFace> items(5);
  items[0].label = "&Uusi";
  items[1].label = "Talleta";
  items[1].key = "Alt+F2";
  items[2].separator = true;
  items[3].label = "Katselu";
  items[3].popup = true;
  items[4].label = "Lopeta";
  const POINT size = Look().PopupSize(items);
  const RECT frame{10, 20, 10 + size.x, 20 + size.y};
  // Carries the bottom of one row to the next as its expected top, so that a gap or an overlap
  // shows at the row where it begins.
  int top = frame.top + PixelLook::kPopupEdge;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const RECT row = Look().PopupItemRect(items, frame, i);
    EXPECT_EQ(row.top, top);
    // Only the separator's height is held to a constant; the text rows' heights count through the
    // running top.
    EXPECT_EQ(row.bottom - row.top, i == 2 ? PixelLook::kSeparator : row.bottom - row.top);
    EXPECT_EQ(row.left, frame.left + PixelLook::kPopupEdge);
    EXPECT_EQ(row.right, frame.right - PixelLook::kPopupEdge);
    top = row.bottom;
  }
  // Ties PopupSize to PopupItemRect: the height asked for must be the sum of the rows and the two
  // edges, or the last row would be cut off or leave a strip.
  EXPECT_EQ(top, frame.bottom - PixelLook::kPopupEdge) << "the last row ends at the frame";
  // The key text and the longest label both fit.
  const int label = Look().TextWidth("Talleta", platform::TextFont::kSystem);
  const int key = Look().TextWidth("Alt+F2", platform::TextFont::kSystem);
  // Label and key stand in the same row, so the width has to hold both together and not just the
  // wider of them.
  EXPECT_GE(size.x, 2 * PixelLook::kPopupEdge + label + key);
}

TEST_F(PixelLookTest, TheCaretAndThePointerMeetAtTheSameCharacter) {
  const RECT field{40, 10, 200, 30};
  const std::string shown = "Wii mmm, ilta";  // wide and narrow letters
  POINT previous = Look().EditCaretPoint(field, shown, 0);
  // Runs one past the last character: 13 characters have 14 caret places, the last one behind the
  // text.
  for (int i = 0; i <= static_cast<int>(shown.size()); ++i) {
    SCOPED_TRACE(i);
    const POINT caret = Look().EditCaretPoint(field, shown, i);
    if (i > 0) {
      // Two places at the same x could not be told apart by the pointer, and the way back from
      // point to index would fail.
      EXPECT_GT(caret.x, previous.x);
    }
    EXPECT_EQ(Look().EditIndexAt(field, shown, POINT{caret.x, caret.y}), i);
    previous = caret;
  }
  // A point left of the field gives the first place and one far to the right the last, so a drag
  // outside still selects to the ends.
  EXPECT_EQ(Look().EditIndexAt(field, shown, POINT{0, 15}), 0);
  EXPECT_EQ(Look().EditIndexAt(field, shown, POINT{1000, 15}), static_cast<int>(shown.size()));
  // An index beyond the text is taken as its end, here 13.
  EXPECT_EQ(Look().EditCaretPoint(field, shown, 99).x, Look().EditCaretPoint(field, shown, 13).x);
}

// The conversion rounds to the nearest pixel by adding half the divisor first. With a font 13
// high, 140 units are 1820 / 8 = 227.5, and (1820 + 4) / 8 gives 228.
TEST_F(PixelLookTest, DialogUnitsAreAQuarterOfTheAverageWidthAndAnEighthOfTheHeight) {
  const platform::FontMetrics& font = Look().Metrics(platform::TextFont::kDialog);
  EXPECT_EQ(platform::DialogUnitsToPixelsX(Look(), 4), font.averageWidth);
  EXPECT_EQ(platform::DialogUnitsToPixelsY(Look(), 8), font.height);
  EXPECT_EQ(platform::DialogUnitsToPixelsX(Look(), 220), (220 * font.averageWidth + 2) / 4);
  EXPECT_EQ(platform::DialogUnitsToPixelsY(Look(), 140), (140 * font.height + 4) / 8);
}

TEST_F(PixelLookTest, AShortLabelGrowsAndWhatLiesRightOfItMovesAlong) {
  using Kind = platform::DialogItemRoom::Kind;
  // Measured without the ampersand, which marks the access key and takes no room in the label.
  const int textWidth = Look().TextWidth("Tapahtuma:", platform::TextFont::kDialog);
  std::vector<platform::DialogItemRoom> items{
      {Kind::kLabel, "&Tapahtuma:", RECT{10, 10, 30, 24}},
      {Kind::kOther, "", RECT{32, 10, 150, 24}},  // the field beside it
      {Kind::kPushButton, "OK", RECT{10, 40, 100, 60}},  // wide enough already
  };
  // Changes the rectangles in place and returns how much wider than 160 the dialog has to be.
  const int wider = Look().FitDialogTexts(items, 160);
  EXPECT_EQ(items[0].rect.right - items[0].rect.left, textWidth);
  EXPECT_GE(items[1].rect.left, items[0].rect.right) << "no overlap";
  EXPECT_EQ(items[1].rect.right - items[1].rect.left, 118) << "the field keeps its width";
  // The label had 20 pixels. A text 60 wide would make it grow by 40 and the dialog go from 160 to
  // 200, which keeps the room to the right of the field.
  EXPECT_EQ(wider, textWidth - 20);
  // The button may keep its size or widen with the dialog; what is not accepted is a width below
  // its 90.
  EXPECT_TRUE(Equal(items[2].rect, RECT{10, 40, 100 + wider, 60}) ||
              items[2].rect.right - items[2].rect.left >= 90);
}

}  // namespace
}  // namespace pixel_test
