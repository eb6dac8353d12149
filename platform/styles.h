// Style bits of windows, window classes, dialogs and the standard controls,
// and the standard dialog command ids. Resource scripts name them too: the
// resource compiler keeps a table of these names, so a constant added here
// belongs in tools/rc/constants.cpp as well.
//
// Layout: the window styles live in the high 16 bits and every control's own
// styles in the low 16, so that one value can carry both. The button and
// static kinds are an enumeration in the low four bits (a control is one kind
// only), read through the masks; the other control styles are single bits.
#pragma once

#include "platform/types.h"

namespace platform {

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0;  // a top-level window that is no popup
inline constexpr DWORD WS_VISIBLE = DWORD{1} << 16;
inline constexpr DWORD WS_DISABLED = DWORD{1} << 17;
inline constexpr DWORD WS_CHILD = DWORD{1} << 18;
inline constexpr DWORD WS_POPUP = DWORD{1} << 19;
inline constexpr DWORD WS_BORDER = DWORD{1} << 20;
inline constexpr DWORD WS_DLGFRAME = DWORD{1} << 21;
inline constexpr DWORD WS_THICKFRAME = DWORD{1} << 22;
inline constexpr DWORD WS_CAPTION = DWORD{1} << 23;
inline constexpr DWORD WS_SYSMENU = DWORD{1} << 24;
inline constexpr DWORD WS_MINIMIZEBOX = DWORD{1} << 25;
inline constexpr DWORD WS_MAXIMIZEBOX = DWORD{1} << 26;
inline constexpr DWORD WS_VSCROLL = DWORD{1} << 27;
inline constexpr DWORD WS_HSCROLL = DWORD{1} << 28;
// GROUP starts a group of controls (arrow keys move within it); TABSTOP
// makes a control a stop of the Tab key.
inline constexpr DWORD WS_GROUP = DWORD{1} << 29;
inline constexpr DWORD WS_TABSTOP = DWORD{1} << 30;

inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Class styles (WNDCLASS::style; a separate value, not combined with the above).
inline constexpr UINT CS_HREDRAW = 1u << 0;
inline constexpr UINT CS_VREDRAW = 1u << 1;
inline constexpr UINT CS_DBLCLKS = 1u << 2;

// Dialog styles, in the low bits of a dialog template's style.
inline constexpr DWORD DS_SETFONT = 1u << 0;  // the template names a font
inline constexpr DWORD DS_MODALFRAME = 1u << 1;

// Buttons: the kind.
inline constexpr DWORD BS_PUSHBUTTON = 0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 1;
inline constexpr DWORD BS_CHECKBOX = 2;
inline constexpr DWORD BS_AUTOCHECKBOX = 3;
inline constexpr DWORD BS_RADIOBUTTON = 4;
inline constexpr DWORD BS_AUTORADIOBUTTON = 5;
inline constexpr DWORD BS_GROUPBOX = 6;
inline constexpr DWORD BS_TYPEMASK = 0x000F;

// Edit fields.
inline constexpr DWORD ES_LEFT = 0;
inline constexpr DWORD ES_CENTER = 1u << 0;
inline constexpr DWORD ES_RIGHT = 1u << 1;
inline constexpr DWORD ES_MULTILINE = 1u << 2;
inline constexpr DWORD ES_UPPERCASE = 1u << 3;
inline constexpr DWORD ES_LOWERCASE = 1u << 4;
inline constexpr DWORD ES_AUTOHSCROLL = 1u << 5;
inline constexpr DWORD ES_AUTOVSCROLL = 1u << 6;

// Static controls: the kind.
inline constexpr DWORD SS_LEFT = 0;
inline constexpr DWORD SS_RIGHT = 1;
inline constexpr DWORD SS_CENTER = 2;
inline constexpr DWORD SS_ICON = 3;  // the text names an icon resource of the dialog's module
inline constexpr DWORD SS_TYPEMASK = 0x000F;

// List boxes.
inline constexpr DWORD LBS_NOTIFY = 1u << 0;
inline constexpr DWORD LBS_SORT = 1u << 1;
inline constexpr DWORD LBS_USETABSTOPS = 1u << 2;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 1u << 3;
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// Command ids of the standard dialog buttons and message-box answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

}  // namespace platform
