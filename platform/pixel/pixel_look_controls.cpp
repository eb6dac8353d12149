// The pixel look's controls: push buttons raised (the default one inside a
// heavier black line, a pressed one sunken), check boxes and radio buttons
// with their marks beside the text, group boxes of an etched line, labels
// wrapped in the dialog font, edit fields and list rows.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/cell_controls_look.h"
#include "platform/gdi.h"
#include "platform/pixel/pixel_look.h"
#include "platform/resource_data.h"

namespace platform::pixel {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kTextGap = 4;   // between a mark and its text
// Drawing, column counting, caret placement and hit testing for edit fields all start from this
// margin, so that a click and the caret land on the characters as painted.
constexpr int kEditMargin = 2;

// Narrows a copy, so the caller's region stays as it was. The control painters draw through the
// result, which cuts off text or pictures larger than their rectangle.
Region Inside(const Region& clip, const RECT& rect) {
  Region inside = clip;
  inside.Intersect(rect);
  return inside;
}

// Takes text already stripped of its mnemonic sign; mnemonic is an index into that text, or -1 for
// none. A disabled label ignores ink: a light copy goes down first, one pixel right and down, and
// the grey text is drawn over it for an engraved look. Swapping the two would put the light copy
// on top.
void DrawLabel(Surface& surface, int x, int y, std::string_view text, int mnemonic, COLORREF ink, bool enabled,
               const Region& clip) {
  if (!enabled) {
    surface.DrawText(x + 1, y + 1, text, TextStyle{GetSysColor(COLOR_BTNHIGHLIGHT), false, 0, mnemonic,
                                                   TextFont::kDialog}, clip);
    ink = GetSysColor(COLOR_GRAYTEXT);
  }
  surface.DrawText(x, y, text, TextStyle{ink, false, 0, mnemonic, TextFont::kDialog}, clip);
}

// Centres one line of the dialog font: a row 21 pixels high with a 13 pixel font starts its text 4
// pixels down. PaintEdit and EditCaretPoint both use it, which keeps the caret level with the
// text.
int TextTop(const RECT& rect, const Look& look) {
  return rect.top + (rect.bottom - rect.top - look.Metrics(TextFont::kDialog).height) / 2;
}

// A round mark of diameter d at (x, y): ring in the shadow and light of a
// sunken edge, white inside, and a dot when checked.
void PaintRadioMark(Surface& surface, int x, int y, int d, bool checked, bool pressed, const Region& clip) {
  const int r2 = d * d;  // all distances doubled, so the centre lies between pixels for an even d
  for (int j = 0; j < d; ++j) {
    for (int i = 0; i < d; ++i) {
      // With d = 12 the doubled offsets run over the odd numbers from -11 to 11. In the first
      // column dx is -11, so 121 + dy * dy stays within 144 just for dy of -3, -1, 1 and 3, and
      // the circle's edge is four pixels long there.
      const int dx = 2 * i + 1 - d;
      const int dy = 2 * j + 1 - d;
      const int dist = dx * dx + dy * dy;
      if (dist > r2) continue;
      COLORREF color = GetSysColor(pressed ? COLOR_BTNFACE : COLOR_WINDOW);
      // The bands go from the outside in, each test relying on the ones before it having failed.
      // For d = 12, squared distances above 81 are the outer ring, above 49 the inner ring, and up
      // to 32 the dot, which comes out six pixels wide. Subtracting before squaring needs a d of
      // at least 5.
      if (dist > (d - 3) * (d - 3)) {
        // The sign of dx + dy splits the ring along the diagonal: upper left in shadow, lower
        // right in light, with the diagonal itself on the light side.
        color = dx + dy < 0 ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
      } else if (dist > (d - 5) * (d - 5)) {
        color = dx + dy < 0 ? kBlack : GetSysColor(COLOR_BTNFACE);
      } else if (checked && dist <= (d / 3) * (d / 3) * 4 / 2) {
        color = kBlack;
      }
      // Pixels outside the circle are skipped above, so the caller must have filled the background
      // already.
      surface.FillRect(RECT{x + i, y + j, x + i + 1, y + j + 1}, color, clip);
    }
  }
}

void PaintCheckMark(Surface& surface, const RECT& box, bool checked, bool pressed, const Region& clip) {
  surface.FillRect(box, GetSysColor(pressed ? COLOR_BTNFACE : COLOR_WINDOW), clip);
  PaintSunken(surface, box, clip);
  if (!checked) return;
  // A tick of three strokes, two pixels thick, inside the edges.
  const int x = box.left + 3;
  // Seven columns, each three pixels tall: three step down to the right, then four step up. The
  // mark covers offsets 3 to 9 from the box's corner both ways, which leaves three pixels free on
  // each side of a 13 pixel box. The offsets are fixed, so another kCheckBox would put the tick
  // off centre.
  const int y = box.top + 5;
  for (int i = 0; i < 3; ++i) surface.FillRect(RECT{x + i, y + i, x + i + 1, y + i + 3}, kBlack, clip);
  for (int i = 0; i < 4; ++i) surface.FillRect(RECT{x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i}, kBlack, clip);
}

// An icon centred in the rectangle, at its own size or as many whole times
// that as the rectangle has room for.
void PaintPicture(Surface& surface, const RECT& rect, const PictureTemplate& picture, COLORREF background,
                  const Region& clip) {
  // An empty picture has to leave here, since its sides are divisors in the next step.
  if (picture.width <= 0 || picture.height <= 0) return;
  // A 32 by 32 picture in a 70 by 100 rectangle gets min(2, 3) = 2 times its size. A rectangle
  // smaller than the picture gives 0, raised to 1, and the clip cuts what sticks out.
  const int times = std::max(1, std::min((rect.right - rect.left) / picture.width,
                                         (rect.bottom - rect.top) / picture.height));
  const int left = rect.left + (rect.right - rect.left - times * picture.width) / 2;
  // A picture too tall for the rectangle starts at the top edge and loses its lower part, while
  // one too wide stays centred and loses both sides.
  const int top = rect.top + std::max(0, (rect.bottom - rect.top - times * picture.height) / 2);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Pixel pixel = PixelAt(picture, x, y);
      if (pixel.kind == PixelKind::Transparent) continue;
      // Inversion works from the background colour passed in, not from what is on the surface, so
      // the caller must pass the colour it filled with. The mask keeps the three colour bytes:
      // RGB(0, 128, 128) becomes RGB(255, 127, 127).
      const COLORREF color = pixel.kind == PixelKind::Invert ? (~background & 0xFFFFFF) : pixel.color;
      const int px = left + x * times;
      const int py = top + y * times;
      surface.FillRect(RECT{px, py, px + times, py + times}, color, clip);
    }
  }
}

}  // namespace

void PixelLook::PaintButton(Surface& surface, const RECT& rect, const ButtonFace& face, const ControlColors& colors,
                            const Region& outer) const {
  if (IsRectEmpty(rect)) return;
  const Region clip = Inside(outer, rect);
  // The caption is measured after stripping, so the mnemonic sign takes no room in the centring or
  // the focus frame.
  const MnemonicText text = StripMnemonic(face.text);
  const int width = fonts_.TextWidth(text.text, TextFont::kDialog);
  const int height = fonts_.Metrics(TextFont::kDialog).height;
  switch (face.kind) {
    case ButtonFace::Kind::kPush:
    case ButtonFace::Kind::kDefaultPush: {
      surface.FillRect(rect, GetSysColor(COLOR_BTNFACE), clip);
      RECT r = rect;
      // The default button's heavier frame: a black line round the button.
      if (face.kind == ButtonFace::Kind::kDefaultPush) {
        PaintEdges(surface, r, kBlack, kBlack, clip);
        // From here r is the button inside the black line, and the edges and the focus frame
        // follow it. The caption is placed by rect instead, so it does not move when a button
        // becomes the default.
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      }
      if (face.pressed) {
        PaintEdges(surface, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW), clip);
      } else {
        PaintEdges(surface, r, GetSysColor(COLOR_BTNHIGHLIGHT), kBlack, clip);
        PaintEdges(surface, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNFACE),
                   GetSysColor(COLOR_BTNSHADOW), clip);
      }
      const int shift = face.pressed ? 1 : 0;
      const int x = rect.left + (rect.right - rect.left - width) / 2 + shift;
      const int y = TextTop(rect, *this) + shift;
      DrawLabel(surface, x, y, text.text, text.mnemonic, GetSysColor(COLOR_BTNTEXT), face.enabled, clip);
      if (face.focused) {
        // The frame hugs the caption but stays three pixels inside r, clear of the edges. In a
        // plain button 75 wide at 0, an 80 pixel caption starts at -2; the frame would run from -4
        // to 80 and is held to 3 to 72.
        const RECT around{std::max(x - 2, r.left + 3), std::max(y - 1, r.top + 3), std::min(x + width + 2, r.right - 3),
                          std::min(y + height + 1, r.bottom - 3)};
        PaintFocusRect(surface, around, kBlack, clip);
      }
      return;
    }
    case ButtonFace::Kind::kCheckBox:
    case ButtonFace::Kind::kRadio: {
      surface.FillRect(rect, colors.background, clip);
      const int markTop = rect.top + (rect.bottom - rect.top - kCheckBox) / 2;
      if (face.kind == ButtonFace::Kind::kCheckBox) {
        PaintCheckMark(surface, RECT{rect.left, markTop, rect.left + kCheckBox, markTop + kCheckBox}, face.checked,
                       face.pressed, clip);
      } else {
        // The circle is a pixel smaller than the check box, yet the text below starts after the
        // full kCheckBox, so the captions of both kinds line up in a column.
        PaintRadioMark(surface, rect.left, markTop, kCheckBox - 1, face.checked, face.pressed, clip);
      }
      const int x = rect.left + kCheckBox + kTextGap;
      const int y = TextTop(rect, *this);
      DrawLabel(surface, x, y, text.text, text.mnemonic, colors.text, face.enabled, clip);
      // Without text the frame would shrink to a sliver two pixels wide beside the mark.
      if (face.focused && !text.text.empty()) {
        PaintFocusRect(surface, RECT{x - 1, y, x + width + 1, y + height}, colors.text, clip);
      }
      return;
    }
    // The fill covers the whole rectangle, so controls lying inside the box have to be painted
    // after it.
    case ButtonFace::Kind::kGroupBox: {
      // The box's line runs through the middle of its text's row, etched:
      // shadow with light beside it.
      surface.FillRect(rect, colors.background, clip);
      const int line = rect.top + height / 2;
      // One pixel short at the right and bottom, which leaves room for the light line drawn one
      // pixel further on. The shadow goes second and wins where the two cross.
      const RECT box{rect.left, line, rect.right - 1, rect.bottom - 1};
      PaintEdges(surface, RECT{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1},
                 GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT), clip);
      PaintEdges(surface, box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW), clip);
      const MnemonicText trimmed = text;
      if (trimmed.text.empty()) return;
      const int x = rect.left + 8;
      // Wipes a gap in the etched line, two pixels wider than the text on each side. It must come
      // after the edges and before the label.
      surface.FillRect(RECT{x - 2, rect.top, x + width + 2, rect.top + height}, colors.background, clip);
      DrawLabel(surface, x, rect.top, trimmed.text, trimmed.mnemonic, colors.text, face.enabled, clip);
      return;
    }
  }
}

void PixelLook::PaintStatic(Surface& surface, const RECT& rect, const StaticFace& face, const ControlColors& colors,
                            const Region& outer) const {
  if (IsRectEmpty(rect)) return;
  const Region clip = Inside(outer, rect);
  surface.FillRect(rect, colors.background, clip);
  if (face.icon != nullptr) {
    PaintPicture(surface, rect, *face.icon, colors.background, clip);
    return;
  }
  // With noPrefix the text is shown as it stands, and -1 means that no character is underlined.
  const MnemonicText text = face.noPrefix ? MnemonicText{face.text, -1} : StripMnemonic(face.text);
  const int lineHeight = fonts_.Metrics(TextFont::kDialog).height;
  const int width = rect.right - rect.left;
  // The wrapping is shared code that learns through this callback whether a piece of text fits the
  // width in the dialog font. It yields start and length pairs into text.text.
  const auto lines = WrapTextLines(text.text, [&](std::string_view line) {
    return fonts_.TextWidth(line, TextFont::kDialog) <= width;
  });
  int y = rect.top;
  for (const auto& [start, length] : lines) {
    // Stops at the first line that would start below the rectangle; a line partly inside is still
    // drawn and clipped.
    if (y >= rect.bottom) break;
    const std::string_view line = std::string_view(text.text).substr(start, length);
    const int lineWidth = fonts_.TextWidth(line, TextFont::kDialog);
    int x = rect.left;
    if (face.align == StaticFace::Align::kCenter) x += (width - lineWidth) / 2;
    if (face.align == StaticFace::Align::kRight) x += width - lineWidth;
    // Turns the mnemonic's index in the whole text into one within this line. Index 12 in a line
    // that starts at 10 with length 6 becomes 2; lines without the mnemonic get -1.
    const int underline = text.mnemonic >= static_cast<int>(start) && text.mnemonic < static_cast<int>(start + length)
                              ? text.mnemonic - static_cast<int>(start)
                              : -1;
    DrawLabel(surface, x, y, line, underline, colors.text, face.enabled, clip);
    y += lineHeight;
  }
}

void PixelLook::PaintEdit(Surface& surface, const RECT& rect, const EditFace& face, const ControlColors& colors,
                          const Region& outer) const {
  if (IsRectEmpty(rect)) return;
  const Region clip = Inside(outer, rect);
  surface.FillRect(rect, colors.background, clip);
  const std::string_view text = face.visibleText;
  const int length = static_cast<int>(text.size());
  // The selection may run backwards or past the visible text. A start of 7 and an end of 2 in five
  // characters give from = 2 and to = 5.
  int from = std::clamp(std::min(face.selectionStart, face.selectionEnd), 0, length);
  int to = std::clamp(std::max(face.selectionStart, face.selectionEnd), 0, length);
  // The selection shows only while the field has the focus.
  if (!face.focused) from = to = length;
  const int y = TextTop(rect, *this);
  const int x = rect.left + kEditMargin;
  const COLORREF ink = face.enabled ? colors.text : GetSysColor(COLOR_GRAYTEXT);
  const auto part = [&](int begin, int end) {
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
  };
  // The text is drawn in up to three pieces, before, inside and after the selection, each starting
  // where the widths of the earlier ones end. Without the focus the first piece holds the whole
  // text and the others are empty.
  surface.DrawText(x, y, part(0, from), TextStyle{ink, false, 0, -1, TextFont::kDialog}, clip);
  const int selectionX = x + fonts_.TextWidth(part(0, from), TextFont::kDialog);
  surface.DrawText(selectionX, y, part(from, to),
                   TextStyle{GetSysColor(COLOR_HIGHLIGHTTEXT), true, GetSysColor(COLOR_HIGHLIGHT), -1, TextFont::kDialog},
                   clip);
  const int afterX = selectionX + fonts_.TextWidth(part(from, to), TextFont::kDialog);
  surface.DrawText(afterX, y, part(to, length), TextStyle{ink, false, 0, -1, TextFont::kDialog}, clip);
}

void PixelLook::PaintListRow(Surface& surface, const RECT& rect, const ListRowFace& face, const ControlColors& colors,
                             const Region& outer) const {
  if (IsRectEmpty(rect)) return;
  const Region clip = Inside(outer, rect);
  const COLORREF text = face.enabled ? colors.text : GetSysColor(COLOR_GRAYTEXT);
  COLORREF foreground = text;
  COLORREF background = colors.background;
  if (face.selected && face.focused) {
    foreground = GetSysColor(COLOR_HIGHLIGHTTEXT);
    background = GetSysColor(COLOR_HIGHLIGHT);
  }
  surface.FillRect(rect, background, clip);
  // A selection in a list without the focus shows as a dotted frame.
  if (face.selected && !face.focused) PaintFocusRect(surface, rect, text, clip);
  // Sideways scrolling moves the text left by average character widths: column 5 at 6 pixels each
  // starts it 28 pixels left of the row, and the clip hides that part. A negative column counts as
  // 0.
  const int x = rect.left + kEditMargin - std::max(face.firstColumn, 0) * fonts_.Metrics(face.font).averageWidth;
  const int y = rect.top + (rect.bottom - rect.top - fonts_.Metrics(face.font).height) / 2;
  surface.DrawText(x, y, face.text, TextStyle{foreground, false, 0, -1, face.font}, clip);
}

// Counts the shown characters that fit whole, then fills the remaining room with average ones. In
// a field 100 wide, 96 are usable; characters of 8, 5 and 7 leave 76, which at an average of 6
// adds 12, for 15 columns.
int PixelLook::EditColumns(const RECT& rect, std::string_view shown) const {
  int room = rect.right - rect.left - 2 * kEditMargin;
  int count = 0;
  for (char c : shown) {
    // The cast keeps characters above 127 from turning negative where char is signed.
    const int advance = fonts_.Advance(TextFont::kDialog, static_cast<unsigned char>(c));
    if (advance > room) return count;
    room -= advance;
    ++count;
  }
  return count + std::max(0, room) / std::max(1, fonts_.Metrics(TextFont::kDialog).averageWidth);
}

POINT PixelLook::EditCaretPoint(const RECT& rect, std::string_view shown, int visibleIndex) const {
  // A negative index is raised to 0 before the cast; otherwise it would become a huge number and
  // put the caret at the end of the text.
  const std::size_t index = std::min(static_cast<std::size_t>(std::max(visibleIndex, 0)), shown.size());
  const int x = rect.left + kEditMargin + fonts_.TextWidth(shown.substr(0, index), TextFont::kDialog);
  // Text wider than the field leaves the caret on the last pixel column instead of outside.
  return POINT{std::min(x, rect.right - 1), TextTop(rect, *this)};
}

int PixelLook::EditIndexAt(const RECT& rect, std::string_view shown, POINT point) const {
  // The boundary between characters nearest the point.
  int x = rect.left + kEditMargin;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int advance = fonts_.Advance(TextFont::kDialog, static_cast<unsigned char>(shown[i]));
    // With advances of 8 and 6, a point 5 pixels into the field is left of the first character's
    // middle at 6 and gives 0; a point at 6 gives 1. Points before the text give 0, and those past
    // it give the text's length.
    if (point.x < x + advance / 2) return static_cast<int>(i);
    x += advance;
  }
  return static_cast<int>(shown.size());
}

RECT PixelLook::IconSlotRect(int index, int screenWidth, int screenHeight) const {
  // The same sum as PaintIconSlot's layout: 2 above the picture, 2 between it and the caption, and
  // 2 below. Change both together.
  const int height = kIconPicture + 4 + fonts_.Metrics(TextFont::kSystem).height + 2;
  // Slots fill from the bottom left, rightwards and then upwards. A screen 640 wide holds 8 in a
  // row, so index 9 lands in the second row from the bottom, second column. The lower limit of 1
  // avoids dividing by zero on a screen narrower than a slot.
  const int perRow = std::max(1, screenWidth / kIconSlotWidth);
  const int row = index / perRow;
  const int column = index % perRow;
  const int bottom = screenHeight - row * height;
  return RECT{column * kIconSlotWidth, bottom - height, (column + 1) * kIconSlotWidth, bottom};
}

void PixelLook::PaintIconSlot(Surface& surface, const RECT& slot, const PictureTemplate* picture,
                              const std::string& caption, bool active, const Region& clip) const {
  surface.FillRect(slot, GetSysColor(COLOR_BACKGROUND), clip);
  const RECT pictureRect{slot.left, slot.top + 2, slot.right, slot.top + 2 + kIconPicture};
  if (picture != nullptr && picture->width > 0) {
    PaintPicture(surface, pictureRect, *picture, GetSysColor(COLOR_BACKGROUND), clip);
  } else {
    // With no picture to show, a blank raised square of the same size takes its place.
    const int left = (slot.left + slot.right - kIconPicture) / 2;
    PaintRaised(surface, RECT{left, pictureRect.top, left + kIconPicture, pictureRect.bottom}, clip);
  }
  // The caption under the picture, in the caption's colours while active.
  const int width = std::min(fonts_.TextWidth(caption, TextFont::kSystem), slot.right - slot.left - 2);
  const int x = (slot.left + slot.right - width) / 2;
  const int y = pictureRect.bottom + 2;
  const RECT label{x - 1, y, x + width + 1, y + fonts_.Metrics(TextFont::kSystem).height};
  const COLORREF paper = active ? GetSysColor(COLOR_ACTIVECAPTION) : GetSysColor(COLOR_BACKGROUND);
  surface.FillRect(label, paper, clip);
  // A caption too long for the slot has its width capped at the slot's less 2, so it starts near
  // the left edge and the label's clip cuts its end.
  surface.DrawText(x, y, caption, TextStyle{active ? GetSysColor(COLOR_CAPTIONTEXT) : RGB(255, 255, 255), false, 0, -1,
                                            TextFont::kSystem},
                   Inside(clip, label));
}

// Supplies the text widths in this look's font, while FitDialogTextsBy does the fitting. The extra
// pixels per kind follow the layout in PaintButton and must change with it.
int PixelLook::FitDialogTexts(std::vector<DialogItemRoom>& items, int clientWidth) const {
  const int height = fonts_.Metrics(TextFont::kDialog).height;
  return FitDialogTextsBy(items, clientWidth, [&](const DialogItemRoom& item) {
    const MnemonicText text = StripMnemonic(item.text);
    const int width = fonts_.TextWidth(text.text, TextFont::kDialog);
    switch (item.kind) {
      // With a 13 pixel font, a label 25 high counts as one line and reports its width; at 26 it
      // reports 0.
      case DialogItemRoom::Kind::kLabel:
        // A label of several lines wraps its text instead.
        return item.rect.bottom - item.rect.top < 2 * height ? width : 0;
      case DialogItemRoom::Kind::kPushButton:
        return width + 8;
      case DialogItemRoom::Kind::kChoice:
        // The text's offset as painted, plus room on the right for the focus frame.
        return kCheckBox + kTextGap + width + 2;
      case DialogItemRoom::Kind::kGroupBox:
        // The caption starts 8 pixels in and its gap ends 2 after it, so 20 leaves 10 pixels of
        // line to its right.
        return width > 0 ? width + 20 : 0;
      case DialogItemRoom::Kind::kOther:
        break;
    }
    return 0;
  });
}

}  // namespace platform::pixel
