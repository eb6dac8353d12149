// How the cell look draws a list box row: its text from the first column
// scrolled to, one cell a character, on the list's colours. The selected
// row of a focused list is all in the highlight colours; while the list
// lacks the focus its selection shows in the list's own colours swapped, so
// that it stays plain on a display without colours and yet tells that the
// focus is elsewhere.
#include <algorithm>
#include <string_view>

#include "platform/cell_controls_look.h"
#include "platform/gdi.h"

namespace platform {

void PaintCellListRow(Surface& surface, const RECT& rect, const ListRowFace& face,
                      const ControlColors& colors, const Region& clip) {
  const CellSpan columns = CoveredColumns(rect);
  if (columns.count <= 0 || CoveredRows(rect).count <= 0) return;
  const COLORREF text = face.enabled ? colors.text : GetSysColor(COLOR_GRAYTEXT);
  COLORREF foreground = text;
  COLORREF background = colors.background;
  if (face.selected && face.focused) {
    foreground = GetSysColor(COLOR_HIGHLIGHTTEXT);
    background = GetSysColor(COLOR_HIGHLIGHT);
  } else if (face.selected) {
    foreground = colors.background;
    background = text;
  }
  surface.FillRect(rect, background, clip);
  const std::size_t skip = std::min(static_cast<std::size_t>(std::max(face.firstColumn, 0)), face.text.size());
  const std::string_view shown =
      std::string_view(face.text).substr(skip, static_cast<std::size_t>(columns.count));
  if (shown.empty()) return;
  surface.DrawText(columns.first * kCellWidth, TextRowOf(rect) * kCellHeight, shown,
                   TextStyle{foreground, true, background, -1}, clip);
}

}  // namespace platform
