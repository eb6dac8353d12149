// Rectangle-list regions. Windows are few and regions small, so plain lists
// with splitting on subtraction are enough.
#include "platform/region.h"

#include <algorithm>

namespace platform {

// Does rectangle arithmetic and keeps an area as a list of rectangles that do not overlap. Edges
// are half-open: left and top belong to a rectangle, right and bottom do not, so neighbours can
// share an edge without sharing a point. Add relies on Subtract to cut what is already held out of
// a new rectangle, and the constructor goes through Add. Empty rectangles are dropped before they
// reach the list.
bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that lie apart give crossed edges and ones that merely touch give equal edges; both
  // become the all-zero rectangle, so "empty" has one form.
  if (IsRectEmpty(r)) return RECT{};
  return r;
}

RECT UnionBounds(const RECT& a, const RECT& b) {
  // An empty side is skipped, not merged: Bounds starts from the all-zero rectangle, which would
  // otherwise stretch the result to the origin.
  if (IsRectEmpty(a)) return b;
  if (IsRectEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool PtInRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT OffsetRectBy(const RECT& r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

Region::Region(const RECT& r) { Add(r); }

RECT Region::Bounds() const {
  RECT bounds{};
  for (const RECT& r : rects_) bounds = UnionBounds(bounds, r);
  return bounds;
}

bool Region::Contains(POINT p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const RECT& r) { return PtInRect(r, p); });
}

void Region::Add(const RECT& r) {
  if (IsRectEmpty(r)) return;
  // Keep the rectangles disjoint: add only the parts not yet covered.
  std::vector<RECT> pieces{r};
  for (const RECT& existing : rects_) {
    std::vector<RECT> remaining;
    for (const RECT& piece : pieces) {
      // This constructor calls Add on a region with no rectangles yet, where the loop does not
      // run, so the recursion ends there.
      Region part(piece);
      part.Subtract(existing);
      remaining.insert(remaining.end(), part.rects_.begin(), part.rects_.end());
    }
    pieces.swap(remaining);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Subtract(const RECT& cut) {
  if (IsRectEmpty(cut)) return;
  std::vector<RECT> result;
  for (const RECT& r : rects_) {
    const RECT overlap = IntersectRects(r, cut);
    if (IsRectEmpty(overlap)) {
      result.push_back(r);
      continue;
    }
    // Up to four bands around the overlap: above, below, left, right.
    if (r.top < overlap.top) result.push_back(RECT{r.left, r.top, r.right, overlap.top});
    // Cutting {2,2,4,4} out of {0,0,6,6} leaves {0,0,6,2}, {0,4,6,6}, {0,2,2,4} and {4,2,6,4}. The
    // side bands span just the overlap's height, which keeps the four disjoint.
    if (overlap.bottom < r.bottom) result.push_back(RECT{r.left, overlap.bottom, r.right, r.bottom});
    if (r.left < overlap.left) result.push_back(RECT{r.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < r.right) result.push_back(RECT{overlap.right, overlap.top, r.right, overlap.bottom});
  }
  rects_.swap(result);
}

void Region::Intersect(const RECT& clip) {
  std::vector<RECT> result;
  for (const RECT& r : rects_) {
    const RECT overlap = IntersectRects(r, clip);
    if (!IsRectEmpty(overlap)) result.push_back(overlap);
  }
  // Parts of disjoint rectangles are disjoint too, so no splitting is needed here.
  rects_.swap(result);
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) r = OffsetRectBy(r, dx, dy);
}

}  // namespace platform
