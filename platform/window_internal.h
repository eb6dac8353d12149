// What the parts of the window model share inside the library: the screen
// surface, the look, and device contexts bound to a window's visible area.
#pragma once

#include "platform/look.h"
#include "platform/region.h"
#include "platform/surface.h"
#include "platform/types.h"

namespace platform::internal {

// The surface the screen is drawn on; null while no window system runs.
Surface* ScreenSurface();
const Look& CurrentLook();

// A context that draws on the screen at the given client origin (screen
// pixels), clipped to clip (screen pixels); null window for an information
// context, which draws nothing.
HDC CreateWindowDC(HWND window, POINT origin, const Region& clip);
HWND WindowOfDC(HDC dc);
// Where a context draws: its client origin and clip region on the screen.
// False for an information context or a stale handle.
bool DeviceTarget(HDC dc, POINT* origin, Region* clip);
// The colour a brush paints, or fallback for a hollow or stale brush.
COLORREF BrushColorOf(HBRUSH brush, COLORREF fallback);
BOOL FreeWindowDC(HDC dc);

// Drawing objects and system colours back to their start.
void ResetGdi();
// The look's font that a font object stands for.
TextFont TextFontOf(HFONT font);
// Tells every top-level window that the system colours changed.
void BroadcastSysColorChange();

// ---- Menus (platform/menu*.cpp) and the window model ----------------------
// The window model calls these. After the look drew a window's frame:
// the menu bar's items and the system-menu box.
void PaintMenuParts(Surface& surface, HWND window, const FrameInfo& frame, const Region& clip);
// DefWindowProc's share for menus (the bar's and the system menu's keys and
// clicks, WM_SYSCOMMAND, Alt+F6 and Alt+Shift+F6): true when the message
// was theirs.
bool MenuDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// A top-level window is going: its menu bar and system menu go with it.
void DestroyWindowMenus(HWND window, HMENU bar);
// Minimized windows' icons at the bottom of the screen (platform/icon_area.cpp):
// before a pass of drawing, the slots whose look changed are exposed; the
// icons are drawn with the desktop; a left press on the desktop may hit one.
void UpdateIcons();
void PaintIcons(Surface& surface, const Region& desktop);
bool PressOnIcon(POINT point);
// The menus call these, implemented by the window model.
// Everything shown in an area of the screen draws again (a popup closed).
void ExposeScreenArea(const RECT& area);
bool GetFrameInfo(HWND window, FrameInfo* frame);
// Where a window can be seen on the screen, frame included.
Region VisibleWindowArea(HWND window);
HMENU WindowMenu(HWND window);
// Sets a top-level window's menu bar; its client area follows. False for a
// child or a stale window.
bool SetWindowMenu(HWND window, HMENU menu);
// A top-level window can be moved: it has a caption, is shown, and is
// neither maximized nor an icon; and sized when it has a sizing frame too.
bool CanMoveWindow(HWND window);
bool CanSizeWindow(HWND window);
// SC_MOVE and SC_SIZE: the arrow keys move the window, or size it by its
// lower right corner, until Enter keeps the new place or Esc puts it back.
void MoveOrSizeByKeys(HWND window, bool size);
// Alt+F6: the shown, enabled top-level windows in turn, icons too unless
// told otherwise; false when there is no other. Alt+Shift+F6 goes round
// the other way.
bool SwitchToNextWindow(HWND from, bool icons);
void SwitchToPreviousWindow(HWND from);
// The latest press of a button made a double click with the one before it:
// the same button, soon after, at the same cell, on whatever window.
bool PressWasDoubleClick();

}  // namespace platform::internal
