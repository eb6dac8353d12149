// The basic types of the windowing layer, in their classic names.
#pragma once

#include <cstdint>

#include "platform/handle.h"

namespace platform {

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
// A message's first parameter is 16 bits wide, as the program reads it; the
// second is wide enough for a pointer.
using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;

// Kinds of handles. Drawing objects share one kind with a sub-kind each.
struct WindowTag {};
struct MenuTag {};
struct InstanceTag {};
struct AcceleratorTag {};
struct IconTag {};
struct CursorTag {};
struct ResourceTag {};
struct GlobalTag {};
struct DeviceContextTag {};
struct GdiObjectTag {};
struct BrushTag : GdiObjectTag {};
struct PenTag : GdiObjectTag {};
struct FontTag : GdiObjectTag {};

using HWND = Handle<WindowTag>;
using HMENU = Handle<MenuTag>;
using HINSTANCE = Handle<InstanceTag>;
using HACCEL = Handle<AcceleratorTag>;
using HICON = Handle<IconTag>;
using HCURSOR = Handle<CursorTag>;
using HRSRC = Handle<ResourceTag>;
using HGLOBAL = Handle<GlobalTag>;
using HDC = Handle<DeviceContextTag>;
using HGDIOBJ = Handle<GdiObjectTag>;
using HBRUSH = Handle<BrushTag>;
using HPEN = Handle<PenTag>;
using HFONT = Handle<FontTag>;

struct POINT {
  int x = 0;
  int y = 0;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(uint32_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(uint32_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }

// A resource named by number travels in a name pointer, as the old platform
// had it; a pointer value below 0x10000 is a number.
inline const char* MAKEINTRESOURCE(int id) {
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(const char* name) {
  return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

}  // namespace platform
