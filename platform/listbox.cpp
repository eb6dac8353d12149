// The standard list box, class "LISTBOX": a column of Windows-1252 text rows,
// one cell high each, of which at most one is selected; its own scroll bars;
// selection by mouse and keys with notifications to the parent; tab stops;
// suspended redrawing; and the rows of a folder listing (LB_DIR).
//
// Room: at most kListBoxMaxRows rows and kListBoxMaxText bytes of text
// (platform/listbox.h); past either, adding answers LB_ERRSPACE.
//
// Keys: Up/Down, Page Up/Page Down, Home/End and a typed character (the next
// row beginning with it) move the selection; Left/Right scroll sideways when
// the list is wider than it shows, as a terminal has no other way to do it.
//
// Rows are whole cells whatever the font, so LBS_NOINTEGRALHEIGHT changes
// nothing: a list keeps the height it is given, and a row cut by its bottom
// edge shows as far as the cells it covers.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/charset.h"
#include "platform/control_paint.h"
#include "platform/controls.h"
#include "platform/controls_internal.h"
#include "platform/gdi.h"
#include "platform/listbox.h"
#include "platform/listbox_internal.h"
#include "platform/styles.h"
#include "platform/surface.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

using internal::ListEntry;
using internal::ListRowKind;

constexpr int kDefaultTabColumns = 8;
constexpr int kDialogUnitsPerColumn = 4;

struct ListBox {
  std::vector<ListEntry> rows;
  std::size_t textBytes = 0;
  int selection = -1;
  int top = 0;
  int firstColumn = 0;
  int extent = 0;               // pixels; with WS_HSCROLL, what may scroll into view
  std::vector<int> tabColumns;  // empty: a stop every kDefaultTabColumns
  HFONT font;
  bool redraw = true;
  bool focused = false;
  bool tracking = false;        // the left button went down on the list and is held
  bool layingOut = false;
};

// The state of every list box, by window. Kept here rather than in the
// window's user data, which belongs to a program that subclasses the list.
std::unordered_map<uint32_t, ListBox>& Lists() {
  static std::unordered_map<uint32_t, ListBox> lists;
  return lists;
}

ListBox* Find(HWND list) {
  auto it = Lists().find(list.value);
  return it != Lists().end() ? &it->second : nullptr;
}

DWORD StyleOf(HWND list) { return static_cast<DWORD>(GetWindowLong(list, GWL_STYLE)); }

int Count(const ListBox& box) { return static_cast<int>(box.rows.size()); }

// 0xFFFF in the 16-bit first parameter is -1, "no row".
int IndexOf(WPARAM wParam) { return wParam == 0xFFFF ? -1 : static_cast<int>(wParam); }

RECT Client(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  return client;
}

// The rows are as high as the list's font, and it scrolls sideways by its
// average character width. A list without a font of its own shows the
// dialogs' font.
TextFont FontOf(const ListBox* box) {
  return box != nullptr && box->font ? internal::TextFontOf(box->font) : TextFont::kDialog;
}
int RowHeight(const ListBox* box) {
  return std::max(1, internal::CurrentLook().Metrics(FontOf(box)).height);
}
int ColumnWidth(const ListBox* box) {
  return std::max(1, internal::CurrentLook().Metrics(FontOf(box)).averageWidth);
}
int RowHeight(HWND list) { return RowHeight(Find(list)); }
int ColumnWidth(HWND list) { return ColumnWidth(Find(list)); }

// Whole rows shown; never less than one, so that stepping always moves.
int PageRows(const RECT& client, const ListBox& box) { return std::max(1, client.bottom / RowHeight(&box)); }
int PageRows(HWND list) { return std::max(1, Client(list).bottom / RowHeight(list)); }
int PageColumns(HWND list) { return std::max(1, Client(list).right / ColumnWidth(list)); }

int MaxTop(const RECT& client, const ListBox& box) { return std::max(0, Count(box) - PageRows(client, box)); }
int MaxTop(HWND list, const ListBox& box) { return MaxTop(Client(list), box); }

int MaxFirstColumn(DWORD style, const RECT& client, const ListBox& box) {
  if ((style & WS_HSCROLL) == 0) return 0;
  const int column = ColumnWidth(&box);
  const int extentColumns = (box.extent + column - 1) / column;
  return std::max(0, extentColumns - client.right / column);
}
int MaxFirstColumn(HWND list, const ListBox& box) { return MaxFirstColumn(StyleOf(list), Client(list), box); }

void Invalidate(HWND list, const ListBox& box) {
  if (box.redraw) InvalidateRect(list, nullptr, 0);
}

// A row that comes or goes moves the rows after it: they, and the rows
// below them, draw again; a row below the shown ones changes only the
// scroll bar. A list of thousands of rows, filled one row at a time, then
// paints its first page once instead of once per row.
void InvalidateFrom(HWND list, const ListBox& box, int index, const RECT& client) {
  if (!box.redraw) return;
  const int y = std::max(0, (index - box.top) * RowHeight(&box));
  if (y >= client.bottom) return;
  const RECT moved{0, y, client.right, client.bottom};
  InvalidateRect(list, &moved, 0);
}

void InvalidateRow(HWND list, const ListBox& box, int index) {
  if (!box.redraw || index < 0) return;
  const RECT client = Client(list);
  const int height = RowHeight(&box);
  const int y = (index - box.top) * height;
  if (y + height <= 0 || y >= client.bottom) return;
  const RECT row{0, y, client.right, y + height};
  InvalidateRect(list, &row, 0);
}

// The caret marks the focused list's current row, for a display without
// colours; above or below the client area it does not show.
void PlaceCaret(HWND list, const ListBox& box) {
  if (!box.focused || GetFocus() != list || !internal::CurrentLook().ListRowHasCaret()) return;
  const int row = box.selection >= 0 ? box.selection : box.top;
  SetCaretPos(0, (row - box.top) * RowHeight(&box));
}

// Shows each scroll bar only while there is something to scroll to, then
// keeps the top row and the first column inside what can be scrolled. A bar
// that appears or goes changes the client area, which changes what fits, so
// this goes round until nothing changes; showing bars only takes room away,
// so that ends within a pass or two. The client area is read again only
// after a bar came or went, as nothing else moves it here: a list filled
// row by row asks this for every row. Returns the client area.
RECT LayOut(HWND list, ListBox* box) {
  if (box == nullptr || box->layingOut) return Client(list);
  const DWORD style = StyleOf(list);
  RECT client = Client(list);
  // A range of nothing hides a bar; another range shows it.
  auto setRange = [&](int bar, int wanted) {
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(list, bar, &minimum, &maximum);
    if (minimum == 0 && maximum == wanted) return false;
    SetScrollRange(list, bar, 0, wanted, 1);
    const bool wasShown = !(minimum == 0 && maximum == 0);
    if (wasShown == (wanted != 0)) return false;
    client = Client(list);
    return true;
  };
  if (box->redraw) {
    box->layingOut = true;
    for (int pass = 0; pass < 4; ++pass) {
      const RECT before = client;
      bool moved = false;
      if (style & WS_VSCROLL) moved = setRange(SB_VERT, MaxTop(client, *box));
      if (style & WS_HSCROLL) moved = setRange(SB_HORZ, MaxFirstColumn(style, client, *box)) || moved;
      if (!moved || (before.right == client.right && before.bottom == client.bottom)) break;
    }
    box->layingOut = false;
  }
  box->top = std::clamp(box->top, 0, MaxTop(client, *box));
  box->firstColumn = std::clamp(box->firstColumn, 0, MaxFirstColumn(style, client, *box));
  if (box->redraw) {
    if (style & WS_VSCROLL) SetScrollPos(list, SB_VERT, box->top, 1);
    if (style & WS_HSCROLL) SetScrollPos(list, SB_HORZ, box->firstColumn, 1);
  }
  PlaceCaret(list, *box);
  return client;
}

RECT LayOut(HWND list) { return LayOut(list, Find(list)); }

void SetTop(HWND list, ListBox& box, int top) {
  top = std::clamp(top, 0, MaxTop(list, box));
  if (top == box.top) return;
  box.top = top;
  if (box.redraw && (StyleOf(list) & WS_VSCROLL)) SetScrollPos(list, SB_VERT, top, 1);
  Invalidate(list, box);
  PlaceCaret(list, box);
}

void SetFirstColumn(HWND list, ListBox& box, int column) {
  column = std::clamp(column, 0, MaxFirstColumn(list, box));
  if (column == box.firstColumn) return;
  box.firstColumn = column;
  if (box.redraw) SetScrollPos(list, SB_HORZ, column, 1);
  Invalidate(list, box);
}

void ScrollIntoView(HWND list, ListBox& box, int index) {
  if (index < 0) return;
  const int rows = PageRows(list);
  if (index < box.top) {
    SetTop(list, box, index);
  } else if (index >= box.top + rows) {
    SetTop(list, box, index - rows + 1);
  }
}

// Selects a row (or none, -1) and brings it into view. Only the user's
// choices notify the parent; LB_SETCURSEL never does, as the program sets
// the selection while it handles a notification and must not hear itself.
// A click tells even when it hits the row already selected: the user chose
// it again, and a file dialog puts the name back into its field then.
enum class Tell { kNever, kOnChange, kAlways };

void Select(HWND list, int index, Tell tell) {
  ListBox* box = Find(list);
  if (box == nullptr) return;
  const bool changed = box->selection != index;
  const int previous = box->selection;
  box->selection = index;
  ScrollIntoView(list, *box, index);
  // Only the rows that lose and gain the highlight look different; a
  // scroll has already had the whole list drawn again.
  if (changed) {
    InvalidateRow(list, *box, previous);
    InvalidateRow(list, *box, index);
  }
  PlaceCaret(list, *box);
  const bool notify = tell == Tell::kAlways || (tell == Tell::kOnChange && changed);
  if (notify && (StyleOf(list) & LBS_NOTIFY)) SendNotification(list, LBN_SELCHANGE);
}

bool HasRoomFor(const ListBox& box, std::size_t length) {
  return Count(box) < kListBoxMaxRows && box.textBytes + length + 1 <= kListBoxMaxText;
}

// The place of a new row in a sorted list: after every row that does not
// sort after it, so rows that compare equal keep the order they came in.
int SortedPlace(const ListBox& box, const std::string& text) {
  auto it = std::upper_bound(box.rows.begin(), box.rows.end(), text,
                             [](const std::string& t, const ListEntry& row) {
                               return internal::CompareAnsiNoCase(t, row.text) < 0;
                             });
  return static_cast<int>(it - box.rows.begin());
}

// The list's state is found once per message and handed down: a list
// filled row by row takes thousands of them.
LRESULT Insert(HWND list, ListBox& box, int index, ListEntry entry) {
  if (index < 0) index = Count(box);
  if (index > Count(box)) return LB_ERR;
  if (!HasRoomFor(box, entry.text.size())) return LB_ERRSPACE;
  box.textBytes += entry.text.size() + 1;
  box.rows.insert(box.rows.begin() + index, std::move(entry));
  if (box.selection >= index) ++box.selection;
  const RECT client = LayOut(list, &box);
  InvalidateFrom(list, box, index, client);
  return index;
}

LRESULT Add(HWND list, ListBox& box, ListEntry entry) {
  const int index = (StyleOf(list) & LBS_SORT) ? SortedPlace(box, entry.text) : -1;
  return Insert(list, box, index, std::move(entry));
}

LRESULT Delete(HWND list, int index) {
  ListBox* box = Find(list);
  if (box == nullptr || index < 0 || index >= Count(*box)) return LB_ERR;
  box->textBytes -= box->rows[index].text.size() + 1;
  box->rows.erase(box->rows.begin() + index);
  if (box->selection == index) {
    box->selection = -1;
  } else if (box->selection > index) {
    --box->selection;
  }
  LayOut(list);
  Invalidate(list, *box);
  return Count(*box);
}

void Reset(HWND list) {
  ListBox* box = Find(list);
  if (box == nullptr) return;
  box->rows.clear();
  box->textBytes = 0;
  box->selection = -1;
  box->top = 0;
  LayOut(list);
  Invalidate(list, *box);
}

LRESULT ListFolder(HWND list, UINT attributes, const char* request) {
  std::vector<ListEntry> entries;
  if (!internal::ListDirectory(request != nullptr ? request : "", attributes, &entries)) return LB_ERR;
  LRESULT last = LB_ERR;
  for (ListEntry& entry : entries) {
    ListBox* box = Find(list);
    if (box == nullptr) return LB_ERR;
    const LRESULT added = Add(list, *box, std::move(entry));
    if (added < 0) return added;
    last = added;
  }
  return last;
}

LRESULT FindPrefix(const ListBox& box, int after, const char* prefix) {
  const int count = Count(box);
  if (count == 0 || prefix == nullptr) return LB_ERR;
  const std::size_t length = std::strlen(prefix);
  const int start = after >= 0 && after < count ? after + 1 : 0;
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    const std::string& text = box.rows[index].text;
    if (text.size() < length) continue;
    bool same = true;
    for (std::size_t i = 0; i < length && same; ++i) {
      same = AnsiLowerChar(static_cast<unsigned char>(text[i])) ==
             AnsiLowerChar(static_cast<unsigned char>(prefix[i]));
    }
    if (same) return index;
  }
  return LB_ERR;
}

// Stops arrive in dialog units, four to a character.
LRESULT SetTabStops(HWND list, ListBox& box, int count, const int* stops) {
  if ((StyleOf(list) & LBS_USETABSTOPS) == 0 || count < 0 || (count > 0 && stops == nullptr)) return 0;
  std::vector<int> columns;
  for (int i = 0; i < count; ++i) {
    const int column = stops[i] / kDialogUnitsPerColumn;
    if (column <= 0 || (!columns.empty() && column < columns.back())) return 0;
    columns.push_back(column);
  }
  box.tabColumns = std::move(columns);
  Invalidate(list, box);
  return 1;
}

// One stop: a stop every so many columns. Several: those stops, and past
// the last one a tab is one space. Without LBS_USETABSTOPS a tab is a space.
std::string ExpandTabs(const std::string& text, bool useStops, const std::vector<int>& stops) {
  if (text.find('\t') == std::string::npos) return text;
  std::string out;
  for (char c : text) {
    if (c != '\t') {
      out += c;
      continue;
    }
    const int column = static_cast<int>(out.size());
    int next = column + 1;
    if (useStops) {
      if (stops.size() <= 1) {
        const int every = stops.empty() ? kDefaultTabColumns : stops.front();
        next = (column / every + 1) * every;
      } else {
        auto it = std::upper_bound(stops.begin(), stops.end(), column);
        if (it != stops.end()) next = *it;
      }
    }
    out.append(static_cast<std::size_t>(next - column), ' ');
  }
  return out;
}

void Paint(HWND list) {
  const ListBox* box = Find(list);
  // While redrawing is off the area is taken as painted; switching it on
  // again paints the whole list.
  if (box == nullptr || !box->redraw) {
    PAINTSTRUCT paint;
    BeginPaint(list, &paint);
    EndPaint(list, &paint);
    return;
  }
  const internal::ControlPaint paint(list, CTLCOLOR_LISTBOX);
  box = Find(list);  // the parent may have done anything while it chose colours
  if (box == nullptr || !paint.Ready()) return;
  Surface& surface = paint.Target();
  const RECT& client = paint.Rect();
  surface.FillRect(client, paint.Colors().background, paint.Clip());
  const DWORD style = StyleOf(list);
  const bool useStops = (style & LBS_USETABSTOPS) != 0;
  const Look& look = internal::CurrentLook();
  const int rowHeight = RowHeight(box);
  for (int index = box->top, y = client.top; index < Count(*box) && y < client.bottom;
       ++index, y += rowHeight) {
    ListRowFace face;
    face.text = ExpandTabs(box->rows[index].text, useStops, box->tabColumns);
    face.selected = index == box->selection;
    face.focused = box->focused;
    face.enabled = (style & WS_DISABLED) == 0;
    face.firstColumn = box->firstColumn;
    face.font = FontOf(box);
    look.PaintListRow(surface, RECT{client.left, y, client.right, y + rowHeight}, face,
                      paint.Colors(), paint.Clip());
  }
}

// The row under a client point, or -1 below the last row.
int RowAt(const ListBox& box, int y) {
  if (y < 0) return -1;
  const int index = box.top + y / RowHeight(&box);
  return index < Count(box) ? index : -1;
}

void KeyDown(HWND list, WPARAM key) {
  ListBox* box = Find(list);
  if (box == nullptr) return;
  const int count = Count(*box);
  if (key == VK_LEFT || key == VK_RIGHT) {
    SetFirstColumn(list, *box, box->firstColumn + (key == VK_LEFT ? -1 : 1));
    return;
  }
  if (count == 0) return;
  const int page = std::max(1, PageRows(list) - 1);
  const int current = box->selection;
  // From no selection, a step lands on the first row shown.
  const int from = current >= 0 ? current : box->top;
  int target;
  switch (key) {
    case VK_UP: target = current >= 0 ? from - 1 : from; break;
    case VK_DOWN: target = current >= 0 ? from + 1 : from; break;
    case VK_PRIOR: target = current >= 0 ? from - page : from; break;
    case VK_NEXT: target = current >= 0 ? from + page : from; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return;
  }
  Select(list, std::clamp(target, 0, count - 1), Tell::kOnChange);
}

// A folder's row is found by the first letter of its name, not by "[".
unsigned char FirstLetter(const ListEntry& row) {
  if (row.text.empty()) return 0;
  const std::size_t at = row.kind == ListRowKind::kFolder && row.text.size() > 1 ? 1 : 0;
  return AnsiLowerChar(static_cast<unsigned char>(row.text[at]));
}

void TypedCharacter(HWND list, unsigned char c) {
  const ListBox* box = Find(list);
  if (box == nullptr || c < 0x20 || box->rows.empty()) return;
  const int count = Count(*box);
  const unsigned char wanted = AnsiLowerChar(c);
  for (int step = 1; step <= count; ++step) {
    const int index = ((box->selection < 0 ? -1 : box->selection) + step) % count;
    if (FirstLetter(box->rows[index]) == wanted) {
      Select(list, index, Tell::kOnChange);
      return;
    }
  }
}

void Scroll(HWND list, int bar, WPARAM request, int position) {
  ListBox* box = Find(list);
  if (box == nullptr) return;
  const bool vertical = bar == SB_VERT;
  const int current = vertical ? box->top : box->firstColumn;
  const int page = std::max(1, (vertical ? PageRows(list) : PageColumns(list)) - 1);
  const int last = vertical ? MaxTop(list, *box) : MaxFirstColumn(list, *box);
  int target = current;
  switch (request) {
    case SB_LINEUP: target = current - 1; break;
    case SB_LINEDOWN: target = current + 1; break;
    case SB_PAGEUP: target = current - page; break;
    case SB_PAGEDOWN: target = current + page; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: target = position; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = last; break;
    default: return;
  }
  if (vertical) {
    SetTop(list, *box, target);
  } else {
    SetFirstColumn(list, *box, target);
  }
}

// While the button is held the selection follows the pointer, and beyond
// the top or bottom edge the list scrolls a row at each move.
void Track(HWND list, int y) {
  ListBox* box = Find(list);
  if (box == nullptr || !box->tracking || box->rows.empty()) return;
  const int rows = PageRows(list);
  int index;
  if (y < 0) {
    index = box->top - 1;
  } else if (y >= rows * RowHeight(box)) {
    index = box->top + rows;
  } else {
    index = box->top + y / RowHeight(box);
  }
  index = std::clamp(index, 0, Count(*box) - 1);
  if (index != box->selection) Select(list, index, Tell::kOnChange);
}

void Press(HWND list, int y, bool doubleClick) {
  if (GetFocus() != list) SetFocus(list);
  ListBox* box = Find(list);
  if (box == nullptr) return;
  box->tracking = true;
  const int index = RowAt(*box, y);
  if (index < 0) return;
  Select(list, index, doubleClick ? Tell::kOnChange : Tell::kAlways);
  if (doubleClick && IsWindow(list) && (StyleOf(list) & LBS_NOTIFY)) SendNotification(list, LBN_DBLCLK);
}

void Focus(HWND list, bool gained) {
  ListBox* box = Find(list);
  if (box == nullptr) return;
  box->focused = gained;
  if (!gained) box->tracking = false;
  Invalidate(list, *box);
  if (gained && internal::CurrentLook().ListRowHasCaret()) {
    CreateCaret(list, nullptr, ColumnWidth(box), RowHeight(box));
    PlaceCaret(list, *box);
    ShowCaret(list);
  } else if (!gained) {
    DestroyCaret();
  }
  SendNotification(list, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Lists()[list.value] = ListBox{};
      LayOut(list);
      return 0;
    case WM_DESTROY:
      if (GetFocus() == list) DestroyCaret();
      Lists().erase(list.value);
      return 0;
    case WM_SIZE:
      if (ListBox* box = Find(list)) {
        LayOut(list);
        Invalidate(list, *box);
      }
      return 0;
    case WM_PAINT:
      Paint(list);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills every cell itself
    case WM_SETFOCUS:
      Focus(list, true);
      return 0;
    case WM_KILLFOCUS:
      Focus(list, false);
      return 0;
    case WM_ENABLE:
      if (ListBox* box = Find(list)) Invalidate(list, *box);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      KeyDown(list, wParam);
      return 0;
    case WM_CHAR:
      TypedCharacter(list, static_cast<unsigned char>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(list, GET_Y_LPARAM(lParam), message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      Track(list, GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (ListBox* box = Find(list)) box->tracking = false;
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(list, message == WM_VSCROLL ? SB_VERT : SB_HORZ, wParam, static_cast<int>(LOWHALF(lParam)));
      return 0;
    case WM_SETREDRAW: {
      ListBox* box = Find(list);
      if (box == nullptr) return 0;
      const bool on = wParam != 0;
      if (on == box->redraw) return 0;
      box->redraw = on;
      if (on) {
        LayOut(list);
        InvalidateRect(list, nullptr, 0);
      }
      return 0;
    }
    case WM_SETFONT:
      if (ListBox* box = Find(list)) {
        // The rows follow the font's height, and so may the scroll bars.
        box->font = HFONT(LOWHALF(lParam));
        LayOut(list);
        box = Find(list);
        if (box != nullptr && HIGHHALF(lParam) != 0) Invalidate(list, *box);
      }
      return 0;
    case WM_GETFONT: {
      const ListBox* box = Find(list);
      return box != nullptr ? static_cast<LRESULT>(box->font.value) : 0;
    }
    default:
      break;
  }

  ListBox* box = Find(list);
  if (box == nullptr) return DefWindowProc(list, message, wParam, lParam);
  const int index = IndexOf(wParam);
  switch (message) {
    case LB_ADDSTRING:
      if (lParam == 0) return LB_ERR;
      return Add(list, *box, ListEntry{reinterpret_cast<const char*>(lParam)});
    case LB_INSERTSTRING:
      if (lParam == 0) return LB_ERR;
      return Insert(list, *box, index, ListEntry{reinterpret_cast<const char*>(lParam)});
    case LB_DELETESTRING:
      return Delete(list, index);
    case LB_RESETCONTENT:
      Reset(list);
      return LB_OKAY;
    case LB_DIR:
      return ListFolder(list, wParam, reinterpret_cast<const char*>(lParam));
    case LB_GETCOUNT:
      return Count(*box);
    case LB_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (index < 0 || index >= Count(*box) || buffer == nullptr) return LB_ERR;
      const std::string& text = box->rows[index].text;
      std::memcpy(buffer, text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN:
      if (index < 0 || index >= Count(*box)) return LB_ERR;
      return static_cast<LRESULT>(box->rows[index].text.size());
    case LB_SETCURSEL:
      // Taking the selection away answers LB_ERR too: no row is selected.
      if (index >= Count(*box)) return LB_ERR;
      Select(list, index, Tell::kNever);
      return index >= 0 ? index : LB_ERR;
    case LB_GETCURSEL:
      return box->selection >= 0 ? box->selection : LB_ERR;
    case LB_SETTOPINDEX:
      if (index < 0 || index >= Count(*box)) return LB_ERR;
      SetTop(list, *box, index);
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return box->top;
    case LB_GETITEMRECT: {
      // The first row of an empty list has its place too, so that a caller
      // can measure the rows before filling the list.
      RECT* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr || index < 0 || index >= std::max(Count(*box), 1)) return LB_ERR;
      const int y = (index - box->top) * RowHeight(box);
      *rect = RECT{0, y, Client(list).right, y + RowHeight(box)};
      return LB_OKAY;
    }
    case LB_SETHORIZONTALEXTENT:
      box->extent = wParam;
      LayOut(list);
      Invalidate(list, *box);
      return 0;
    case LB_SETTABSTOPS:
      return SetTabStops(list, *box, wParam, reinterpret_cast<const int*>(lParam));
    case LB_FINDSTRING:
      return FindPrefix(*box, index, reinterpret_cast<const char*>(lParam));
    default:
      return DefWindowProc(list, message, wParam, lParam);
  }
}

}  // namespace

namespace internal {

int CompareAnsiNoCase(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int x = AnsiLowerChar(static_cast<unsigned char>(a[i]));
    const int y = AnsiLowerChar(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool ListBoxRow(HWND list, int index, ListEntry* entry) {
  const ListBox* box = Find(list);
  if (box == nullptr || index < 0 || index >= Count(*box)) return false;
  if (entry != nullptr) *entry = box->rows[index];
  return true;
}

void RegisterListBoxClass() {
  WNDCLASS listClass;
  listClass.style = CS_DBLCLKS;
  listClass.lpfnWndProc = ListBoxProc;
  listClass.lpszClassName = "LISTBOX";
  RegisterClass(&listClass);
}

}  // namespace internal

}  // namespace platform
