// The dialog manager: modal dialogs from templates, their keyboard (Tab,
// groups, mnemonics, Enter and Esc), the default button, the helpers that
// read and write a dialog's controls, and message boxes.
#pragma once

#include "platform/resource_data.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform {

// A dialog procedure answers nonzero for a message it handled. For
// WM_INITDIALOG, nonzero asks the manager to put the focus on the first
// control with a tab stop; zero means the procedure set the focus itself.
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs a modal dialog and returns what EndDialog gave it; -1 when the
// template or a window could not be made. initParam reaches WM_INITDIALOG as
// its lParam. The owner is disabled meanwhile, and enabled again with the
// focus back where it was when the dialog ends.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM initParam);
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                           DLGPROC procedure, LPARAM initParam);
BOOL EndDialog(HWND dialog, int result);

// What a dialog does with a message its procedure did not handle.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Acts on the dialog's own keys; nonzero when it took the message.
BOOL IsDialogMessage(HWND dialog, MSG* message);

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next or previous control of control's group that can take the focus,
// round from its end to its start; labels and group boxes are passed over.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The number a control's text holds; 0 with *translated false when the text
// is no number of that kind (or does not fit).
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog units to pixels: a unit is a quarter of a cell across and an
// eighth of one down.
BOOL MapDialogRect(HWND dialog, RECT* rect);

// Window rectangle whose client area is rect, for the given style.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

// Message boxes.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0002;
inline constexpr UINT MB_YESNO = 0x0003;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0100;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0200;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0300;
inline constexpr UINT MB_ICONINFORMATION = 0x0400;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_ICONMASK = 0x0F00;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x1000;
inline constexpr UINT MB_DEFBUTTON3 = 0x2000;
inline constexpr UINT MB_DEFMASK = 0xF000;
inline constexpr UINT MB_APPLMODAL = 0x0000;
// A modal box sized to its text (lines split at "\n"), centred over its
// owner; IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);

}  // namespace platform
