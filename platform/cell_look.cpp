// The cell look: frames of box-drawing lines, a caption row, a menu bar row
// and scroll bars one cell wide, on a grid of 8 x 16-pixel cells.
#include <algorithm>
#include <string>

#include "platform/cell_controls_look.h"
#include "platform/gdi.h"
#include "platform/look.h"
#include "platform/styles.h"
#include "platform/window.h"

namespace platform {
namespace {

// The low bits are a control's own styles in a child, dialog styles in a
// top-level window.
bool HasBorderStyle(DWORD style) {
  // One of these bits is enough for a border, while HasCaption asks for both bits of WS_CAPTION,
  // which is WS_BORDER and WS_DLGFRAME together.
  return (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_CAPTION)) != 0 ||
         ((style & WS_CHILD) == 0 && (style & DS_MODALFRAME) != 0);
}

// A frame of lines takes a whole cell on every side. A child too small to
// keep room inside it (a one-row edit field with a border) shows its border
// through the control's own look instead.
bool HasBorder(const FrameInfo& frame) {
  if (!HasBorderStyle(frame.style)) return false;
  if ((frame.style & WS_CHILD) == 0) return true;
  // Three cells are the least that leave one inside between two border cells. The count is of
  // cells whose centres the rectangle holds: a child from y 0 to 40 holds the centres 8 and 24, so
  // it covers two rows and gets no border; at 41 it holds 40 as well and gets one.
  return CoveredRows(frame.window).count >= 3 && CoveredColumns(frame.window).count >= 3;
}
// Comparing with the whole mask matters, since a window with WS_BORDER alone has a frame but no
// caption row.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Top-level frames are drawn with double lines while active.
bool DoubleLines(const FrameInfo& frame) {
  return frame.active && (frame.style & WS_CHILD) == 0;
}

// The order of the fields must match the brace lists in LinesFor, which fill them by position.
struct Lines {
  Symbol horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

Lines LinesFor(const FrameInfo& frame) {
  if (DoubleLines(frame)) {
    return {Symbol::kDoubleHorizontal, Symbol::kDoubleVertical, Symbol::kDoubleTopLeft,
            Symbol::kDoubleTopRight, Symbol::kDoubleBottomLeft, Symbol::kDoubleBottomRight};
  }
  return {Symbol::kHorizontal, Symbol::kVertical, Symbol::kTopLeft,
          Symbol::kTopRight, Symbol::kBottomLeft, Symbol::kBottomRight};
}

// The cell of the thumb among cells track cells for a position in the range.
int ThumbCell(const ScrollBarState& bar, int cells) {
  // A bar with one or two cells has a track of -1 or 0 cells, and an empty range has no distance
  // to divide by; both give cell 0, which also keeps the division below from dividing by zero.
  if (cells <= 1 || bar.maximum <= bar.minimum) return 0;
  const int position = std::clamp(bar.position, bar.minimum, bar.maximum);
  // The product is taken in 64 bits because a large range times the track length can pass the
  // range of int. In a range of 0 to 100 with 9 cells, position 50 gives 50 * 8 / 100 = 4. The
  // division rounds down, so the last cell is reached at the maximum alone: position 99 still
  // gives 7.
  const long long offset = static_cast<long long>(position - bar.minimum) * (cells - 1);
  return static_cast<int>(offset / (bar.maximum - bar.minimum));
}

// The cell along a bar's length that a screen point falls in (0 is the first
// arrow), and the number of cells of the bar.
struct BarCells {
  int index;
  int count;
};

// The point is not checked against the bar, so the index can be negative or reach past count.
// HitScrollBar tests the point first, and ScrollPositionAt clamps the result.
BarCells CellOnBar(const RECT& bar, int which, POINT point) {
  if (which == SB_VERT) {
    // For a bar from y 32 to 160, a point at y 50 gives index 18 / 16 = 1 of 8 cells, the first
    // cell after the arrow.
    return BarCells{(point.y - bar.top) / kCellHeight, (bar.bottom - bar.top) / kCellHeight};
  }
  return BarCells{(point.x - bar.left) / kCellWidth, (bar.right - bar.left) / kCellWidth};
}

// The reference points into the frame, so it must not outlive it. A value other than SB_VERT
// selects the horizontal bar.
const ScrollBarState& BarState(const FrameInfo& frame, int which) {
  return which == SB_VERT ? frame.vertical : frame.horizontal;
}

// The look holds no state: its methods work from the FrameInfo or rectangle passed in, and the
// painting code here asks for system colours at the time of drawing. The client area, menu bar and
// scroll bars all come from ClientRect, so a change there moves painting and hit testing together.
class CellLookImpl final : public Look {
 public:
  int SystemMetric(int index, int screenWidth, int screenHeight) const override {
    switch (index) {
      case SM_CXSCREEN: case SM_CXFULLSCREEN: return screenWidth;
      case SM_CYSCREEN: return screenHeight;
      // One row less than the screen, the same height that SM_CYCAPTION reports.
      case SM_CYFULLSCREEN: return screenHeight - kCellHeight;
      case SM_CXVSCROLL: case SM_CXHSCROLL: case SM_CXHTHUMB: return kCellWidth;
      case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CYVTHUMB: return kCellHeight;
      case SM_CYCAPTION: case SM_CYMENU: return kCellHeight;
      case SM_CXBORDER: case SM_CXFRAME: case SM_CXDLGFRAME: return kCellWidth;
      case SM_CYBORDER: case SM_CYFRAME: case SM_CYDLGFRAME: return kCellHeight;
      // A cell is twice as high as it is wide, so two cells side by side make a square of 16 x 16
      // pixels.
      case SM_CXICON: case SM_CXCURSOR: return 2 * kCellWidth;
      case SM_CYICON: case SM_CYCURSOR: return kCellHeight;
      case SM_CXDOUBLECLK: return kCellWidth;
      case SM_CYDOUBLECLK: return kCellHeight;
      default: return 0;
    }
  }

  COLORREF DefaultSysColor(int index) const override {
    switch (index) {
      case COLOR_BACKGROUND: return RGB(0, 128, 128);
      case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
      case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
      case COLOR_CAPTIONTEXT: case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
      case COLOR_INACTIVECAPTIONTEXT: return RGB(192, 192, 192);
      // The bars and the corner between them use COLOR_SCROLLBAR and COLOR_BTNFACE; with the same
      // grey for both, the corner joins the bars without a seam.
      case COLOR_MENU: case COLOR_BTNFACE: case COLOR_SCROLLBAR: return RGB(192, 192, 192);
      case COLOR_APPWORKSPACE: return RGB(192, 192, 192);
      case COLOR_WINDOW: case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
      case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
      case COLOR_GRAYTEXT: case COLOR_BTNSHADOW: return RGB(128, 128, 128);
      // COLOR_WINDOWFRAME and COLOR_WINDOWTEXT, which PaintFrame and PaintScrollBar draw their
      // symbols with, fall here and are black.
      default: return RGB(0, 0, 0);  // frames and texts
    }
  }

  // Peels the window from the outside in: border, caption, menu row, then scroll bars. A window of
  // 320 x 160 at the origin with a border, caption, menu and vertical bar keeps x 8 to 304 and y
  // 48 to 144.
  RECT ClientRect(const FrameInfo& frame) const override {
    RECT r = frame.window;
    if (HasBorder(frame)) {
      r.left += kCellWidth;
      r.right -= kCellWidth;
      r.top += kCellHeight;
      r.bottom -= kCellHeight;
    }
    // The caption row is taken off even when a child is too small for its border, which agrees
    // with CaptionRect.
    if (HasCaption(frame.style)) r.top += kCellHeight;
    if (frame.hasMenu) r.top += kCellHeight;
    if (frame.vertical.shown) r.right -= kCellWidth;
    if (frame.horizontal.shown) r.bottom -= kCellHeight;
    // A window smaller than its own parts would give an inverted rectangle. With a border and a
    // width of 8, left becomes 8 and right 0, so right is pulled back to 8 and the client area is
    // empty.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
  }

  RECT ScrollBarRect(const FrameInfo& frame, int bar) const override {
    const RECT client = ClientRect(frame);
    if (bar == SB_VERT) {
      if (!frame.vertical.shown) return RECT{};
      // The bar lies in the strip that ClientRect gave up, just outside the client area. It ends
      // at the client's bottom, so with both bars shown a corner cell belongs to neither.
      return RECT{client.right, client.top, client.right + kCellWidth, client.bottom};
    }
    if (!frame.horizontal.shown) return RECT{};
    return RECT{client.left, client.bottom, client.right, client.bottom + kCellHeight};
  }

  ScrollBarPart HitScrollBar(const FrameInfo& frame, int bar, POINT point) const override {
    const RECT r = ScrollBarRect(frame, bar);
    // A hidden bar has an empty rectangle, which holds no point, so it needs no test of its own.
    if (!PtInRect(r, point)) return ScrollBarPart::kNone;
    const BarCells cells = CellOnBar(r, bar, point);
    // The first arrow is tested before the last, so a bar of a single cell acts as line up. For a
    // horizontal bar, up means left and down means right.
    if (cells.index <= 0) return ScrollBarPart::kLineUp;
    if (cells.index >= cells.count - 1) return ScrollBarPart::kLineDown;
    // The track length and ThumbCell are the same as in PaintScrollBar, so the thumb is hit where
    // it is drawn. With 12 cells, a range of 0 to 100 and position 50, the thumb is track cell 50
    // * 9 / 100 = 4, which is cell 5 of the bar because the arrow comes first.
    const int thumb = ThumbCell(BarState(frame, bar), cells.count - 2);
    if (cells.index - 1 < thumb) return ScrollBarPart::kPageUp;
    if (cells.index - 1 > thumb) return ScrollBarPart::kPageDown;
    return ScrollBarPart::kThumb;
  }

  int ScrollPositionAt(const FrameInfo& frame, int bar, POINT point) const override {
    const ScrollBarState& state = BarState(frame, bar);
    const BarCells cells = CellOnBar(ScrollBarRect(frame, bar), bar, point);
    const int track = cells.count - 2;
    // A track of one cell or none cannot tell positions apart and would make the divisor below
    // zero or negative. A hidden bar has no cells and ends here too.
    if (track <= 1) return state.minimum;
    // The point may lie outside the bar, as when the mouse strays during a drag; it then counts as
    // the nearest end of the track.
    const int cell = std::clamp(cells.index - 1, 0, track - 1);
    // The first track cell gives the minimum and the last gives the maximum exactly. With 10 track
    // cells and a range of 0 to 100, cell 4 gives 4 * 100 / 9 = 44.
    return state.minimum +
           static_cast<int>(static_cast<long long>(cell) * (state.maximum - state.minimum) / (track - 1));
  }

  RECT MenuBarRect(const FrameInfo& frame) const override {
    if (!frame.hasMenu) return RECT{};
    RECT r = ClientRect(frame);
    r.bottom = r.top;
    r.top -= kCellHeight;
    // ClientRect has taken the vertical bar's column off the right side, but that bar starts below
    // the menu row, so the menu gets the column back.
    if (frame.vertical.shown) r.right += kCellWidth;
    return r;
  }

  RECT CaptionRect(const FrameInfo& frame) const override {
    if (!HasCaption(frame.style)) return RECT{};
    // Left and right are always set in by one cell, but the top moves down only for a border that
    // is really drawn; a child too small for one has its caption in its top row.
    const int top = frame.window.top + (HasBorder(frame) ? kCellHeight : 0);
    return RECT{frame.window.left + kCellWidth, top, frame.window.right - kCellWidth,
                top + kCellHeight};
  }

  void PaintFrame(Surface& surface, const FrameInfo& frame, const Region& clip) const override {
    const RECT& w = frame.window;
    const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    if (HasBorder(frame) && !IsRectEmpty(w)) {
      const Lines lines = LinesFor(frame);
      // The pixel origins of the last column and the last row. Stepping by whole cells meets them
      // exactly when the window's size is a multiple of a cell, as AlignWindowRect makes it.
      const int right = w.right - kCellWidth;
      const int bottom = w.bottom - kCellHeight;
      // The edges leave out the four corner cells, which get their own symbols below.
      for (int x = w.left + kCellWidth; x < right; x += kCellWidth) {
        surface.DrawSymbol(x, w.top, lines.horizontal, line, paper, clip);
        surface.DrawSymbol(x, bottom, lines.horizontal, line, paper, clip);
      }
      for (int y = w.top + kCellHeight; y < bottom; y += kCellHeight) {
        surface.DrawSymbol(w.left, y, lines.vertical, line, paper, clip);
        surface.DrawSymbol(right, y, lines.vertical, line, paper, clip);
      }
      surface.DrawSymbol(w.left, w.top, lines.topLeft, line, paper, clip);
      surface.DrawSymbol(right, w.top, lines.topRight, line, paper, clip);
      surface.DrawSymbol(w.left, bottom, lines.bottomLeft, line, paper, clip);
      surface.DrawSymbol(right, bottom, lines.bottomRight, line, paper, clip);
    }
    if (HasCaption(frame.style)) PaintCaption(surface, frame, clip);
    if (frame.hasMenu) {
      // This lays down the background alone; PaintMenuBarItem draws the items on top, so it has to
      // run later.
      surface.FillRect(MenuBarRect(frame), GetSysColor(COLOR_MENU), clip);
    }
    PaintScrollBar(surface, frame, SB_VERT, clip);
    PaintScrollBar(surface, frame, SB_HORZ, clip);
    // Neither bar's rectangle holds the cell where they meet, so it would keep its old pixels
    // unless filled here.
    if (frame.vertical.shown && frame.horizontal.shown) {
      const RECT client = ClientRect(frame);
      surface.FillRect(RECT{client.right, client.bottom, client.right + kCellWidth,
                            client.bottom + kCellHeight},
                       GetSysColor(COLOR_BTNFACE), clip);
    }
  }

  void PaintButton(Surface& surface, const RECT& rect, const ButtonFace& face,
                   const ControlColors& colors, const Region& clip) const override {
    PaintCellButton(surface, rect, face, colors, clip);
  }
  void PaintStatic(Surface& surface, const RECT& rect, const StaticFace& face,
                   const ControlColors& colors, const Region& clip) const override {
    PaintCellStatic(surface, rect, face, colors, clip);
  }
  void PaintEdit(Surface& surface, const RECT& rect, const EditFace& face,
                 const ControlColors& colors, const Region& clip) const override {
    PaintCellEdit(surface, rect, face, colors, clip);
  }
  void PaintListRow(Surface& surface, const RECT& rect, const ListRowFace& face,
                    const ControlColors& colors, const Region& clip) const override {
    PaintCellListRow(surface, rect, face, colors, clip);
  }
  // The text is ignored here and in the two methods below, because a character takes one cell
  // whatever it is and the rectangle alone settles the columns.
  int EditColumns(const RECT& rect, std::string_view) const override { return CellEditColumns(rect); }
  POINT EditCaretPoint(const RECT& rect, std::string_view, int visibleIndex) const override {
    return CellEditCaretPoint(rect, visibleIndex);
  }
  int EditIndexAt(const RECT& rect, std::string_view, POINT point) const override {
    return CellEditIndexAt(rect, point);
  }

  RECT AlignWindowRect(const RECT& rect) const override {
    auto round = [](int value, int cell) { return (value + cell / 2) / cell * cell; };
    // The size is rounded on its own rather than from the rounded edges, so it does not change
    // with the window's position. A span from 13 to 113 has width 100, which becomes 104, and left
    // 16, so it ends at 120. Even an empty rectangle gets one cell.
    const int width = std::max(round(rect.right - rect.left, kCellWidth), kCellWidth);
    const int height = std::max(round(rect.bottom - rect.top, kCellHeight), kCellHeight);
    const int left = round(rect.left, kCellWidth);
    const int top = round(rect.top, kCellHeight);
    return RECT{left, top, left + width, top + height};
  }

  // The control takes exactly the cells whose centres its rectangle holds,
  // the same cells that filling the rectangle paints; its edges then lie on
  // cell boundaries, so frames and rows fall on those cells. A one-line
  // control takes the row
  // that holds its rectangle's middle, the upper one when the middle falls
  // on a boundary: an edit field and the label two units below it share
  // their row, and a radio button at the foot of a group box stays above the
  // box's bottom edge.
  RECT AlignControlRect(const RECT& rect, bool oneLine) const override {
    // The first cell whose centre lies at or after the edge.
    auto round = [](int value, int cell) {
      // With a cell of 16 the centre is at 8: edge 8 gives 15 / 16 = 0 and stays at 0, while edge
      // 9 gives 16 / 16 = 1 and moves to 16. This agrees with CoveredRows and CoveredColumns.
      const int shifted = value + cell / 2 - 1;
      // Division in C++ drops the fraction towards zero, so a negative value is first moved down
      // to make it round down: -1 becomes -16 and lands in cell -1, not 0.
      return (shifted >= 0 ? shifted : shifted - cell + 1) / cell * cell;
    };
    RECT aligned{round(rect.left, kCellWidth), round(rect.top, kCellHeight),
                 round(rect.right, kCellWidth), round(rect.bottom, kCellHeight)};
    // A control too narrow to hold a centre still gets one column, or it would vanish; one with no
    // width stays empty.
    if (aligned.right <= aligned.left && rect.right > rect.left) aligned.right = aligned.left + kCellWidth;
    if (oneLine && rect.bottom - rect.top < 2 * kCellHeight && !IsRectEmpty(rect)) {
      // The 1 taken off sends a middle on a boundary to the upper row: from 20 to 44 the middle is
      // 32, but 63 / 2 = 31 falls in row 1, from 16 to 32.
      const int middle = (rect.top + rect.bottom - 1) / 2;
      const int row = (middle >= 0 ? middle : middle - kCellHeight + 1) / kCellHeight;
      aligned.top = row * kCellHeight;
      aligned.bottom = aligned.top + kCellHeight;
    } else if (aligned.bottom <= aligned.top && rect.bottom > rect.top) {
      // From y 9 to 20 no row centre is held and both edges round to 16; the control then takes
      // the row from 16 to 32.
      aligned.bottom = aligned.top + kCellHeight;
    }
    return aligned;
  }

  int FitDialogTexts(std::vector<DialogItemRoom>& items, int clientWidth) const override {
    return CellFitDialogTexts(items, clientWidth);
  }

  void PaintDesktop(Surface& surface, const Region& clip) const override {
    // The bounds may be larger than the region, but the clip keeps the paint inside it.
    surface.FillRect(clip.Bounds(), GetSysColor(COLOR_BACKGROUND), clip);
  }

  // Every font is one cell: 8 pixels wide, 16 high.
  FontMetrics Metrics(TextFont) const override {
    FontMetrics metrics;
    metrics.height = kCellHeight;
    // Ascent and descent must add up to the cell height, 13 + 3 = 16.
    metrics.ascent = 13;
    metrics.descent = 3;
    metrics.internalLeading = 2;
    metrics.externalLeading = 0;
    metrics.averageWidth = kCellWidth;
    metrics.maxWidth = kCellWidth;
    metrics.weight = 400;
    metrics.fixedPitch = true;
    return metrics;
  }
  int TextWidth(std::string_view ansi, TextFont) const override {
    // One byte counts as one cell, the same measure that PaintCaption uses to centre its title.
    return static_cast<int>(ansi.size()) * kCellWidth;
  }
  POINT Grid() const override { return POINT{kCellWidth, kCellHeight}; }

  RECT IconSlotRect(int index, int screenWidth, int screenHeight) const override {
    return CellIconSlotRect(index, screenWidth, screenHeight);
  }
  void PaintIconSlot(Surface& surface, const RECT& slot, const PictureTemplate* picture, const std::string& caption,
                     bool active, const Region& clip) const override {
    PaintCellIconSlot(surface, slot, picture, caption, active, clip);
  }

  int MenuBarItemWidth(const MenuItemFace& item) const override { return CellMenuBarItemWidth(item); }
  RECT SystemBoxRect(const RECT& caption) const override { return CellSystemBoxRect(caption); }
  void PaintSystemBox(Surface& surface, const RECT& box, bool highlighted, bool active,
                      const Region& clip) const override {
    PaintCellSystemBox(surface, box, highlighted, active, clip);
  }
  void PaintMenuBar(Surface& surface, const RECT& bar, const Region& clip) const override {
    surface.FillRect(bar, GetSysColor(COLOR_MENU), clip);
  }
  void PaintMenuBarItem(Surface& surface, const RECT& rect, const MenuItemFace& item, bool highlighted,
                        const Region& clip) const override {
    PaintCellMenuBarItem(surface, rect, item, highlighted, clip);
  }
  POINT PopupSize(const std::vector<MenuItemFace>& items) const override { return CellPopupSize(items); }
  RECT PopupItemRect(const std::vector<MenuItemFace>&, const RECT& frame, int index) const override {
    return CellPopupItemRect(frame, index);
  }
  void PaintPopup(Surface& surface, const std::vector<MenuItemFace>& items, const RECT& frame, int highlight,
                  const Region& clip) const override {
    PaintCellPopup(surface, items, frame, highlight, clip);
  }

 private:
  void PaintCaption(Surface& surface, const FrameInfo& frame, const Region& clip) const {
    const RECT row = CaptionRect(frame);
    const int top = row.top;
    const int left = row.left;
    const int right = row.right;
    // A window no wider than its two side cells has no room for a caption.
    if (right <= left) return;
    const COLORREF background =
        GetSysColor(frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF text =
        GetSysColor(frame.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    surface.FillRect(RECT{left, top, right, top + kCellHeight}, background, clip);
    const int cells = (right - left) / kCellWidth;
    std::string title = frame.caption;
    // Cutting the end of a long title keeps the spare room below from going negative, which would
    // start the text left of the row.
    if (static_cast<int>(title.size()) > cells) title.resize(std::max(cells, 0));
    // The halving is done in whole cells before the multiplication, so the title starts on a cell.
    // With 20 cells and 7 characters, 13 / 2 = 6 cells stay free on the left and 7 on the right.
    const int start = left + (cells - static_cast<int>(title.size())) / 2 * kCellWidth;
    surface.DrawText(start, top, title, TextStyle{text, true, background, -1}, clip);
  }

  void PaintScrollBar(Surface& surface, const FrameInfo& frame, int bar,
                      const Region& clip) const {
    const ScrollBarState& state = bar == SB_VERT ? frame.vertical : frame.horizontal;
    if (!state.shown) return;
    const RECT r = ScrollBarRect(frame, bar);
    const COLORREF fg = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF bg = GetSysColor(COLOR_SCROLLBAR);
    if (bar == SB_VERT) {
      const int cells = (r.bottom - r.top) / kCellHeight;
      if (cells <= 0) return;
      surface.DrawSymbol(r.left, r.top, Symbol::kArrowUp, fg, bg, clip);
      // In a bar of one cell this arrow would land on top of the first one.
      if (cells >= 2) surface.DrawSymbol(r.left, r.bottom - kCellHeight, Symbol::kArrowDown, fg, bg, clip);
      const int track = cells - 2;
      const int thumb = ThumbCell(state, track);
      // The loop does not run for a track of 0 or -1. Track cell i is drawn one cell further
      // along, past the first arrow.
      for (int i = 0; i < track; ++i) {
        surface.DrawSymbol(r.left, r.top + (i + 1) * kCellHeight,
                           i == thumb ? Symbol::kThumb : Symbol::kTrack, fg, bg, clip);
      }
    } else {
      const int cells = (r.right - r.left) / kCellWidth;
      if (cells <= 0) return;
      surface.DrawSymbol(r.left, r.top, Symbol::kArrowLeft, fg, bg, clip);
      if (cells >= 2) surface.DrawSymbol(r.right - kCellWidth, r.top, Symbol::kArrowRight, fg, bg, clip);
      const int track = cells - 2;
      const int thumb = ThumbCell(state, track);
      for (int i = 0; i < track; ++i) {
        surface.DrawSymbol(r.left + (i + 1) * kCellWidth, r.top,
                           i == thumb ? Symbol::kThumb : Symbol::kTrack, fg, bg, clip);
      }
    }
  }
};

}  // namespace

const Look& CellLook() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const CellLookImpl look;
  return look;
}

}  // namespace platform
