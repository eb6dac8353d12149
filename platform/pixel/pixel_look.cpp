// The pixel look's frames, captions, scroll bars, menus and metrics.
#include "platform/pixel/pixel_look.h"

#include <algorithm>

#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/styles.h"
#include "platform/window.h"

namespace platform::pixel {
namespace {

// Works out where a window's frame, caption, menu bar and scroll bars lie, tells which part of a
// scroll bar a point hits, and paints these parts and the popup menus on a Surface. The methods
// are const and compute each rectangle afresh from the FrameInfo or item list they are given, so
// painting and hit-testing agree as long as both get the same input. ClientRect takes the parts
// off the window, ScrollBarRect places the bars against what is left, and GeometryOf divides a bar
// for the thumb, hit, drag and paint code alike. For popups, PopupSize, PopupItemRect and
// PaintPopup must be given the same items.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kTrack = RGB(224, 224, 224);
// The room left of a popup item's label (its check mark) and right of it
// (an arrow, or space after the key text); between label and key text.
constexpr int kMarkColumn = 16;
constexpr int kItemPadding = 8;  // a bar item's space on either side
constexpr int kKeyGap = 16;

// The whole mask is compared, so a style with only some of the WS_CAPTION bits has no caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// How thick a window's frame is. A child with a border shows it sunken;
// a top-level window a frame of light and shadow when it can be sized or
// is a dialog, a plain line otherwise.
int FrameThickness(const FrameInfo& frame) {
  // Children are settled first: a sizing or dialog style on a child adds no frame, and without
  // WS_BORDER its thickness is 0.
  if ((frame.style & WS_CHILD) != 0) return (frame.style & WS_BORDER) != 0 ? PixelLook::kChildEdge : 0;
  if ((frame.style & (WS_THICKFRAME | WS_DLGFRAME)) != 0 || (frame.style & DS_MODALFRAME) != 0) {
    return PixelLook::kFrame;
  }
  if ((frame.style & (WS_BORDER | WS_CAPTION)) != 0) return PixelLook::kBorder;
  return 0;
}

// Any value but SB_VERT picks the horizontal bar. The reference points into frame, so it must not
// outlive it.
const ScrollBarState& BarState(const FrameInfo& frame, int which) {
  return which == SB_VERT ? frame.vertical : frame.horizontal;
}

// A scroll bar along its length: the arrows at its ends, and the thumb
// (0 long when there is no room for it) moving along the track between.
struct BarGeometry {
  int start = 0;   // screen coordinate of the bar's start along its length
  int length = 0;
  // The length of one arrow box; both ends have the same.
  int arrow = 0;
  int thumb = 0;
  int thumbStart = 0;  // from start
};

// Divides the bar's rectangle r. An empty r, as ScrollBarRect gives for a hidden bar, comes out
// with no length and no thumb, which ThumbRect relies on.
BarGeometry GeometryOf(const RECT& r, int which, const ScrollBarState& state) {
  BarGeometry g;
  g.start = which == SB_VERT ? r.top : r.left;
  g.length = which == SB_VERT ? r.bottom - r.top : r.right - r.left;
  // A bar shorter than its two arrows shares itself between them.
  g.arrow = std::min(PixelLook::kScrollBar, (g.length + 1) / 2);
  // Can be -1: a bar 9 long that is too short for its arrows gets arrows of (9 + 1) / 2 = 5, which
  // overlap by one pixel. The test for the thumb below then fails, as it should.
  const int track = g.length - 2 * g.arrow;
  // The thumb has one fixed length, whatever the range; a track shorter than that has none.
  g.thumb = track >= PixelLook::kScrollBar ? PixelLook::kScrollBar : 0;
  g.thumbStart = g.arrow;
  // An empty range would divide by zero below, and std::clamp needs its bounds in order; the thumb
  // then stays at the start of the track.
  if (g.thumb > 0 && state.maximum > state.minimum) {
    const int position = std::clamp(state.position, state.minimum, state.maximum);
    // Widened before multiplying, so that a large range times the travel does not overflow. With a
    // track of 116, a thumb of 16 and position 50 of 0 to 200, the thumb moves 50 * 100 / 200 = 25
    // pixels past the arrow.
    g.thumbStart += static_cast<int>(static_cast<long long>(position - state.minimum) * (track - g.thumb) /
                                     (state.maximum - state.minimum));
  }
  return g;
}

// The slice of a bar between two screen coordinates along its length, across its full breadth.
RECT Along(const RECT& bar, int which, int from, int to) {
  return which == SB_VERT ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

// Four pixels over the font's height; PaintPopup centres the text, which leaves two above and two
// below.
int ItemHeight(const PixelFonts& fonts) { return fonts.Metrics(TextFont::kSystem).height + 4; }

// PopupSize and PopupItemRect both add up rows through this, so the rows fill the popup exactly.
int RowHeight(const MenuItemFace& item, const PixelFonts& fonts) {
  return item.separator ? PixelLook::kSeparator : ItemHeight(fonts);
}

// Callers pass an item's mnemonic as underline, or -1 for a text that has none to mark.
void Text(Surface& surface, int x, int y, std::string_view text, COLORREF color, int underline, TextFont font,
          const Region& clip) {
  surface.DrawText(x, y, text, TextStyle{color, false, 0, underline, font}, clip);
}

// Grey text, as a disabled item's: in the shadow colour over its light.
void GrayText(Surface& surface, int x, int y, std::string_view text, int underline, TextFont font,
              const Region& clip) {
  // The light copy goes first, one pixel down and right, so that the grey text lies on top of it.
  Text(surface, x + 1, y + 1, text, GetSysColor(COLOR_BTNHIGHLIGHT), underline, font, clip);
  Text(surface, x, y, text, GetSysColor(COLOR_GRAYTEXT), underline, font, clip);
}

}  // namespace

// A ring one pixel thick. The bottom and right strips are painted last, so the top right and
// bottom left corners take bottomRight's colour.
void PaintEdges(Surface& surface, const RECT& r, COLORREF topLeft, COLORREF bottomRight, const Region& clip) {
  // Without this test the strips would still be one pixel thick and fall outside an empty
  // rectangle. PaintRaised and PaintSunken count on it too: their inner ring is empty when r is
  // only two pixels wide.
  if (IsRectEmpty(r)) return;
  surface.FillRect(RECT{r.left, r.top, r.right, r.top + 1}, topLeft, clip);
  surface.FillRect(RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft, clip);
  surface.FillRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight, clip);
  surface.FillRect(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight, clip);
}

// Fills all of r, then draws two rings over the fill, so anything inside must be painted
// afterwards.
void PaintRaised(Surface& surface, const RECT& r, const Region& clip) {
  surface.FillRect(r, GetSysColor(COLOR_BTNFACE), clip);
  PaintEdges(surface, r, GetSysColor(COLOR_BTNFACE), kBlack, clip);
  PaintEdges(surface, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNHIGHLIGHT),
             GetSysColor(COLOR_BTNSHADOW), clip);
}

// Paints only the two rings and leaves the inside as it was, unlike PaintRaised.
void PaintSunken(Surface& surface, const RECT& r, const Region& clip) {
  PaintEdges(surface, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT), clip);
  PaintEdges(surface, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kBlack, GetSysColor(COLOR_BTNFACE),
             clip);
}

// Dots on every second pixel, counted from the left and top: a side from 10 to 15 has them at 10,
// 12 and 14. The colour is written, not inverted, so painting the rectangle again does not remove
// it.
void PaintFocusRect(Surface& surface, const RECT& r, COLORREF color, const Region& clip) {
  for (int x = r.left; x < r.right; x += 2) {
    surface.FillRect(RECT{x, r.top, x + 1, r.top + 1}, color, clip);
    surface.FillRect(RECT{x, r.bottom - 1, x + 1, r.bottom}, color, clip);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    surface.FillRect(RECT{r.left, y, r.left + 1, y + 1}, color, clip);
    surface.FillRect(RECT{r.right - 1, y, r.right, y + 1}, color, clip);
  }
}

void PaintTriangle(Surface& surface, const RECT& r, Pointing pointing, int size, COLORREF color,
                   const Region& clip) {
  // size rows, from the tip's one pixel to a base of 2 * size - 1.
  const int midX = (r.left + r.right) / 2;
  const int midY = (r.top + r.bottom) / 2;
  for (int i = 0; i < size; ++i) {
    switch (pointing) {
      case Pointing::kUp: {
        // With midY 9 and size 4, the rows run from the tip at 7 to the base at 10, and are 1, 3,
        // 5 and 7 pixels wide.
        const int y = midY - size / 2 + i;
        surface.FillRect(RECT{midX - i, y, midX + i + 1, y + 1}, color, clip);
        break;
      }
      case Pointing::kDown: {
        // Here the tip is the lowest row: with midY 9 and size 4 it is at 11 and the base at 8.
        const int y = midY + size / 2 - i;
        surface.FillRect(RECT{midX - i, y, midX + i + 1, y + 1}, color, clip);
        break;
      }
      case Pointing::kLeft: {
        const int x = midX - size / 2 + i;
        surface.FillRect(RECT{x, midY - i, x + 1, midY + i + 1}, color, clip);
        break;
      }
      case Pointing::kRight: {
        const int x = midX + size / 2 - i;
        surface.FillRect(RECT{x, midY - i, x + 1, midY + i + 1}, color, clip);
        break;
      }
    }
  }
}

// Answers with the constants that the layout below uses, so sizes a program computes from them
// match what is painted. An index not listed gives 0.
int PixelLook::SystemMetric(int index, int screenWidth, int screenHeight) const {
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: return screenWidth;
    case SM_CYSCREEN: return screenHeight;
    case SM_CYFULLSCREEN: return screenHeight - kCaption;
    case SM_CXVSCROLL: case SM_CXHSCROLL: case SM_CXHTHUMB: return kScrollBar;
    case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CYVTHUMB: return kScrollBar;
    case SM_CYCAPTION: return kCaption;
    case SM_CYMENU: return kMenuBar;
    case SM_CXBORDER: case SM_CYBORDER: return kBorder;
    case SM_CXFRAME: case SM_CYFRAME: case SM_CXDLGFRAME: case SM_CYDLGFRAME: return kFrame;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

// Only the border colours and the inactive caption's text differ from the cell look, which answers
// for the rest.
COLORREF PixelLook::DefaultSysColor(int index) const {
  switch (index) {
    case COLOR_ACTIVEBORDER: case COLOR_INACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(192, 192, 192);
    default: return CellLook().DefaultSysColor(index);
  }
}

// The caption comes off the top before the menu bar, the order in which CaptionRect and
// MenuBarRect stack them; a change to one of the three needs the same change in the others.
RECT PixelLook::ClientRect(const FrameInfo& frame) const {
  const int t = FrameThickness(frame);
  RECT r{frame.window.left + t, frame.window.top + t, frame.window.right - t, frame.window.bottom - t};
  if (HasCaption(frame.style)) r.top += kCaption;
  if (frame.hasMenu) r.top += kMenuBar;
  if (frame.vertical.shown) r.right -= kScrollBar;
  if (frame.horizontal.shown) r.bottom -= kScrollBar;
  // A window too small for its parts gets an empty client area, not an inverted one: a left of 4
  // and a right of -10 become 4 and 4.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

// The bars lie just outside the client area and end where it ends, so neither covers the corner
// between them. A hidden bar gives an empty rectangle, which no point hits.
RECT PixelLook::ScrollBarRect(const FrameInfo& frame, int bar) const {
  const RECT client = ClientRect(frame);
  if (bar == SB_VERT) {
    if (!frame.vertical.shown) return RECT{};
    return RECT{client.right, client.top, client.right + kScrollBar, client.bottom};
  }
  if (!frame.horizontal.shown) return RECT{};
  return RECT{client.left, client.bottom, client.right, client.bottom + kScrollBar};
}

// Empty when the bar is hidden or too short for a thumb.
RECT PixelLook::ThumbRect(const FrameInfo& frame, int bar) const {
  const RECT r = ScrollBarRect(frame, bar);
  const BarGeometry g = GeometryOf(r, bar, BarState(frame, bar));
  if (g.thumb == 0) return RECT{};
  return Along(r, bar, g.start + g.thumbStart, g.start + g.thumbStart + g.thumb);
}

// The line and page names mean up and left alike, or down and right. With arrows and a thumb of
// 16, a length of 148 and thumbStart 41, offsets 0 to 15 are line up, 16 to 40 page up, 41 to 56
// the thumb, 57 to 131 page down and the rest line down.
ScrollBarPart PixelLook::HitScrollBar(const FrameInfo& frame, int bar, POINT point) const {
  const RECT r = ScrollBarRect(frame, bar);
  if (!PtInRect(r, point)) return ScrollBarPart::kNone;
  const BarGeometry g = GeometryOf(r, bar, BarState(frame, bar));
  const int along = (bar == SB_VERT ? point.y : point.x) - g.start;
  if (along < g.arrow) return ScrollBarPart::kLineUp;
  if (along >= g.length - g.arrow) return ScrollBarPart::kLineDown;
  // A track too short for a thumb may still have a few pixels between the arrows; they belong to
  // no part.
  if (g.thumb == 0) return ScrollBarPart::kNone;
  if (along < g.thumbStart) return ScrollBarPart::kPageUp;
  if (along >= g.thumbStart + g.thumb) return ScrollBarPart::kPageDown;
  return ScrollBarPart::kThumb;
}

// The reverse of GeometryOf's placing of the thumb: turns a pointer's place into a scroll
// position. A pointer beyond the track is held to its nearer end.
int PixelLook::ScrollPositionAt(const FrameInfo& frame, int bar, POINT point) const {
  const ScrollBarState& state = BarState(frame, bar);
  const BarGeometry g = GeometryOf(ScrollBarRect(frame, bar), bar, state);
  const int travel = g.length - 2 * g.arrow - g.thumb;
  // The travel is 0 when the thumb just fills the track, and is divided by below.
  if (g.thumb == 0 || travel <= 0) return state.minimum;
  // The thumb's middle follows the pointer.
  const int offset = std::clamp((bar == SB_VERT ? point.y : point.x) - g.start - g.arrow - g.thumb / 2, 0, travel);
  const long long range = state.maximum - state.minimum;
  // Half the travel is added to round to the nearest position, since GeometryOf rounds down. With
  // a travel of 100, position 1 of 0 to 3 puts the thumb at 33; back again, (33 * 3 + 50) / 100 is
  // 1, where plain division would give 0.
  return state.minimum + static_cast<int>((offset * range + travel / 2) / travel);
}

RECT PixelLook::MenuBarRect(const FrameInfo& frame) const {
  if (!frame.hasMenu) return RECT{};
  const int t = FrameThickness(frame);
  const int top = frame.window.top + t + (HasCaption(frame.style) ? kCaption : 0);
  return RECT{frame.window.left + t, top, frame.window.right - t, top + kMenuBar};
}

RECT PixelLook::CaptionRect(const FrameInfo& frame) const {
  if (!HasCaption(frame.style)) return RECT{};
  const int t = FrameThickness(frame);
  return RECT{frame.window.left + t, frame.window.top + t, frame.window.right - t, frame.window.top + t + kCaption};
}

// The place of the maximize or minimize box; empty for any other command, a missing style, a child
// window or a caption too narrow. PaintFrame leaves out a box whose rectangle is empty.
RECT PixelLook::CaptionBoxRect(const FrameInfo& frame, WPARAM command) const {
  if ((frame.style & WS_CHILD) != 0) return RECT{};
  const RECT caption = CaptionRect(frame);
  if (IsRectEmpty(caption)) return RECT{};
  const bool maximizes = (frame.style & WS_MAXIMIZEBOX) != 0;
  const bool minimizes = (frame.style & WS_MINIMIZEBOX) != 0;
  // From the right: the maximize box, then the minimize box; each as
  // square as the caption is high, and only where the caption keeps room
  // for the system-menu box and a little of its title besides.
  int right = caption.right;
  if (command == SC_MAXIMIZE) {
    if (!maximizes) return RECT{};
  } else if (command == SC_MINIMIZE) {
    if (!minimizes) return RECT{};
    if (maximizes) right -= kCaption;
  } else {
    return RECT{};
  }
  const RECT box{right - kCaption, caption.top, right, caption.bottom};
  // If kCaption were 20, a caption from 0 to 100 would hold both boxes, the minimize box starting
  // at 60. At 90 wide it would start at 50 and be dropped, while the maximize box at 70 stays.
  if (box.left < caption.left + 3 * kCaption) return RECT{};
  return box;
}

void PixelLook::PaintFrame(Surface& surface, const FrameInfo& frame, const Region& clip) const {
  const RECT& w = frame.window;
  if (IsRectEmpty(w)) return;
  const int t = FrameThickness(frame);
  // The thickness stands for the kind of frame here, so kChildEdge, kFrame and kBorder must have
  // different values; 0 paints no frame.
  if (t == kChildEdge) {
    PaintSunken(surface, w, clip);
  } else if (t == kFrame) {
    const RECT inner{w.left + 2, w.top + 2, w.right - 2, w.bottom - 2};
    // Four strips rather than one fill, so that the window's inside is not painted over. They are
    // two pixels thick inside the two edge rings, so the frame takes four pixels in all.
    surface.FillRect(RECT{inner.left, inner.top, inner.right, inner.top + 2},
                     GetSysColor(frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER), clip);
    surface.FillRect(RECT{inner.left, inner.bottom - 2, inner.right, inner.bottom},
                     GetSysColor(frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER), clip);
    surface.FillRect(RECT{inner.left, inner.top, inner.left + 2, inner.bottom},
                     GetSysColor(frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER), clip);
    surface.FillRect(RECT{inner.right - 2, inner.top, inner.right, inner.bottom},
                     GetSysColor(frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER), clip);
    PaintEdges(surface, w, GetSysColor(COLOR_BTNFACE), kBlack, clip);
    PaintEdges(surface, RECT{w.left + 1, w.top + 1, w.right - 1, w.bottom - 1}, GetSysColor(COLOR_BTNHIGHLIGHT),
               GetSysColor(COLOR_BTNSHADOW), clip);
  } else if (t == kBorder) {
    PaintEdges(surface, w, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME), clip);
  }
  if (HasCaption(frame.style)) {
    const RECT caption = CaptionRect(frame);
    const COLORREF paper = GetSysColor(frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF ink = GetSysColor(frame.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    surface.FillRect(caption, paper, clip);
    // The title is centred in the caption, clear of the system-menu box.
    const bool box = (frame.style & (WS_CHILD | WS_POPUP)) == 0 && (frame.style & WS_SYSMENU) != 0;
    RECT room = caption;
    // Only the room is kept here; the box itself is painted by PaintSystemBox.
    if (box) room.left += kCaption;
    const RECT minimize = CaptionBoxRect(frame, SC_MINIMIZE);
    const RECT maximize = CaptionBoxRect(frame, SC_MAXIMIZE);
    // Whichever box lies further left ends the title's room, and either may be absent.
    if (!IsRectEmpty(minimize)) room.right = std::min(room.right, minimize.left);
    if (!IsRectEmpty(maximize)) room.right = std::min(room.right, maximize.left);
    Region inside = clip;
    inside.Intersect(room);
    const int width = fonts_.TextWidth(frame.caption, TextFont::kSystem);
    // A title wider than its room starts at the left, so that its end is cut and not its
    // beginning. In a room from 20 to 120, a title 60 wide starts at 40; one 140 wide would start
    // at 0 and is moved to 22.
    const int x = std::max(room.left + 2, room.left + (room.right - room.left - width) / 2);
    const int y = caption.top + (kCaption - fonts_.Metrics(TextFont::kSystem).height) / 2;
    Text(surface, x, y, frame.caption, ink, -1, TextFont::kSystem, inside);
    const COLORREF arrow = GetSysColor(COLOR_BTNTEXT);
    if (!IsRectEmpty(minimize)) {
      PaintRaised(surface, minimize, clip);
      PaintTriangle(surface, minimize, Pointing::kDown, 4, arrow, clip);
    }
    if (!IsRectEmpty(maximize)) {
      PaintRaised(surface, maximize, clip);
      if (frame.maximized) {
        // Restore: an arrow up over an arrow down.
        const int mid = (maximize.top + maximize.bottom) / 2;
        PaintTriangle(surface, RECT{maximize.left, maximize.top, maximize.right, mid}, Pointing::kUp, 3, arrow, clip);
        PaintTriangle(surface, RECT{maximize.left, mid, maximize.right, maximize.bottom}, Pointing::kDown, 3, arrow,
                      clip);
      } else {
        PaintTriangle(surface, maximize, Pointing::kUp, 4, arrow, clip);
      }
    }
  }
  // Only the bar's background; PaintMenuBarItem paints the items over it.
  if (frame.hasMenu) PaintMenuBar(surface, MenuBarRect(frame), clip);
  for (int bar : {SB_VERT, SB_HORZ}) {
    const ScrollBarState& state = BarState(frame, bar);
    if (!state.shown) continue;
    const RECT r = ScrollBarRect(frame, bar);
    const BarGeometry g = GeometryOf(r, bar, state);
    surface.FillRect(r, kTrack, clip);
    const RECT first = Along(r, bar, g.start, g.start + g.arrow);
    const RECT last = Along(r, bar, g.start + g.length - g.arrow, g.start + g.length);
    PaintRaised(surface, first, clip);
    PaintRaised(surface, last, clip);
    const COLORREF arrow = GetSysColor(COLOR_BTNTEXT);
    PaintTriangle(surface, first, bar == SB_VERT ? Pointing::kUp : Pointing::kLeft, 4, arrow, clip);
    PaintTriangle(surface, last, bar == SB_VERT ? Pointing::kDown : Pointing::kRight, 4, arrow, clip);
    // The thumb goes on after the track, which would cover it otherwise.
    if (g.thumb > 0) PaintRaised(surface, ThumbRect(frame, bar), clip);
  }
  // Neither bar reaches the corner where they meet, so it is filled separately.
  if (frame.vertical.shown && frame.horizontal.shown) {
    const RECT client = ClientRect(frame);
    surface.FillRect(RECT{client.right, client.bottom, client.right + kScrollBar, client.bottom + kScrollBar},
                     GetSysColor(COLOR_BTNFACE), clip);
  }
}

void PixelLook::PaintDesktop(Surface& surface, const Region& clip) const {
  // The bounds may be larger than the region; the clip keeps the fill within it.
  surface.FillRect(clip.Bounds(), GetSysColor(COLOR_BACKGROUND), clip);
}

// ---- Menus ----------------------------------------------------------------

int PixelLook::MenuBarItemWidth(const MenuItemFace& item) const {
  // PaintMenuBarItem starts the label kItemPadding from the left, so the two must use the same
  // padding.
  return fonts_.TextWidth(item.label, TextFont::kSystem) + 2 * kItemPadding;
}

RECT PixelLook::SystemBoxRect(const RECT& caption) const {
  // A caption narrower than the box has none.
  if (caption.right - caption.left < kCaption) return RECT{};
  return RECT{caption.left, caption.top, caption.left + kCaption, caption.bottom};
}

// The highlight changes only the face colour; the unnamed flag has no effect here.
void PixelLook::PaintSystemBox(Surface& surface, const RECT& box, bool highlighted, bool, const Region& clip) const {
  surface.FillRect(box, GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_BTNFACE), clip);
  PaintEdges(surface, box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), clip);
  // The box's bar: a white strip with a black outline and a shadow.
  const int midY = (box.top + box.bottom) / 2;
  const RECT bar{box.left + 3, midY - 2, box.right - 4, midY + 2};
  // Shadow, black and white go on in this order, each leaving part of the one before visible. In a
  // box from 0 to 18 the bar spans 3 to 14 and its shadow ends at 15, which leaves three pixels
  // free on both sides.
  surface.FillRect(RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, GetSysColor(COLOR_BTNSHADOW), clip);
  surface.FillRect(bar, kBlack, clip);
  surface.FillRect(RECT{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}, RGB(255, 255, 255), clip);
}

void PixelLook::PaintMenuBar(Surface& surface, const RECT& bar, const Region& clip) const {
  surface.FillRect(bar, GetSysColor(COLOR_MENU), clip);
}

void PixelLook::PaintMenuBarItem(Surface& surface, const RECT& rect, const MenuItemFace& item, bool highlighted,
                                 const Region& clip) const {
  surface.FillRect(rect, GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU), clip);
  const int x = rect.left + kItemPadding;
  const int y = rect.top + (rect.bottom - rect.top - fonts_.Metrics(TextFont::kSystem).height) / 2;
  // On the highlight colour a grayed label is plain grey, without the light copy.
  if (item.grayed && !highlighted) {
    GrayText(surface, x, y, item.label, item.mnemonic, TextFont::kSystem, clip);
  } else {
    const COLORREF ink = item.grayed ? GetSysColor(COLOR_GRAYTEXT)
                         : highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
    Text(surface, x, y, item.label, ink, item.mnemonic, TextFont::kSystem, clip);
  }
}

// The popup's width in x and height in y, edges included; separators add height only.
POINT PixelLook::PopupSize(const std::vector<MenuItemFace>& items) const {
  int label = 0;
  int key = 0;
  int height = 0;
  for (const MenuItemFace& item : items) {
    height += RowHeight(item, fonts_);
    if (item.separator) continue;
    label = std::max(label, fonts_.TextWidth(item.label, TextFont::kSystem));
    // An item that opens a popup shows an arrow in place of its key text, so its key takes no
    // room.
    if (!item.popup) key = std::max(key, fonts_.TextWidth(item.key, TextFont::kSystem));
  }
  // With a widest label of 60 and a widest key text of 40 this is 16 + 60 + 16 + 40 + 16 = 148;
  // without key texts, 92.
  const int inner = kMarkColumn + label + (key > 0 ? kKeyGap + key : 0) + kMarkColumn;
  return POINT{2 * kPopupEdge + inner, 2 * kPopupEdge + height};
}

// Adds up the rows before index, since separators are lower than items. An index outside the list
// is given an ordinary item's height, at the first row when negative and below the last when too
// large.
RECT PixelLook::PopupItemRect(const std::vector<MenuItemFace>& items, const RECT& frame, int index) const {
  int top = frame.top + kPopupEdge;
  for (int i = 0; i < index && i < static_cast<int>(items.size()); ++i) {
    top += RowHeight(items[static_cast<std::size_t>(i)], fonts_);
  }
  const int height =
      index >= 0 && index < static_cast<int>(items.size()) ? RowHeight(items[static_cast<std::size_t>(index)], fonts_)
                                                            : ItemHeight(fonts_);
  return RECT{frame.left + kPopupEdge, top, frame.right - kPopupEdge, top + height};
}

void PixelLook::PaintPopup(Surface& surface, const std::vector<MenuItemFace>& items, const RECT& frame,
                           int highlight, const Region& clip) const {
  PaintRaised(surface, frame, clip);
  surface.FillRect(RECT{frame.left + kPopupEdge, frame.top + kPopupEdge, frame.right - kPopupEdge,
                        frame.bottom - kPopupEdge},
                   GetSysColor(COLOR_MENU), clip);
  const int textHeight = fonts_.Metrics(TextFont::kSystem).height;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItemFace& item = items[i];
    const RECT row = PopupItemRect(items, frame, static_cast<int>(i));
    if (item.separator) {
      // A dark line over a light one makes a groove: in a row from 0 to 8 they lie at 3 and 4.
      const int y = (row.top + row.bottom) / 2 - 1;
      surface.FillRect(RECT{row.left + 1, y, row.right - 1, y + 1}, GetSysColor(COLOR_BTNSHADOW), clip);
      surface.FillRect(RECT{row.left + 1, y + 1, row.right - 1, y + 2}, GetSysColor(COLOR_BTNHIGHLIGHT), clip);
      continue;
    }
    // A highlight that is no item's index, such as -1, lights no row.
    const bool lit = static_cast<int>(i) == highlight;
    surface.FillRect(row, GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_MENU), clip);
    const COLORREF ink = item.grayed ? GetSysColor(COLOR_GRAYTEXT)
                         : lit      ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
    const int y = row.top + (row.bottom - row.top - textHeight) / 2;
    auto write = [&](int x, std::string_view text, int underline) {
      if (item.grayed && !lit) {
        GrayText(surface, x, y, text, underline, TextFont::kSystem, clip);
      } else {
        Text(surface, x, y, text, ink, underline, TextFont::kSystem, clip);
      }
    };
    if (item.checked) {
      // A tick: a short stroke down and a long one up, two pixels thick.
      const int x = row.left + 4;
      const int base = (row.top + row.bottom) / 2 + 2;
      // With base at 12, the short stroke's upper pixels are at rows 10, 11 and 12 in columns x to
      // x + 2. The long stroke goes on at x + 3 from row 11 up to row 7 at x + 7, still inside the
      // mark column.
      for (int i2 = 0; i2 < 3; ++i2) surface.FillRect(RECT{x + i2, base - 2 + i2, x + i2 + 1, base + i2}, ink, clip);
      for (int i2 = 0; i2 < 5; ++i2) {
        surface.FillRect(RECT{x + 3 + i2, base - i2 - 1, x + 4 + i2, base - i2 + 1}, ink, clip);
      }
    }
    // The label starts after the mark column whether the item is checked or not, so the labels
    // line up.
    write(row.left + kMarkColumn, item.label, item.mnemonic);
    if (item.popup) {
      PaintTriangle(surface, RECT{row.right - kMarkColumn, row.top, row.right, row.bottom}, Pointing::kRight, 4, ink,
                    clip);
    } else if (!item.key.empty()) {
      // Key texts end at the same right edge. In a row 148 wide, one of 40 starts at 92, which
      // leaves 16 after a label of 60.
      write(row.right - kMarkColumn - fonts_.TextWidth(item.key, TextFont::kSystem), item.key, -1);
    }
  }
}

}  // namespace platform::pixel
