// Regions as lists of non-overlapping rectangles: the invalid area of a window
// and the visible part of it that drawing is clipped to.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform {

bool IsRectEmpty(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT UnionBounds(const RECT& a, const RECT& b);
bool PtInRect(const RECT& r, POINT p);
RECT OffsetRectBy(const RECT& r, int dx, int dy);

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);

  bool Empty() const { return rects_.empty(); }
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const;
  bool Contains(POINT p) const;

  void Add(const RECT& r);        // union
  void Subtract(const RECT& r);
  void Intersect(const RECT& r);
  void Offset(int dx, int dy);
  void Clear() { rects_.clear(); }

 private:
  std::vector<RECT> rects_;
};

}  // namespace platform
