// What the standard controls share when they draw: a paint pass that asks
// the parent for the colours (WM_CTLCOLOR) and tells where on the screen the
// control lies, for the look to draw on.
#pragma once

#include "platform/look.h"
#include "platform/region.h"
#include "platform/surface.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform::internal {

class ControlPaint {
 public:
  // colorKind: the CTLCOLOR_ kind the parent is asked about.
  ControlPaint(HWND control, WPARAM colorKind);
  ~ControlPaint();
  ControlPaint(const ControlPaint&) = delete;
  ControlPaint& operator=(const ControlPaint&) = delete;

  // False when there is nothing to draw on (no screen, or the context draws
  // nowhere); the pass then only validates.
  bool Ready() const { return surface_ != nullptr; }
  Surface& Target() const { return *surface_; }
  const RECT& Rect() const { return rect_; }  // the client area, screen pixels
  const Region& Clip() const { return clip_; }
  const ControlColors& Colors() const { return colors_; }

 private:
  HWND control_;
  PAINTSTRUCT paint_;
  Surface* surface_ = nullptr;
  RECT rect_;
  Region clip_;
  ControlColors colors_;
};

// A window's client area in screen pixels.
RECT ClientRectOnScreen(HWND window);

}  // namespace platform::internal
