// How the cell look shows minimized windows: a row of slots along the
// bottom of the screen, each two cells of icon, a space, the caption, and
// a cell of desktop.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/cell_controls_look.h"
#include "platform/gdi.h"
#include "platform/resource_data.h"

namespace platform {
namespace {

constexpr int kSlotCells = 18;

// The icon on two cells: each takes the colour that most of its half of the
// picture shows.
void PaintPicture(Surface& surface, const RECT& cells, const PictureTemplate* picture, COLORREF text,
                  COLORREF paper, const Region& clip) {
  for (int half = 0; half < 2; ++half) {
    const int x = cells.left + half * kCellWidth;
    if (picture == nullptr || picture->width <= 0) {
      surface.DrawSymbol(x, cells.top, Symbol::kThumb, text, paper, clip);
      continue;
    }
    std::vector<std::pair<COLORREF, int>> counts;
    for (int py = 0; py < picture->height; ++py) {
      for (int px = half * picture->width / 2; px < (half + 1) * picture->width / 2; ++px) {
        const Pixel pixel = PixelAt(*picture, px, py);
        if (pixel.kind != PixelKind::Color) continue;
        auto it =
            std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == pixel.color; });
        if (it == counts.end()) {
          counts.emplace_back(pixel.color, 1);
        } else {
          ++it->second;
        }
      }
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const COLORREF color = most != counts.end() ? most->first : paper;
    surface.FillRect(RECT{x, cells.top, x + kCellWidth, cells.bottom}, color, clip);
  }
}

}  // namespace

RECT CellIconSlotRect(int index, int screenWidth, int screenHeight) {
  const int width = kSlotCells * kCellWidth;
  const int perRow = std::max(1, screenWidth / width);
  const int row = index / perRow;
  const int column = index % perRow;
  const int bottom = screenHeight - row * kCellHeight;
  return RECT{column * width, bottom - kCellHeight, (column + 1) * width - kCellWidth, bottom};
}

void PaintCellIconSlot(Surface& surface, const RECT& r, const PictureTemplate* picture,
                       const std::string& caption, bool active, const Region& clip) {
  const COLORREF paper = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const COLORREF text = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
  PaintPicture(surface, RECT{r.left, r.top, r.left + 2 * kCellWidth, r.bottom}, picture, text, paper, clip);
  surface.FillRect(RECT{r.left + 2 * kCellWidth, r.top, r.right, r.bottom}, paper, clip);
  surface.DrawText(r.left + 3 * kCellWidth, r.top, caption, TextStyle{text, true, paper, -1}, clip);
}

}  // namespace platform
