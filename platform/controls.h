// The standard controls' messages, notifications and answers, and how a
// control tells the dialog manager which keys it wants.
#pragma once

#include "platform/messages.h"
#include "platform/types.h"

namespace platform {

// Notification codes, in the high half of WM_COMMAND's second parameter.
inline constexpr WORD BN_CLICKED = 10;
inline constexpr WORD EN_SETFOCUS = 20;
inline constexpr WORD EN_KILLFOCUS = 21;
inline constexpr WORD EN_CHANGE = 22;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 3;
inline constexpr WORD LBN_KILLFOCUS = 4;

// The WM_COMMAND a control sends its parent: its id in the first parameter,
// itself in the low half and the code in the high half of the second.
LRESULT SendNotification(HWND control, WORD code);

// Buttons.
inline constexpr UINT BM_GETCHECK = WM_USER + 0x100;
inline constexpr UINT BM_SETCHECK = WM_USER + 0x101;  // wParam: 0 or 1
inline constexpr UINT BM_GETSTATE = WM_USER + 0x102;
inline constexpr UINT BM_SETSTATE = WM_USER + 0x103;
inline constexpr UINT BM_SETSTYLE = WM_USER + 0x104;  // lParam: new style; wParam: redraw
inline constexpr UINT BM_CLICK = WM_USER + 0x105;     // as if clicked

// Edit fields.
inline constexpr UINT EM_GETSEL = WM_USER + 0x200;     // start (low half), end (high half)
inline constexpr UINT EM_SETSEL = WM_USER + 0x201;     // lParam: start (low half), end (high half); 0, -1 all
inline constexpr UINT EM_LIMITTEXT = WM_USER + 0x202;  // wParam: characters, 0 no limit
inline constexpr UINT EM_REPLACESEL = WM_USER + 0x203; // lParam: const char*

// List boxes. Indices are rows from 0; LB_ERR answers a request that names
// no row, LB_ERRSPACE one that would take the list past its room.
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -3;
inline constexpr UINT LB_ADDSTRING = WM_USER + 0x300;     // lParam: const char*
inline constexpr UINT LB_INSERTSTRING = WM_USER + 0x301;  // wParam: index, lParam: text
inline constexpr UINT LB_DELETESTRING = WM_USER + 0x302;  // wParam: index
inline constexpr UINT LB_RESETCONTENT = WM_USER + 0x303;
inline constexpr UINT LB_GETCOUNT = WM_USER + 0x304;
inline constexpr UINT LB_GETTEXT = WM_USER + 0x305;       // wParam: index, lParam: char* of room for LB_GETTEXTLEN + 1
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 0x306;
inline constexpr UINT LB_SETCURSEL = WM_USER + 0x307;     // wParam: index, 0xFFFF for none
inline constexpr UINT LB_GETCURSEL = WM_USER + 0x308;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 0x309;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 0x30A;
inline constexpr UINT LB_GETITEMRECT = WM_USER + 0x30B;   // wParam: index, lParam: RECT*
inline constexpr UINT LB_SETHORIZONTALEXTENT = WM_USER + 0x30C;  // wParam: pixels
inline constexpr UINT LB_SETTABSTOPS = WM_USER + 0x30D;   // wParam: count, lParam: const int* (dialog units)
inline constexpr UINT LB_DIR = WM_USER + 0x30E;           // wParam: attributes, lParam: pattern
inline constexpr UINT LB_FINDSTRING = WM_USER + 0x30F;    // wParam: start after, lParam: prefix

// Dialogs.
inline constexpr UINT DM_GETDEFID = WM_USER + 0x400;  // answer: id (low half), DC_HASDEFID (high half)
inline constexpr UINT DM_SETDEFID = WM_USER + 0x401;  // wParam: id
inline constexpr uint32_t DC_HASDEFID = 0x4444;

// What keys a control wants, asked by the dialog manager before it acts on
// a key itself. wParam: the virtual key.
inline constexpr UINT WM_GETDLGCODE = WM_USER + 0x500;
inline constexpr LRESULT DLGC_WANTARROWS = 1 << 0;
inline constexpr LRESULT DLGC_WANTTAB = 1 << 2;
inline constexpr LRESULT DLGC_WANTALLKEYS = 1 << 3;
inline constexpr LRESULT DLGC_HASSETSEL = 1 << 4;  // an edit field: focus by Tab selects all
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 1 << 6;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 1 << 7;
inline constexpr LRESULT DLGC_RADIOBUTTON = 1 << 8;
inline constexpr LRESULT DLGC_WANTCHARS = 1 << 1;  // takes typed text: letters are no mnemonics
inline constexpr LRESULT DLGC_STATIC = 1 << 9;     // a label: its mnemonic passes the focus on
inline constexpr LRESULT DLGC_BUTTON = 1 << 5;

// Registers the classes "BUTTON", "EDIT", "STATIC" and "LISTBOX"; the window
// system does it when it starts.
void RegisterControlClasses();

}  // namespace platform
