// Menus and accelerators in their classic calls: menu bars and popups behind
// checked handles, the menu mode a person drives with the keyboard and the
// mouse, floating popups, the system menu of an overlapped window, and the
// translation of accelerator keys into commands.
//
// Item texts are Windows-1252. A "&" marks the mnemonic that follows it
// ("&&" is a "&"); the part after a tab is the key shown at the item's right
// edge. The item states (MF_ENABLED, MF_GRAYED, MF_DISABLED, MF_CHECKED,
// MF_UNCHECKED) and kinds (MF_POPUP, MF_SEPARATOR) are those of
// platform/resource_data.h; a grayed item shows gray and cannot be chosen,
// a disabled one without gray is an inactive label that the highlight
// passes over.
#pragma once

#include "platform/messages.h"
#include "platform/resource_data.h"
#include "platform/types.h"

namespace platform {

// The remaining item flags. Values are ours.
inline constexpr UINT MF_STRING = 0;
inline constexpr UINT MF_BYCOMMAND = 0;          // item named by its command id; popups searched too
inline constexpr UINT MF_BYPOSITION = 1u << 10;  // item named by its index from 0

// What GetMenuState, GetMenuItemID and EnableMenuItem answer for an item
// that does not exist: -1 in the classic way.
inline constexpr UINT kNoMenuItem = 0xFFFFFFFFu;

HMENU CreateMenu();       // an empty menu bar
HMENU CreatePopupMenu();  // an empty popup
// Destroys the menu and every popup below it. A window's menu bar goes with
// the window by itself.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// A menu bar from a MENU resource of the instance's module: popups, items
// with their ids, separators, and the GRAYED, INACTIVE and CHECKED states.
HMENU LoadMenu(HINSTANCE instance, const char* name);

// Adds an item at the end. flags: MF_STRING, MF_SEPARATOR or MF_POPUP with
// states; idOrPopup is the command id, or with MF_POPUP the popup's handle
// value (the popup then belongs to this menu).
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text);
BOOL AppendMenu(HMENU menu, UINT flags, HMENU popup, const char* text);
// Replaces the item at position (by command or by position) with a new text,
// id and state. A popup that the old item opened is destroyed unless the new
// item opens the same one.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, HMENU popup, const char* text);

int GetMenuItemCount(HMENU menu);  // -1 for a handle that is no menu
// The item's command id; 0 for a separator, kNoMenuItem for a popup item or
// a position outside the menu.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);  // null unless the item opens a popup
// The item's state and kind flags (MF_GRAYED, MF_DISABLED, MF_CHECKED,
// MF_POPUP, MF_SEPARATOR), or kNoMenuItem.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies the item's whole text (with "&" and the tab part) into buffer: at
// most size - 1 bytes and a NUL. Returns the bytes copied; 0 for no item.
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
// flags: MF_ENABLED, MF_GRAYED or MF_DISABLED with MF_BYCOMMAND or
// MF_BYPOSITION. Returns the previous state (MF_GRAYED and MF_DISABLED bits),
// or -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// flags: MF_CHECKED or MF_UNCHECKED with MF_BYCOMMAND or MF_BYPOSITION.
// Returns the previous check state, or -1.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);

// The menu bar of a top-level window, which shows in its menu row.
HMENU GetMenu(HWND window);
// Gives a top-level window a menu bar (null: none); the client area shrinks
// or grows by the menu row. The previous menu is not destroyed.
BOOL SetMenu(HWND window, HMENU menu);
// Draws the window's menu bar again after its items were changed.
BOOL DrawMenuBar(HWND window);

// The system menu of an overlapped window with WS_SYSMENU: restore, move,
// size, maximize, minimize and close. Its items send WM_SYSCOMMAND with these
// codes, which DefWindowProc carries out. revert: forget changes and answer
// null.
inline constexpr WPARAM SC_RESTORE = 0xF001;
inline constexpr WPARAM SC_MAXIMIZE = 0xF002;
inline constexpr WPARAM SC_MINIMIZE = 0xF003;
inline constexpr WPARAM SC_CLOSE = 0xF004;
inline constexpr WPARAM SC_NEXTWINDOW = 0xF005;  // Alt+F6: the next top-level window
inline constexpr WPARAM SC_PREVWINDOW = 0xF006;  // Alt+Shift+F6: the one before
// The arrow keys move the window (or its lower right corner), Enter keeps
// the new place and Esc puts the window back.
inline constexpr WPARAM SC_MOVE = 0xF007;
inline constexpr WPARAM SC_SIZE = 0xF008;
HMENU GetSystemMenu(HWND window, BOOL revert);

// WM_INITMENUPOPUP, sent to the window before any of its popups opens (from
// the bar, the system menu, TrackPopupMenu or an accelerator):
//   wParam  0
//   lParam  low half: the popup's handle;
//           high half: the classic second parameter whole, that is the
//           popup's position in the menu bar in its low 16 bits and 1 in its
//           upper 16 bits for the system menu.
// A popup inside a popup has its position in the popup above it; a floating
// popup that is not one of the window's bar popups has kNotInMenuBar.
inline constexpr WORD kNotInMenuBar = 0xFFFF;
constexpr LPARAM MakeInitMenuPopupParam(HMENU popup, WORD position, bool systemMenu) {
  return MAKELPARAM(popup.value, uint32_t{position} | (systemMenu ? uint32_t{1} << 16 : 0u));
}
constexpr HMENU InitMenuPopupMenu(LPARAM lParam) { return HMENU(LOWHALF(lParam)); }
// The classic second parameter: position in the low half, system flag in the high.
constexpr DWORD InitMenuPopupPlace(LPARAM lParam) { return HIGHHALF(lParam); }
constexpr WORD InitMenuPopupPosition(LPARAM lParam) { return LOWORD(HIGHHALF(lParam)); }
constexpr bool InitMenuPopupIsSystemMenu(LPARAM lParam) { return HIWORD(HIGHHALF(lParam)) != 0; }

// WM_INITMENU goes to the window as menu mode starts, with the menu bar (or
// the floating popup) in the low half of lParam.
//
// A chosen item posts WM_COMMAND to the window: the id in wParam, lParam 0.
// A chosen item of the system menu posts WM_SYSCOMMAND with its code.

// Floating popups. Alignment of the popup to x; the left button tracks it
// always, the right one too with TPM_RIGHTBUTTON.
inline constexpr UINT TPM_LEFTBUTTON = 0;
inline constexpr UINT TPM_RIGHTBUTTON = 1u << 1;
inline constexpr UINT TPM_LEFTALIGN = 0;
inline constexpr UINT TPM_CENTERALIGN = 1u << 2;
inline constexpr UINT TPM_RIGHTALIGN = 1u << 3;
// Shows popup at the screen point (moved as far as needed to lie on the
// screen), lets a person choose with the keys and the mouse, and posts the
// chosen item's WM_COMMAND to owner. A press inside noDismiss (screen
// pixels; may be null) does not close it. Returns when the popup closes:
// nonzero, or 0 when the popup or the owner is not valid or another menu is
// being tracked.
BOOL TrackPopupMenu(HMENU popup, UINT flags, int x, int y, int reserved, HWND owner, const RECT* noDismiss);

// Turns a key of the table into a command for window: a WM_KEYDOWN or
// WM_SYSKEYDOWN matches a FVIRTKEY entry with exactly the same Shift,
// Control and Alt; a WM_CHAR (WM_SYSCHAR with FALT) matches a character
// entry. The command is sent as WM_COMMAND with the id in wParam and 1 in
// the high half of lParam. When the command is an item of the window's
// menu, the window first gets WM_INITMENU and WM_INITMENUPOPUP for the
// popups that hold it, as if the menu were opened, and the command is not
// sent while the item or a popup above it is grayed or disabled; the key is
// taken all the same. Returns nonzero when the message was taken. Only a
// program's main loop calls it; modal loops do not.
int TranslateAccelerator(HWND window, HACCEL accelerators, const MSG* message);

}  // namespace platform
