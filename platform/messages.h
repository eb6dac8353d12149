// Messages of the window model: their numbers, the parameters they carry, and
// the message record of the queue.
#pragma once

#include "platform/types.h"

namespace platform {

// Message numbers are ours; programs use them only by name.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0100;
inline constexpr UINT WM_DESTROY = 0x0101;
inline constexpr UINT WM_MOVE = 0x0102;
inline constexpr UINT WM_SIZE = 0x0103;          // lParam: client width (low), height (high)
inline constexpr UINT WM_ACTIVATE = 0x0104;      // wParam: WA_ACTIVE or WA_INACTIVE
inline constexpr UINT WM_SETFOCUS = 0x0105;      // lParam: the window that lost the focus
inline constexpr UINT WM_KILLFOCUS = 0x0106;     // lParam: the window that gets the focus
inline constexpr UINT WM_ENABLE = 0x0107;
inline constexpr UINT WM_SETREDRAW = 0x0108;     // wParam: redrawing on (1) or off (0)
inline constexpr UINT WM_SETTEXT = 0x0109;       // lParam: const char*
inline constexpr UINT WM_GETTEXT = 0x010A;       // wParam: buffer size, lParam: char*
inline constexpr UINT WM_GETTEXTLENGTH = 0x010B;
inline constexpr UINT WM_PAINT = 0x010C;
inline constexpr UINT WM_CLOSE = 0x010D;
inline constexpr UINT WM_QUERYENDSESSION = 0x010E;
inline constexpr UINT WM_QUIT = 0x010F;          // wParam: exit code
inline constexpr UINT WM_ERASEBKGND = 0x0110;    // lParam: the device context
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0111;
inline constexpr UINT WM_ENDSESSION = 0x0112;
inline constexpr UINT WM_SHOWWINDOW = 0x0113;
inline constexpr UINT WM_CTLCOLOR = 0x0114;      // wParam: CTLCOLOR_ kind; lParam: context (low half), control (high half)
inline constexpr UINT WM_SETCURSOR = 0x0115;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x0116;  // wParam: HT_ part hit; lParam: screen x (low), y (high)
inline constexpr UINT WM_SETFONT = 0x0117;       // lParam: font (low half), redraw flag (high half)
inline constexpr UINT WM_GETFONT = 0x0118;
inline constexpr UINT WM_KEYDOWN = 0x0119;       // wParam: virtual key, lParam: modifiers
inline constexpr UINT WM_KEYUP = 0x011A;
inline constexpr UINT WM_CHAR = 0x011B;          // wParam: Windows-1252 character
inline constexpr UINT WM_SYSKEYDOWN = 0x011C;    // a key with Alt held, or F10
inline constexpr UINT WM_SYSKEYUP = 0x011D;
inline constexpr UINT WM_SYSCHAR = 0x011E;
inline constexpr UINT WM_INITDIALOG = 0x011F;
inline constexpr UINT WM_COMMAND = 0x0120;       // wParam: id; lParam: control (low half), code (high half)
inline constexpr UINT WM_SYSCOMMAND = 0x0121;
inline constexpr UINT WM_HSCROLL = 0x0122;       // wParam: request; lParam: position (low half)
inline constexpr UINT WM_VSCROLL = 0x0123;
inline constexpr UINT WM_INITMENU = 0x0124;
inline constexpr UINT WM_INITMENUPOPUP = 0x0125; // lParam: popup (low half), position and system flag (high half); see menu.h
inline constexpr UINT WM_MOUSEMOVE = 0x0126;     // wParam: button state, lParam: client x (low), y (high)
inline constexpr UINT WM_LBUTTONDOWN = 0x0127;
inline constexpr UINT WM_LBUTTONUP = 0x0128;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0129;
inline constexpr UINT WM_RBUTTONDOWN = 0x012A;
inline constexpr UINT WM_RBUTTONUP = 0x012B;
inline constexpr UINT WM_MOUSEWHEEL = 0x012C;    // wParam: SB_LINEUP or SB_LINEDOWN
// Sent to every top-level window that has no owner each time a message loop,
// the program's or a modal one, has nothing left to do and is about to wait
// for input; for work that must not wait for the loop it happens in.
inline constexpr UINT WM_ENTERIDLE = 0x012D;
inline constexpr UINT WM_USER = 0x1000;          // the first number a window may use for its own

// Scroll requests of WM_VSCROLL and WM_HSCROLL.
inline constexpr WPARAM SB_LINEUP = 1;
inline constexpr WPARAM SB_LINEDOWN = 2;
inline constexpr WPARAM SB_PAGEUP = 3;
inline constexpr WPARAM SB_PAGEDOWN = 4;
inline constexpr WPARAM SB_THUMBPOSITION = 6;
inline constexpr WPARAM SB_THUMBTRACK = 5;
inline constexpr WPARAM SB_TOP = 7;
inline constexpr WPARAM SB_BOTTOM = 8;
inline constexpr WPARAM SB_ENDSCROLL = 9;
inline constexpr WPARAM SB_LINELEFT = SB_LINEUP;
inline constexpr WPARAM SB_LINERIGHT = SB_LINEDOWN;
inline constexpr WPARAM SB_PAGELEFT = SB_PAGEUP;
inline constexpr WPARAM SB_PAGERIGHT = SB_PAGEDOWN;

// Which scroll bar a call names.
inline constexpr int SB_HORZ = 1;
inline constexpr int SB_VERT = 2;

// Modifier bits of key and mouse messages.
inline constexpr LPARAM MK_SHIFT = 0x0001;
inline constexpr LPARAM MK_CONTROL = 0x0002;
inline constexpr LPARAM MK_ALT = 0x0004;
inline constexpr WPARAM MK_LBUTTON = 0x0010;
inline constexpr WPARAM MK_RBUTTON = 0x0020;

// Parts of a window outside its client area, for WM_NCLBUTTONDOWN.
inline constexpr WPARAM HTBORDER = 1;
inline constexpr WPARAM HTCAPTION = 3;
inline constexpr WPARAM HTMENU = 2;
inline constexpr WPARAM HTVSCROLL = 4;
inline constexpr WPARAM HTHSCROLL = 5;

inline constexpr WPARAM WA_INACTIVE = 1;
inline constexpr WPARAM WA_ACTIVE = 2;

// Kinds of control that WM_CTLCOLOR asks for.
inline constexpr WPARAM CTLCOLOR_MSGBOX = 6;
inline constexpr WPARAM CTLCOLOR_EDIT = 2;
inline constexpr WPARAM CTLCOLOR_LISTBOX = 3;
inline constexpr WPARAM CTLCOLOR_BTN = 1;
inline constexpr WPARAM CTLCOLOR_DLG = 5;
inline constexpr WPARAM CTLCOLOR_STATIC = 4;

// Handles do not fit the 16-bit first parameter; messages that carry one
// carry it in a half of the second.

// A message of the queue. The character that a key produces travels with its
// key-down, so that TranslateMessage can make the WM_CHAR from it.
struct MSG {
  HWND hwnd;
  UINT message = WM_NULL;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  unsigned char character = 0;  // Windows-1252; 0 when the key makes none
};

// The second parameter's halves. Handles are 32 bits and fill a half.
constexpr LPARAM MAKELPARAM(uint32_t low, uint32_t high) {
  return static_cast<LPARAM>((uint64_t{high} << 32) | low);
}
constexpr uint32_t LOWHALF(LPARAM value) { return static_cast<uint32_t>(static_cast<uint64_t>(value)); }
constexpr uint32_t HIGHHALF(LPARAM value) {
  return static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32);
}
// Client coordinates of mouse messages, signed.
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<int32_t>(LOWHALF(value)); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<int32_t>(HIGHHALF(value)); }
constexpr LPARAM MAKEPOINTLPARAM(int x, int y) {
  return MAKELPARAM(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

}  // namespace platform
