// How the layer's own parts of a window look: frames, captions, the menu bar
// row and scroll bars, and the system metrics and colours that follow from
// them. The window model asks the look; a front end with pixels brings a
// look of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/region.h"
#include "platform/surface.h"
#include "platform/types.h"

namespace platform {

struct PictureTemplate;

struct ScrollBarState {
  bool shown = false;  // a range other than 0 .. 0 was set
  int minimum = 0;
  int maximum = 0;
  int position = 0;
};

// What a look needs to know of a window to draw and lay out its frame.
struct FrameInfo {
  DWORD style = 0;
  RECT window;  // screen pixels
  bool active = false;
  bool enabled = true;
  bool maximized = false;
  bool hasMenu = false;
  std::string caption;  // Windows-1252
  ScrollBarState vertical;
  ScrollBarState horizontal;
};

// What the look needs to draw each kind of control. Texts are
// Windows-1252; a "&" marks the mnemonic that follows it ("&&" is a "&").
// Colours come from the parent's WM_CTLCOLOR answer.
struct ControlColors {
  COLORREF text = 0;
  COLORREF background = 0;  // the brush the parent answered
};

struct ButtonFace {
  enum class Kind { kPush, kDefaultPush, kCheckBox, kRadio, kGroupBox };
  Kind kind = Kind::kPush;
  std::string text;
  bool checked = false;
  bool focused = false;
  bool enabled = true;
  bool pressed = false;
};

struct StaticFace {
  enum class Align { kLeft, kCenter, kRight };
  Align align = Align::kLeft;
  std::string text;
  bool enabled = true;
  bool noPrefix = false;
  const PictureTemplate* icon = nullptr;  // an icon control's picture, drawn instead of text
};

struct EditFace {
  std::string visibleText;  // the part of the text that the field shows
  int selectionStart = 0;   // within visibleText; equal ends: no selection
  int selectionEnd = 0;
  bool focused = false;
  bool enabled = true;
};

struct ListRowFace {
  std::string text;       // tabs already expanded
  bool selected = false;
  bool focused = false;   // the list has the focus
  bool enabled = true;
  int firstColumn = 0;    // the horizontal scroll, in characters
  TextFont font = TextFont::kDialog;  // the font the list was given
};

// What a font's text takes, in pixels: GetTextMetrics's answer.
struct FontMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;  // room for accents inside height
  int externalLeading = 0;  // room the font asks for between lines
  int averageWidth = 0;
  int maxWidth = 0;
  int weight = 400;
  bool fixedPitch = false;
};

// A menu item as the look shows it: the label without its "&" marks and
// the index of its mnemonic, the key text after its tab.
struct MenuItemFace {
  std::string label;
  int mnemonic = -1;
  std::string key;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  bool popup = false;  // opens a popup of its own
};

// A control of a dialog as the look lays the dialog out: what kind of text
// it shows, the text with its "&" marks, and its rectangle (client pixels).
struct DialogItemRoom {
  enum class Kind { kOther, kLabel, kPushButton, kChoice, kGroupBox };
  Kind kind = Kind::kOther;
  std::string text;
  RECT rect;
};

enum class ScrollBarPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

class Look {
 public:
  virtual ~Look() = default;
  virtual int SystemMetric(int index, int screenWidth, int screenHeight) const = 0;
  virtual COLORREF DefaultSysColor(int index) const = 0;
  // The client area of a window with this frame, in screen pixels.
  virtual RECT ClientRect(const FrameInfo& frame) const = 0;
  // The rectangle of a shown scroll bar (SB_VERT or SB_HORZ), screen pixels.
  virtual RECT ScrollBarRect(const FrameInfo& frame, int bar) const = 0;
  // What part of a shown scroll bar a screen point is on, and the position
  // that the thumb dragged to that point stands for.
  virtual ScrollBarPart HitScrollBar(const FrameInfo& frame, int bar, POINT point) const = 0;
  virtual int ScrollPositionAt(const FrameInfo& frame, int bar, POINT point) const = 0;
  // The row the menu bar occupies, screen pixels; empty without a menu.
  virtual RECT MenuBarRect(const FrameInfo& frame) const = 0;
  // The caption row, screen pixels; empty without a caption.
  virtual RECT CaptionRect(const FrameInfo& frame) const = 0;
  // The caption's box that minimizes a window with WS_MINIMIZEBOX, and the
  // one that maximizes (or, maximized, restores) a window with
  // WS_MAXIMIZEBOX, screen pixels; empty where the look shows none.
  virtual RECT CaptionBoxRect(const FrameInfo& frame, WPARAM command) const {
    (void)frame, (void)command;
    return RECT{};
  }
  virtual void PaintFrame(Surface& surface, const FrameInfo& frame, const Region& clip) const = 0;
  // Controls, each in its client rectangle (screen pixels).
  virtual void PaintButton(Surface& surface, const RECT& rect, const ButtonFace& face,
                           const ControlColors& colors, const Region& clip) const = 0;
  virtual void PaintStatic(Surface& surface, const RECT& rect, const StaticFace& face,
                           const ControlColors& colors, const Region& clip) const = 0;
  virtual void PaintEdit(Surface& surface, const RECT& rect, const EditFace& face,
                         const ControlColors& colors, const Region& clip) const = 0;
  virtual void PaintListRow(Surface& surface, const RECT& rect, const ListRowFace& face,
                            const ControlColors& colors, const Region& clip) const = 0;
  // Where an edit field of a client rectangle (screen pixels) shows its
  // text: how many characters it has room for, the screen point of the
  // caret before the character at a visible index, and the visible index
  // nearest a screen point; shown is the text from the first character
  // shown on, which a look with a font of variable pitch measures (room
  // past the text's end counts as characters of the average width).
  virtual int EditColumns(const RECT& rect, std::string_view shown) const = 0;
  virtual POINT EditCaretPoint(const RECT& rect, std::string_view shown, int visibleIndex) const = 0;
  virtual int EditIndexAt(const RECT& rect, std::string_view shown, POINT point) const = 0;
  virtual void PaintDesktop(Surface& surface, const Region& clip) const = 0;
  // Where a dialog's window and its controls go, given the rectangles their
  // templates name: a look of cells puts them on whole cells, and a one-line
  // control (a button, check box, edit field, label) in the one row of its
  // text, so that it covers no row of a neighbour.
  virtual RECT AlignWindowRect(const RECT& rect) const = 0;
  virtual RECT AlignControlRect(const RECT& rect, bool oneLine) const = 0;
  // Room for the texts of a dialog's controls, where this look draws a text
  // wider than its template's units give it: the edges across of the
  // rectangles (as AlignControlRect gave them) move right as far as needed
  // for every one-line text to show whole, each edge keeping its order with
  // every other, so that nothing comes to overlap. Answers how much wider
  // the client area, clientWidth pixels in the template, must become.
  virtual int FitDialogTexts(std::vector<DialogItemRoom>& items, int clientWidth) const = 0;

  // How high a push button that the layer lays out itself (a message box's)
  // is, in dialog units: one row of text where a look draws no more.
  virtual int PushButtonUnits() const { return 8; }
  // Whether the look shows pictures (the system's icons in message boxes)
  // as pictures; the cell look shows letters for them instead.
  virtual bool ShowsPictures() const { return false; }
  // Whether a list box with the focus puts the caret on its current row: a
  // look of cells does, so that the terminal's cursor stands on that row; a
  // look of pixels marks the row by its colours alone, where a caret would
  // only blot its first character.
  virtual bool ListRowHasCaret() const { return true; }

  // ---- Text ----
  virtual FontMetrics Metrics(TextFont font) const = 0;
  // The pixels a Windows-1252 text takes across in a font.
  virtual int TextWidth(std::string_view ansi, TextFont font) const = 0;
  // The step that places follow on this look's screen: windows that are
  // moved, sized or opened at a point snap to it (a cell of the cell look,
  // a pixel of a look of pixels).
  virtual POINT Grid() const = 0;

  // ---- Icons of minimized windows ----
  // The place of the index-th icon on a screen of this size, from the
  // bottom left, and the icon drawn there: its picture (null: the class has
  // none) and the window's caption, in the caption's colours when active.
  virtual RECT IconSlotRect(int index, int screenWidth, int screenHeight) const = 0;
  virtual void PaintIconSlot(Surface& surface, const RECT& slot, const PictureTemplate* picture,
                             const std::string& caption, bool active, const Region& clip) const = 0;

  // ---- Menus ----
  // How wide a bar item with this label is.
  virtual int MenuBarItemWidth(const MenuItemFace& item) const = 0;
  // The system-menu box within a caption row; empty where it has no room.
  virtual RECT SystemBoxRect(const RECT& caption) const = 0;
  virtual void PaintSystemBox(Surface& surface, const RECT& box, bool highlighted, bool active,
                              const Region& clip) const = 0;
  // The bar's background in its row, then each item in its rectangle.
  virtual void PaintMenuBar(Surface& surface, const RECT& bar, const Region& clip) const = 0;
  virtual void PaintMenuBarItem(Surface& surface, const RECT& rect, const MenuItemFace& item,
                                bool highlighted, const Region& clip) const = 0;
  // A popup: its size in pixels, where each item row lies inside a popup
  // at frame, and the popup drawn with one item (or -1) highlighted.
  virtual POINT PopupSize(const std::vector<MenuItemFace>& items) const = 0;
  virtual RECT PopupItemRect(const std::vector<MenuItemFace>& items, const RECT& frame,
                             int index) const = 0;
  virtual void PaintPopup(Surface& surface, const std::vector<MenuItemFace>& items, const RECT& frame,
                          int highlight, const Region& clip) const = 0;
};

// The heart of Look::FitDialogTexts for any look: the edges across move
// right, each keeping its order with every other, until every item is at
// least need(item) pixels wide; answers how much wider the client area of
// clientWidth pixels becomes.
int FitDialogTextsBy(std::vector<DialogItemRoom>& items, int clientWidth,
                     const std::function<int(const DialogItemRoom&)>& need);

// A label's text broken into lines at spaces, each as long as fits(line)
// allows; a word wider than a line is broken where the line ends, and a
// line holds at least one character. "\n" (or "\r\n") starts a new line.
// Each line is a start and a length in text.
std::vector<std::pair<std::size_t, std::size_t>> WrapTextLines(std::string_view text,
                                                               const std::function<bool(std::string_view)>& fits);

// The size of a dialog unit follows the dialog font: a quarter of its
// average width across, an eighth of its height down. Pixels of a
// coordinate in units, across and down.
int DialogUnitsToPixelsX(const Look& look, int units);
int DialogUnitsToPixelsY(const Look& look, int units);

// The look of character cells: one cell for a border or a scroll bar, one
// row for a caption or the menu bar, box-drawing lines for frames.
const Look& CellLook();

}  // namespace platform
