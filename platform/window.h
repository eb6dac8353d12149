// The window model: classes, windows, the message queue, painting, focus,
// scroll bars and the system metrics, in their classic names.
#pragma once

#include <string>

#include "platform/messages.h"
#include "platform/types.h"

namespace platform {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // null: the window erases nothing itself
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

BOOL RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* windowClass);

inline constexpr int CW_USEDEFAULT = INT32_MIN + 1;

// What WM_CREATE receives in its lParam.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

// parent: the parent of a child window, or the owner of a top-level one.
// menu: the menu of a top-level window, or the control id of a child
// (use ControlId). createParam reaches WM_CREATE as its lParam.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* createParam);
inline HMENU ControlId(int id) { return HMENU(static_cast<uint32_t>(id)); }
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam);

// The window procedure, through the classic long value.
inline constexpr int GWL_WNDPROC = -1;
inline constexpr int GWL_ID = -2;
inline constexpr int GWL_STYLE = -3;
inline constexpr int GWL_USERDATA = -4;
intptr_t GetWindowLong(HWND window, int index);
intptr_t SetWindowLong(HWND window, int index, intptr_t value);

// Messages.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Takes the next message, waiting for input when there is none. 0 for
// WM_QUIT, else nonzero.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
inline constexpr UINT PM_NOREMOVE = 1;
inline constexpr UINT PM_REMOVE = 2;
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);

// Showing, placing and naming.
// The show commands' numbers are the ones the window-placement rules of the
// support library compute with: 1 normal, 3 maximized, 2, 6 and 7 an icon,
// and OR-ing in 3 turns a normal start into a maximized one.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsZoomed(HWND window);
BOOL IsIconic(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND window, RECT* rect);  // client coordinates: left, top 0
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int bufferSize);
int GetWindowTextLength(HWND window);
HWND GetParent(HWND window);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);
HWND GetWindow(HWND window, UINT relation);
inline constexpr UINT GW_HWNDFIRST = 2;
inline constexpr UINT GW_HWNDNEXT = 3;
inline constexpr UINT GW_CHILD = 1;
HWND GetTopWindow(HWND parent);  // null parent: the topmost top-level window
BOOL IsChild(HWND parent, HWND window);
std::string GetClassNameOf(HWND window);

BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Focus and activation.
HWND SetFocus(HWND window);  // null: no window has the focus
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();

// Painting.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase = 0;
  RECT rcPaint;
};
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);  // null rect: all
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip);

// Window scroll bars.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);

// System metrics, in pixels.
inline constexpr int SM_CXSCREEN = 1;
inline constexpr int SM_CYSCREEN = 2;
inline constexpr int SM_CXVSCROLL = 3;
inline constexpr int SM_CYHSCROLL = 4;
inline constexpr int SM_CYCAPTION = 5;
inline constexpr int SM_CXBORDER = 6;
inline constexpr int SM_CYBORDER = 7;
inline constexpr int SM_CXDLGFRAME = 8;
inline constexpr int SM_CYDLGFRAME = 9;
inline constexpr int SM_CYVTHUMB = 10;
inline constexpr int SM_CXHTHUMB = 11;
inline constexpr int SM_CXICON = 12;
inline constexpr int SM_CYICON = 13;
inline constexpr int SM_CXCURSOR = 14;
inline constexpr int SM_CYCURSOR = 15;
inline constexpr int SM_CYMENU = 16;
inline constexpr int SM_CXFULLSCREEN = 17;
inline constexpr int SM_CYFULLSCREEN = 18;
inline constexpr int SM_CYVSCROLL = 19;
inline constexpr int SM_CXHSCROLL = 20;
inline constexpr int SM_CXFRAME = 21;
inline constexpr int SM_CYFRAME = 22;
inline constexpr int SM_CXDOUBLECLK = 23;
inline constexpr int SM_CYDOUBLECLK = 24;
int GetSystemMetrics(int index);

// The caret: the blinking place of the text cursor, one per system, owned
// by a window (the one with the focus), at client coordinates.
BOOL CreateCaret(HWND window, HGDIOBJ bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);
BOOL ShowCaret(HWND window);
BOOL HideCaret(HWND window);

// The state of a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) as of the last
// input: negative while held.
int GetKeyState(int virtualKey);

// Cursors and the beep.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
void MessageBeep(UINT type);

}  // namespace platform
