// Drawing: device contexts, drawing objects, text and rectangles, text
// metrics and the system colours. Coordinates are pixels of the context's
// window client area.
#pragma once

#include "platform/types.h"

namespace platform {

// Stock objects.
inline constexpr int WHITE_BRUSH = 1;
inline constexpr int LTGRAY_BRUSH = 3;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 4;
inline constexpr int BLACK_BRUSH = 0;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 7;
inline constexpr int BLACK_PEN = 6;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 9;
inline constexpr int SYSTEM_FIXED_FONT = 10;
inline constexpr int DEFAULT_GUI_FONT = 11;
HGDIOBJ GetStockObject(int object);

// System colours.
inline constexpr int COLOR_SCROLLBAR = 18;
inline constexpr int COLOR_BACKGROUND = 4;
inline constexpr int COLOR_ACTIVECAPTION = 5;
inline constexpr int COLOR_INACTIVECAPTION = 6;
inline constexpr int COLOR_MENU = 9;
inline constexpr int COLOR_WINDOW = 0;
inline constexpr int COLOR_WINDOWFRAME = 2;
inline constexpr int COLOR_MENUTEXT = 10;
inline constexpr int COLOR_WINDOWTEXT = 1;
inline constexpr int COLOR_CAPTIONTEXT = 7;
inline constexpr int COLOR_ACTIVEBORDER = 19;
inline constexpr int COLOR_INACTIVEBORDER = 20;
inline constexpr int COLOR_APPWORKSPACE = 3;
inline constexpr int COLOR_HIGHLIGHT = 11;
inline constexpr int COLOR_HIGHLIGHTTEXT = 12;
inline constexpr int COLOR_BTNFACE = 14;
inline constexpr int COLOR_BTNSHADOW = 15;
inline constexpr int COLOR_GRAYTEXT = 13;
inline constexpr int COLOR_BTNTEXT = 17;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 8;
inline constexpr int COLOR_BTNHIGHLIGHT = 16;
inline constexpr int kSystemColorCount = 21;
COLORREF GetSysColor(int index);
// Sets system colours and tells every top-level window (WM_SYSCOLORCHANGE).
BOOL SetSysColors(int count, const int* indices, const COLORREF* colors);
// A stock brush that always paints the current colour of a system colour;
// for class backgrounds.
HBRUSH GetSysColorBrush(int index);

// Objects.
HBRUSH CreateSolidBrush(COLORREF color);
inline constexpr int PS_SOLID = 1;
inline constexpr int PS_NULL = 2;
HPEN CreatePen(int style, int width, COLORREF color);
BOOL DeleteObject(HGDIOBJ object);
BOOL UnrealizeObject(HGDIOBJ object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // the object it replaced

inline constexpr int LF_FACESIZE = 40;
inline constexpr BYTE FIXED_PITCH = 2;
inline constexpr BYTE VARIABLE_PITCH = 1;
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
HFONT CreateFontIndirect(const LOGFONT* font);
// For a font: copies its LOGFONT; the result is the bytes copied.
int GetObject(HGDIOBJ object, int size, void* buffer);

// Text metrics. The low bit of the pitch-and-family byte is set for a font
// of variable pitch; every font of the cell look is of fixed pitch.
inline constexpr BYTE TMPF_VARIABLE_PITCH = 0x01;
struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  BYTE tmPitchAndFamily = 0;
};
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

// Context state.
inline constexpr int TRANSPARENT = 2;
inline constexpr int OPAQUE = 1;
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF GetBkColor(HDC dc);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
POINT SetBrushOrg(HDC dc, int x, int y);  // the previous origin

// An information context on the display: metrics only, drawing is ignored.
HDC CreateIC(const char* driver, const char* device, const char* output, const void* data);
BOOL DeleteDC(HDC dc);

// Output.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_CENTER = 0x0002;
inline constexpr UINT DT_RIGHT = 0x0004;
inline constexpr UINT DT_SINGLELINE = 0x0008;
inline constexpr UINT DT_EXPANDTABS = 0x0010;
inline constexpr UINT DT_NOCLIP = 0x0020;
inline constexpr UINT DT_EXTERNALLEADING = 0x0040;
// Draws text in the rectangle, one line per CR LF, clipped to it unless
// DT_NOCLIP. length -1: up to the NUL. The result is the height drawn.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

}  // namespace platform
