// The cell look's drawing of buttons, labels, edit fields and list rows, so
// that every control reads at a glance on a grid of character cells.
#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cell_controls_look.h"
#include "platform/gdi.h"
#include "platform/resource_data.h"

namespace platform {
namespace {

// Plain division rounds towards zero, which would put pixels just left of or above the origin in
// cell 0. Here -1 / 16 gives -1, while -16 / 16 has no remainder and stays -1.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Finds the cells whose centres lie from low up to but not including high. From 4 to 30 with size
// 16, the centres 8 and 24 are inside, so first is 0 and count is 2; from 9 to 30 only 24 is left,
// so first is 1 and count is 1.
CellSpan Covered(int low, int high, int size) {
  const int centre = size / 2;
  const int first = -FloorDiv(centre - low, size);  // the first centre at or after low
  // The high edge is exclusive, so the last pixel that counts is high - 1.
  const int last = FloorDiv(high - 1 - centre, size);
  // A rectangle lying between two centres gives a count of 0, never a negative one; first is then
  // not a covered cell, so the painters test the count before using it.
  return CellSpan{first, std::max(0, last - first + 1)};
}

struct Ink {
  COLORREF foreground;
  COLORREF background;
};

// Disabling changes the text colour alone; the background stays the control's own.
Ink Plain(const ControlColors& colors, bool enabled) {
  return Ink{enabled ? colors.text : GetSysColor(COLOR_GRAYTEXT), colors.background};
}
Ink Highlighted() { return Ink{GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)}; }
Ink Inverted(const Ink& ink) { return Ink{ink.background, ink.foreground}; }

// Takes cell positions, not pixels, and does not cut the text to a control, so callers must
// shorten it first. The underline is an index into this text, or -1 for none.
void Put(Surface& surface, int column, int row, std::string_view text, const Ink& ink,
         int underline, const Region& clip) {
  if (text.empty()) return;
  surface.DrawText(column * kCellWidth, row * kCellHeight, text,
                   TextStyle{ink.foreground, true, ink.background, underline}, clip);
}

void PutSymbol(Surface& surface, int column, int row, Symbol symbol, const Ink& ink,
               const Region& clip) {
  surface.DrawSymbol(column * kCellWidth, row * kCellHeight, symbol, ink.foreground,
                     ink.background, clip);
}

RECT CellRect(int column, int row) {
  return RECT{column * kCellWidth, row * kCellHeight, (column + 1) * kCellWidth,
              (row + 1) * kCellHeight};
}

// A label with its mnemonic, as it goes on the screen.
struct Label {
  std::string text;
  // Index into text of the underlined character, or -1 when there is none.
  int mnemonic = -1;
};

Label Framed(const MnemonicText& inner, std::string_view before, std::string_view after) {
  Label label{std::string(before) + inner.text + std::string(after), -1};
  // The text in front pushes the mnemonic along: "OK" with mnemonic 0 framed by "[ " and " ]"
  // becomes "[ OK ]" with mnemonic 2.
  if (inner.mnemonic >= 0) label.mnemonic = inner.mnemonic + static_cast<int>(before.size());
  return label;
}

Label Cut(Label label, int room) {
  // PaintBoxedChoice passes the column count less 4, which is negative in a narrow control and
  // would turn into a huge size in the cast below.
  room = std::max(room, 0);
  if (static_cast<int>(label.text.size()) > room) label.text.resize(static_cast<std::size_t>(room));
  // A mnemonic in the part cut off is dropped, so the underline cannot point past the end of the
  // text.
  if (label.mnemonic >= room) label.mnemonic = -1;
  return label;
}

// The widest form of a push button's label that fits its room: brackets
// with a space inside, or with the default button's arrows inside; then
// narrower forms, and the bare text last.
Label PushLabel(const MnemonicText& text, bool isDefault, int room) {
  const std::vector<Label> forms =
      isDefault ? std::vector<Label>{Framed(text, "[>", "<]"), Framed(text, ">", "<")}
                : std::vector<Label>{Framed(text, "[ ", " ]"), Framed(text, "[", "]")};
  // The forms are ordered from wide to narrow, so the first that fits is the widest. "Cancel"
  // becomes "[ Cancel ]" in 10 cells, "[Cancel]" in 8 or 9, "Cancel" in 7 or 6 and "Canc" in 4.
  for (const Label& form : forms) {
    if (static_cast<int>(form.text.size()) <= room) return form;
  }
  return Cut(Framed(text, "", ""), room);
}

MnemonicText Trimmed(MnemonicText text) {
  const std::size_t begin = text.text.find_first_not_of(' ');
  if (begin == std::string::npos) return MnemonicText{};
  const std::size_t end = text.text.find_last_not_of(' ') + 1;
  MnemonicText result{text.text.substr(begin, end - begin), -1};
  // The mnemonic moves left with the text: "  Name " with mnemonic 2 becomes "Name" with mnemonic
  // 0. If it stood on a blank dropped from the end it is lost, and on one dropped from the front
  // it turns negative, which Framed takes as none.
  const int at = text.mnemonic - static_cast<int>(begin);
  if (text.mnemonic >= 0 && at < static_cast<int>(result.text.size())) result.mnemonic = at;
  return result;
}

void PaintGroupBox(Surface& surface, const CellSpan& columns, const CellSpan& rows,
                   const MnemonicText& text, const Ink& ink, const Region& clip) {
  const int left = columns.first;
  const int right = columns.Last();
  const int top = rows.first;
  const int bottom = rows.Last();
  // Corners need two columns and two rows. With less, the group box is just a line along its top
  // row, and that line then takes in the end cells too.
  const bool box = columns.count >= 2 && rows.count >= 2;
  for (int column = left + (box ? 1 : 0); column <= right - (box ? 1 : 0); ++column) {
    PutSymbol(surface, column, top, Symbol::kHorizontal, ink, clip);
    if (box) PutSymbol(surface, column, bottom, Symbol::kHorizontal, ink, clip);
  }
  if (box) {
    for (int row = top + 1; row < bottom; ++row) {
      PutSymbol(surface, left, row, Symbol::kVertical, ink, clip);
      PutSymbol(surface, right, row, Symbol::kVertical, ink, clip);
    }
    PutSymbol(surface, left, top, Symbol::kTopLeft, ink, clip);
    PutSymbol(surface, right, top, Symbol::kTopRight, ink, clip);
    PutSymbol(surface, left, bottom, Symbol::kBottomLeft, ink, clip);
    PutSymbol(surface, right, bottom, Symbol::kBottomRight, ink, clip);
  }
  // The text sits in the top edge after the corner, set off by a space on
  // each side where there is room.
  const MnemonicText trimmed = Trimmed(text);
  // Without text the top edge stays an unbroken line.
  if (trimmed.text.empty()) return;
  const int room = columns.count - (box ? 2 : 0);
  const int width = static_cast<int>(trimmed.text.size());
  // "Options" has 7 characters: with room for 9 it gets a blank on both sides, with 8 only the one
  // in front, and with 7 or fewer it stands bare and is cut as needed.
  const Label label = width + 2 <= room   ? Framed(trimmed, " ", " ")
                      : width + 1 <= room ? Framed(trimmed, " ", "")
                                          : Cut(Framed(trimmed, "", ""), room);
  // The text has to be drawn after the top edge, since it replaces the line symbols in its cells.
  Put(surface, left + (box ? 1 : 0), top, label.text, ink, label.mnemonic, clip);
}

void PaintBoxedChoice(Surface& surface, const CellSpan& columns, int row, const ButtonFace& face,
                      const MnemonicText& text, const Ink& ink, const Region& clip) {
  const bool check = face.kind == ButtonFace::Kind::kCheckBox;
  const char* mark = check ? (face.checked ? "[X]" : "[ ]") : (face.checked ? "(\x95)" : "( )");
  const Label box = Cut(Label{mark, -1}, columns.count);
  // Focus normally shows on the text; with no text to highlight, it moves to the mark.
  const bool showFocusOnBox = face.focused && text.text.empty();
  // Pressed wins over focus, and it changes the mark alone, not the text beside it.
  const Ink boxInk = face.pressed ? Inverted(ink) : showFocusOnBox ? Highlighted() : ink;
  Put(surface, columns.first, row, box.text, boxInk, -1, clip);
  // The mark takes three cells and the fourth is a gap, so the text starts at column 4. In a
  // control of four columns or fewer nothing is left and Put draws nothing.
  const Label rest = Cut(Framed(text, "", ""), columns.count - 4);
  Put(surface, columns.first + 4, row, rest.text, face.focused ? Highlighted() : ink,
      rest.mnemonic, clip);
}

// A label's lines on cells: a line holds width characters.
std::vector<std::pair<std::size_t, std::size_t>> WrapLines(std::string_view text, std::size_t width) {
  // WrapTextLines puts at least one character on a line even if it does not fit, so a width of 0
  // has to be stopped here.
  if (width == 0) return {};
  return WrapTextLines(text, [width](std::string_view line) { return line.size() <= width; });
}

// An icon scaled onto the cells: each cell takes the colour that covers
// most of its share of the picture, or stays background when transparent
// pixels are the most.
void PaintPicture(Surface& surface, const CellSpan& columns, const CellSpan& rows,
                  const PictureTemplate& picture, COLORREF background, const Region& clip) {
  // The shares below hold at least one pixel, so an empty picture would be asked for a pixel it
  // does not have.
  if (picture.width <= 0 || picture.height <= 0) return;
  for (int j = 0; j < rows.count; ++j) {
    const int y0 = j * picture.height / rows.count;
    // Shares meet without gap or overlap: 32 pixels over 3 rows split at 10 and 21. When the
    // picture has fewer pixels than there are cells, a share can come out empty, and it is widened
    // to one pixel so that neighbouring cells repeat it.
    const int y1 = std::max(y0 + 1, (j + 1) * picture.height / rows.count);
    for (int i = 0; i < columns.count; ++i) {
      const int x0 = i * picture.width / columns.count;
      const int x1 = std::max(x0 + 1, (i + 1) * picture.width / columns.count);
      std::vector<std::pair<COLORREF, int>> counts;
      int transparent = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const Pixel pixel = PixelAt(picture, x, y);
          if (pixel.kind == PixelKind::Transparent) {
            ++transparent;
            continue;
          }
          // An inverting pixel has no colour of its own, so it takes the complement of the
          // background. The mask keeps the top byte clear, so the result equals an ordinary colour
          // in the count.
          const COLORREF color = pixel.kind == PixelKind::Invert ? (~background & 0xFFFFFF) : pixel.color;
          auto it = std::find_if(counts.begin(), counts.end(),
                                 [color](const auto& entry) { return entry.first == color; });
          if (it == counts.end()) {
            counts.emplace_back(color, 1);
          } else {
            ++it->second;
          }
        }
      }
      int coloured = 0;
      for (const auto& entry : counts) coloured += entry.second;
      // Transparent pixels are weighed against all coloured ones together, and a tie goes to
      // colour: 4 red, 3 blue and 5 transparent pixels give a red cell. A skipped cell keeps the
      // background the caller has filled.
      if (counts.empty() || coloured < transparent) continue;
      // Among equal counts max_element returns the first, so the colour met first in the scan
      // wins.
      const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      });
      surface.FillRect(CellRect(columns.first + i, rows.first + j), most->first, clip);
    }
  }
}

}  // namespace

// Returns a start and a length into text for each line, so the text must stay alive while they are
// used. Fits is called with pieces of at least one character. Empty text gives one empty line, and
// so does the end of a text that closes with a newline.
std::vector<std::pair<std::size_t, std::size_t>> WrapTextLines(std::string_view text,
                                                               const std::function<bool(std::string_view)>& fits) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t stop = newline == std::string_view::npos ? text.size() : newline;
    std::size_t end = stop;
    // The carriage return of a line end is left out, or it would count as a character.
    if (end > start && text[end - 1] == '\r') --end;
    std::size_t at = start;
    // Keeps blank lines, which the loop below would pass over.
    if (at == end) lines.emplace_back(at, 0);
    while (at < end) {
      if (fits(text.substr(at, end - at))) {
        lines.emplace_back(at, end - at);
        break;
      }
      // The longest run that fits, never less than one character, then
      // back to the last space within it or just after it; a word with no
      // space is broken where the run ends.
      std::size_t run = at + 1;
      while (run < end && fits(text.substr(at, run + 1 - at))) ++run;
      std::size_t cut = run;
      // The search starts at the character after the run, so a word that just fills the line stays
      // whole: "one two three" at width 7 has its space at index 7 and gives "one two" and
      // "three". It stops before at, so a line has at least one character and the loop moves on.
      for (std::size_t i = std::min(run, end - 1); i > at; --i) {
        if (text[i] == ' ') {
          cut = i;
          break;
        }
      }
      lines.emplace_back(at, cut - at);
      // The blanks at the break belong to neither line, so the next one starts with its first
      // word.
      at = cut;
      while (at < end && text[at] == ' ') ++at;
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

CellSpan CoveredColumns(const RECT& rect) { return Covered(rect.left, rect.right, kCellWidth); }
CellSpan CoveredRows(const RECT& rect) { return Covered(rect.top, rect.bottom, kCellHeight); }

// The middle covered row, or the upper of the two middle ones: with 4 rows it is the second.
// Buttons, edit fields and the edit caret share it, which keeps the caret on the row of its text.
int TextRowOf(const RECT& rect) {
  const CellSpan rows = CoveredRows(rect);
  return rows.first + std::max(rows.count - 1, 0) / 2;
}

void PaintCellButton(Surface& surface, const RECT& rect, const ButtonFace& face,
                     const ControlColors& colors, const Region& clip) {
  const CellSpan columns = CoveredColumns(rect);
  const CellSpan rows = CoveredRows(rect);
  if (columns.count <= 0 || rows.count <= 0) return;
  // The fill comes first because the drawing below touches only the cells of its symbols and text.
  surface.FillRect(rect, colors.background, clip);
  const Ink ink = Plain(colors, face.enabled);
  // The marker takes no cell on the screen, so it has to go before any width is measured.
  const MnemonicText text = StripMnemonic(face.text);
  const int row = TextRowOf(rect);
  switch (face.kind) {
    case ButtonFace::Kind::kGroupBox:
      PaintGroupBox(surface, columns, rows, text, ink, clip);
      return;
    case ButtonFace::Kind::kCheckBox:
    case ButtonFace::Kind::kRadio:
      PaintBoxedChoice(surface, columns, row, face, text, ink, clip);
      return;
    case ButtonFace::Kind::kPush:
    case ButtonFace::Kind::kDefaultPush: {
      const Label label = PushLabel(text, face.kind == ButtonFace::Kind::kDefaultPush, columns.count);
      // PushLabel never returns more characters than there are columns, so the start cannot fall
      // before the first one. An odd spare cell goes to the right.
      const int start = columns.first + (columns.count - static_cast<int>(label.text.size())) / 2;
      const Ink look = face.pressed ? Inverted(ink) : face.focused ? Highlighted() : ink;
      Put(surface, start, row, label.text, look, label.mnemonic, clip);
      return;
    }
  }
}

void PaintCellStatic(Surface& surface, const RECT& rect, const StaticFace& face,
                     const ControlColors& colors, const Region& clip) {
  const CellSpan columns = CoveredColumns(rect);
  const CellSpan rows = CoveredRows(rect);
  if (columns.count <= 0 || rows.count <= 0) return;
  surface.FillRect(rect, colors.background, clip);
  // An icon takes the place of the text altogether.
  if (face.icon != nullptr) {
    PaintPicture(surface, columns, rows, *face.icon, colors.background, clip);
    return;
  }
  // With noPrefix an ampersand is an ordinary character and is drawn as it stands.
  const MnemonicText text = face.noPrefix ? MnemonicText{face.text, -1} : StripMnemonic(face.text);
  const Ink ink = Plain(colors, face.enabled);
  const auto lines = WrapLines(text.text, static_cast<std::size_t>(columns.count));
  // Lines below the last covered row are dropped, not squeezed in.
  const int shown = std::min(static_cast<int>(lines.size()), rows.count);
  for (int i = 0; i < shown; ++i) {
    const auto [start, length] = lines[static_cast<std::size_t>(i)];
    const int width = static_cast<int>(length);
    int column = columns.first;
    if (face.align == StaticFace::Align::kCenter) column += (columns.count - width) / 2;
    if (face.align == StaticFace::Align::kRight) column += columns.count - width;
    // The mnemonic counts from the start of the whole text, the underline from the start of this
    // line: mnemonic 9 in a line that starts at 8 gives 1. Other lines get -1.
    const int underline = text.mnemonic >= static_cast<int>(start) &&
                                  text.mnemonic < static_cast<int>(start + length)
                              ? text.mnemonic - static_cast<int>(start)
                              : -1;
    Put(surface, column, rows.first + i, std::string_view(text.text).substr(start, length), ink,
        underline, clip);
  }
}

void PaintCellEdit(Surface& surface, const RECT& rect, const EditFace& face,
                   const ControlColors& colors, const Region& clip) {
  const CellSpan columns = CoveredColumns(rect);
  const CellSpan rows = CoveredRows(rect);
  if (columns.count <= 0 || rows.count <= 0) return;
  surface.FillRect(rect, colors.background, clip);
  const std::string_view text =
      std::string_view(face.visibleText).substr(0, static_cast<std::size_t>(columns.count));
  const int length = static_cast<int>(text.size());
  const Ink ink = Plain(colors, face.enabled);
  const int row = TextRowOf(rect);
  // The selection shows only while the field has the focus.
  int from = std::clamp(std::min(face.selectionStart, face.selectionEnd), 0, length);
  int to = std::clamp(std::max(face.selectionStart, face.selectionEnd), 0, length);
  // An empty selection at the end leaves the whole text to the first of the three pieces; Put
  // skips the two empty ones.
  if (!face.focused) from = to = length;
  const auto part = [&](int begin, int end) {
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
  };
  Put(surface, columns.first, row, part(0, from), ink, -1, clip);
  Put(surface, columns.first + from, row, part(from, to), Highlighted(), -1, clip);
  Put(surface, columns.first + to, row, part(to, length), ink, -1, clip);
}

int CellEditColumns(const RECT& rect) { return CoveredColumns(rect).count; }

namespace {

// Gives the width a text needs in cells; 0 means that the item asks for no room of its own. The
// sums must follow the forms drawn by the painters above.
int TextCells(const DialogItemRoom& item) {
  const MnemonicText text = StripMnemonic(item.text);
  const int width = static_cast<int>(text.text.size());
  switch (item.kind) {
    case DialogItemRoom::Kind::kLabel: {
      // A label of several rows wraps its text into them. One that must
      // grow keeps a blank after its text, so that it does not run into the
      // field it names.
      if (CoveredRows(item.rect).count != 1) return 0;
      // A text of 10 characters in 8 columns asks for 11; in 10 columns it fits and asks for 10,
      // so the label stays as it is.
      return width > CoveredColumns(item.rect).count ? width + 1 : width;
    }
    case DialogItemRoom::Kind::kPushButton:
      // Room for the narrow form, such as "[OK]", not for the one with blanks inside.
      return width + 2;
    case DialogItemRoom::Kind::kChoice:
      // Three cells for the mark, one for the gap, then the text, as PaintBoxedChoice lays them
      // out.
      return width > 0 ? width + 4 : 3;
    case DialogItemRoom::Kind::kGroupBox: {
      const int trimmed = static_cast<int>(Trimmed(text).text.size());
      // The two extra cells are the corners; blanks around the text are not asked for.
      return trimmed > 0 ? trimmed + 2 : 0;
    }
    case DialogItemRoom::Kind::kOther:
      break;
  }
  return 0;
}

}  // namespace

int CellFitDialogTexts(std::vector<DialogItemRoom>& items, int clientWidth) {
  return FitDialogTextsBy(items, clientWidth,
                          [](const DialogItemRoom& item) { return TextCells(item) * kCellWidth; });
}

// Widens items for their texts without breaking the layout: all left and right edges move as one
// sorted list, and gaps between them never shrink. With a label from 0 to 40 that needs 56, a
// field from 48 to 100 and a client width of 120, the edges become 0, 56, 64, 116 and 136, and the
// result is 16. The need function answers in the units of the rectangles.
int FitDialogTextsBy(std::vector<DialogItemRoom>& items, int clientWidth,
                     const std::function<int(const DialogItemRoom&)>& need) {
  std::vector<int> edges{clientWidth};
  for (const DialogItemRoom& item : items) {
    edges.push_back(item.rect.left);
    edges.push_back(item.rect.right);
  }
  std::sort(edges.begin(), edges.end());
  // Items with a common edge share one entry, so edges that were aligned stay aligned.
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // From left to right: each edge keeps its distance from the one before
  // it, or moves as far right as a text ending there needs. An item's left
  // edge lies before its right one, so it has moved already.
  std::vector<int> moved(edges.size());
  // Looks up an edge by its old value, which must be in the list. While the loop below runs, the
  // answer is final only for edges left of the current one.
  auto movedOf = [&](int edge) {
    return moved[static_cast<std::size_t>(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin())];
  };
  for (std::size_t i = 0; i < edges.size(); ++i) {
    int to = i == 0 ? edges[0] : moved[i - 1] + (edges[i] - edges[i - 1]);
    for (const DialogItemRoom& item : items) {
      // An item without width has no left edge before its right one, so its lookup would read a
      // place not yet worked out.
      if (item.rect.right != edges[i] || item.rect.right <= item.rect.left) continue;
      to = std::max(to, movedOf(item.rect.left) + need(item));
    }
    moved[i] = to;
  }
  // The rectangles change only now, because the loop above compares them by their old edges.
  for (DialogItemRoom& item : items) {
    item.rect.left = movedOf(item.rect.left);
    item.rect.right = movedOf(item.rect.right);
  }
  // How much wider the client area must become; 0 when all texts had room.
  return movedOf(clientWidth) - clientWidth;
}

POINT CellEditCaretPoint(const RECT& rect, int visibleIndex) {
  const CellSpan columns = CoveredColumns(rect);
  // After the last character of a full field the caret stays on its last cell.
  const int column = columns.first + std::clamp(visibleIndex, 0, std::max(columns.count - 1, 0));
  return POINT{column * kCellWidth, TextRowOf(rect) * kCellHeight};
}

int CellEditIndexAt(const RECT& rect, POINT point) {
  const CellSpan columns = CoveredColumns(rect);
  // The upper limit is the column count itself, one more than the last column, so that a point
  // past the end gives the place after the last character. The text's length is not known here, so
  // in a short text the index can lie beyond its end.
  return std::clamp(FloorDiv(point.x, kCellWidth) - columns.first, 0, std::max(columns.count, 0));
}

// Takes the markers out and notes which character the first one stood before: "Save &As" becomes
// "Save As" with mnemonic 5, and "R&&D" becomes "R&D" with none.
MnemonicText StripMnemonic(const std::string& text) {
  MnemonicText result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      result.text += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '&') {
      result.text += '&';
      // Skips the second ampersand of the pair, which would otherwise be read as a marker for the
      // next character.
      ++i;
    } else if (i + 1 < text.size() && result.mnemonic < 0) {
      // The marked character has not been added yet, so the present length is the index it will
      // get. Later single markers, and one at the very end, are dropped without effect.
      result.mnemonic = static_cast<int>(result.text.size());
    }
  }
  return result;
}

}  // namespace platform
