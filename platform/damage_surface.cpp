// The surface that notes what the window model drew on a front end's pixels.
#include "platform/surface.h"

namespace platform {

void DamageTrackingSurface::Damage(const RECT& area) {
  const RECT cut = IntersectRects(area, RECT{0, 0, Width(), Height()});
  if (IsRectEmpty(cut)) return;
  damage_ = IsRectEmpty(damage_) ? cut : UnionBounds(damage_, cut);
}

void DamageTrackingSurface::Note(const RECT& area, const Region& clip) {
  if (clip.Empty()) return;
  Damage(IntersectRects(area, clip.Bounds()));
}

RECT DamageTrackingSurface::TakeDamage() {
  const RECT damage = damage_;
  damage_ = RECT{};
  return damage;
}

void DamageTrackingSurface::FillRect(const RECT& rect, COLORREF color, const Region& clip) {
  Note(rect, clip);
  target_.FillRect(rect, color, clip);
}

void DamageTrackingSurface::FillShape(const RECT& rect, COLORREF color, const Region& clip) {
  Note(rect, clip);
  target_.FillShape(rect, color, clip);
}

void DamageTrackingSurface::FrameShape(const RECT& rect, COLORREF color, const Region& clip) {
  Note(rect, clip);
  target_.FrameShape(rect, color, clip);
}

void DamageTrackingSurface::DrawText(int x, int y, std::string_view ansi, const TextStyle& style,
                                     const Region& clip) {
  // How far the text runs is the surface's business: everything right of
  // and below its start that the clip lets through may have changed.
  Note(RECT{x, y, Width(), Height()}, clip);
  target_.DrawText(x, y, ansi, style, clip);
}

void DamageTrackingSurface::DrawSymbol(int x, int y, Symbol symbol, COLORREF foreground,
                                       COLORREF background, const Region& clip) {
  Note(RECT{x, y, x + kCellWidth, y + kCellHeight}, clip);
  target_.DrawSymbol(x, y, symbol, foreground, background, clip);
}

}  // namespace platform
