// The look of a screen of pixels, in the raised-and-sunken grey of the
// desktops of its time: frames of light and shadow lines, a caption bar with
// its system-menu box, a menu bar, scroll bars with arrow buttons and a
// thumb, and controls drawn in the dialogs' font. It measures text in the
// real fonts; a scale above 1 is the surface's affair, so the look works in
// the screen's logical pixels only.
#pragma once

#include "platform/look.h"
#include "platform/pixel/pixel_fonts.h"

namespace platform::pixel {

class PixelLook final : public Look {
 public:
  explicit PixelLook(const PixelFonts& fonts) : fonts_(fonts) {}

  // The look's fixed sizes, in logical pixels.
  static constexpr int kBorder = 1;       // a plain border line
  static constexpr int kFrame = 4;        // a sizing or dialog frame
  static constexpr int kChildEdge = 2;    // the sunken edge of a bordered control
  static constexpr int kCaption = 18;     // the caption bar
  static constexpr int kMenuBar = 18;
  static constexpr int kScrollBar = 16;   // across a scroll bar; its arrows and thumb are square
  static constexpr int kPopupEdge = 2;
  static constexpr int kSeparator = 8;    // a popup's separator row
  static constexpr int kCheckBox = 13;    // a check box's square and a radio button's circle

  int SystemMetric(int index, int screenWidth, int screenHeight) const override;
  COLORREF DefaultSysColor(int index) const override;
  RECT ClientRect(const FrameInfo& frame) const override;
  RECT ScrollBarRect(const FrameInfo& frame, int bar) const override;
  ScrollBarPart HitScrollBar(const FrameInfo& frame, int bar, POINT point) const override;
  int ScrollPositionAt(const FrameInfo& frame, int bar, POINT point) const override;
  RECT MenuBarRect(const FrameInfo& frame) const override;
  RECT CaptionRect(const FrameInfo& frame) const override;
  RECT CaptionBoxRect(const FrameInfo& frame, WPARAM command) const override;
  void PaintFrame(Surface& surface, const FrameInfo& frame, const Region& clip) const override;
  void PaintButton(Surface& surface, const RECT& rect, const ButtonFace& face, const ControlColors& colors,
                   const Region& clip) const override;
  void PaintStatic(Surface& surface, const RECT& rect, const StaticFace& face, const ControlColors& colors,
                   const Region& clip) const override;
  void PaintEdit(Surface& surface, const RECT& rect, const EditFace& face, const ControlColors& colors,
                 const Region& clip) const override;
  void PaintListRow(Surface& surface, const RECT& rect, const ListRowFace& face, const ControlColors& colors,
                    const Region& clip) const override;
  int EditColumns(const RECT& rect, std::string_view shown) const override;
  POINT EditCaretPoint(const RECT& rect, std::string_view shown, int visibleIndex) const override;
  int EditIndexAt(const RECT& rect, std::string_view shown, POINT point) const override;
  void PaintDesktop(Surface& surface, const Region& clip) const override;
  RECT AlignWindowRect(const RECT& rect) const override { return rect; }
  RECT AlignControlRect(const RECT& rect, bool) const override { return rect; }
  int FitDialogTexts(std::vector<DialogItemRoom>& items, int clientWidth) const override;
  FontMetrics Metrics(TextFont font) const override { return fonts_.Metrics(font); }
  int TextWidth(std::string_view ansi, TextFont font) const override { return fonts_.TextWidth(ansi, font); }
  POINT Grid() const override { return POINT{1, 1}; }
  // Room for the raised edges round the text.
  int PushButtonUnits() const override { return 14; }
  bool ShowsPictures() const override { return true; }
  bool ListRowHasCaret() const override { return false; }
  // An icon's slot: the picture at its own size over the caption.
  static constexpr int kIconSlotWidth = 76;
  static constexpr int kIconPicture = 32;
  RECT IconSlotRect(int index, int screenWidth, int screenHeight) const override;
  void PaintIconSlot(Surface& surface, const RECT& slot, const PictureTemplate* picture, const std::string& caption,
                     bool active, const Region& clip) const override;
  int MenuBarItemWidth(const MenuItemFace& item) const override;
  RECT SystemBoxRect(const RECT& caption) const override;
  void PaintSystemBox(Surface& surface, const RECT& box, bool highlighted, bool active,
                      const Region& clip) const override;
  void PaintMenuBar(Surface& surface, const RECT& bar, const Region& clip) const override;
  void PaintMenuBarItem(Surface& surface, const RECT& rect, const MenuItemFace& item, bool highlighted,
                        const Region& clip) const override;
  POINT PopupSize(const std::vector<MenuItemFace>& items) const override;
  RECT PopupItemRect(const std::vector<MenuItemFace>& items, const RECT& frame, int index) const override;
  void PaintPopup(Surface& surface, const std::vector<MenuItemFace>& items, const RECT& frame, int highlight,
                  const Region& clip) const override;

  // Where the thumb of a shown scroll bar lies (screen pixels).
  RECT ThumbRect(const FrameInfo& frame, int bar) const;

 private:
  const PixelFonts& fonts_;
};

// Drawing pieces the look's parts share.
// A box's edges: top and left in one colour, bottom and right in another,
// one pixel wide.
void PaintEdges(Surface& surface, const RECT& r, COLORREF topLeft, COLORREF bottomRight, const Region& clip);
// A raised button face of two edges (light outside, shadow inside it),
// filled with the face colour; sunken swaps light and shadow.
void PaintRaised(Surface& surface, const RECT& r, const Region& clip);
void PaintSunken(Surface& surface, const RECT& r, const Region& clip);
// A dotted rectangle, as the focus shows.
void PaintFocusRect(Surface& surface, const RECT& r, COLORREF color, const Region& clip);
// A triangle pointing up, down, left or right, centred in r.
enum class Pointing { kUp, kDown, kLeft, kRight };
void PaintTriangle(Surface& surface, const RECT& r, Pointing pointing, int size, COLORREF color,
                   const Region& clip);

}  // namespace platform::pixel
