// A standard control's paint pass: the parent's colours and the control's
// place on the screen.
#include "platform/control_paint.h"

#include "platform/gdi.h"
#include "platform/window_internal.h"

namespace platform::internal {

RECT ClientRectOnScreen(HWND window) {
  RECT client;
  if (!GetClientRect(window, &client)) return RECT{};
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return OffsetRectBy(client, origin.x, origin.y);
}

ControlPaint::ControlPaint(HWND control, WPARAM colorKind) : control_(control) {
  const HDC dc = BeginPaint(control, &paint_);
  const LPARAM question = MAKELPARAM(dc.value, control.value);
  const HWND parent = GetParent(control);
  LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLOR, colorKind, question) : 0;
  // A parent that gives no brush leaves the colours to the default answer.
  if (answer == 0) answer = DefWindowProc(control, WM_CTLCOLOR, colorKind, question);
  const HBRUSH brush(static_cast<uint32_t>(answer));
  colors_.text = GetTextColor(dc);
  colors_.background = BrushColorOf(brush, GetBkColor(dc));
  POINT origin;
  if (!DeviceTarget(dc, &origin, &clip_)) return;
  RECT client;
  GetClientRect(control, &client);
  rect_ = OffsetRectBy(client, origin.x, origin.y);
  surface_ = ScreenSurface();
}

ControlPaint::~ControlPaint() { EndPaint(control_, &paint_); }

}  // namespace platform::internal
