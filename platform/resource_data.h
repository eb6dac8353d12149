// The compiled resources of a module, as plain constant data. The resource
// compiler (tools/rc) writes one ResourceModule per script as C++ that fills
// these structs; the calls of platform/resource.h read them. Everything here
// is a literal type, so a module is constant-initialised and needs no code at
// start-up. Every text is Windows-1252.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/types.h"

namespace platform {

// A resource's name or type: a number (text empty) or a text (number 0).
// Texts compare without regard to ASCII case.
struct ResourceName {
  WORD number = 0;
  std::string_view text;
};

// Strings, sorted by id, each id once.
struct StringTableEntry {
  UINT id = 0;
  std::string_view text;
};

// States of a menu item, as a menu template stores them. The menu calls take
// the same values.
inline constexpr UINT MF_ENABLED = 0;
inline constexpr UINT MF_UNCHECKED = 0;
inline constexpr UINT MF_CHECKED = 1u << 0;
inline constexpr UINT MF_GRAYED = 1u << 1;    // disabled and shown gray
inline constexpr UINT MF_DISABLED = 1u << 2;  // disabled, shown normally ("INACTIVE")
inline constexpr UINT MF_POPUP = 1u << 3;     // opens the items below it
inline constexpr UINT MF_SEPARATOR = 1u << 4;

// One item of a menu; a popup has its items below it and command id 0, a
// separator has neither text nor id.
struct MenuItemTemplate {
  std::string_view text;  // the part after a tab is the key shown at the right
  UINT id = 0;
  UINT flags = 0;
  std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
  ResourceName name;
  std::span<const MenuItemTemplate> items;  // the menu bar, left to right
};

// Accelerator flags. Without FVIRTKEY the key is a Windows-1252 character
// as WM_CHAR delivers it, and only FALT may go with it.
inline constexpr WORD FVIRTKEY = 1u << 0;
inline constexpr WORD FSHIFT = 1u << 1;
inline constexpr WORD FCONTROL = 1u << 2;
inline constexpr WORD FALT = 1u << 3;

struct AcceleratorEntry {
  WORD key = 0;  // a VK_ code with FVIRTKEY, else a character
  WORD flags = 0;
  WORD command = 0;
};

struct AcceleratorTable {
  ResourceName name;
  std::span<const AcceleratorEntry> entries;  // in script order; the first match wins
};

// A control of a dialog template. Positions are in dialog units: a quarter
// of the dialog font's average character width across, an eighth of its
// height down.
struct DialogControlTemplate {
  std::string_view className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX" or a registered class
  std::string_view text;       // with SS_ICON the icon's name ("#1000" for a number)
  int id = 0;                  // -1 for controls that are never addressed
  DWORD style = 0;             // WS_CHILD | WS_VISIBLE and the rest, complete
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
};

struct DialogTemplate {
  ResourceName name;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  std::string_view caption;
  int fontSize = 0;  // points; 0 and an empty name without DS_SETFONT
  std::string_view fontName;
  std::span<const DialogControlTemplate> controls;  // template order = tab order
};

// Pictures of icons and cursors: a palette of symbols and one symbol per
// pixel. Transparent pixels show what lies below; inverting pixels show it
// inverted (the classic cursor's "screen inverse").
enum class PixelKind : BYTE { Transparent, Color, Invert };

struct PaletteEntry {
  char symbol = 0;
  PixelKind kind = PixelKind::Transparent;
  COLORREF color = 0;  // with PixelKind::Color
};

struct Pixel {
  PixelKind kind = PixelKind::Transparent;
  COLORREF color = 0;
};

struct PictureTemplate {
  ResourceName name;
  int width = 0;
  int height = 0;
  int hotX = 0;  // cursors: the point of the picture that is the mouse position
  int hotY = 0;
  std::span<const PaletteEntry> palette;
  std::string_view pixels;  // height rows of width symbols, top row first
};

// The pixel at (x, y) of a picture; outside it, or for a symbol the palette
// lacks, transparent.
constexpr Pixel PixelAt(const PictureTemplate& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return {};
  const std::size_t index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
      static_cast<std::size_t>(x);
  if (index >= picture.pixels.size()) return {};
  for (const PaletteEntry& entry : picture.palette) {
    if (entry.symbol == picture.pixels[index]) return {entry.kind, entry.color};
  }
  return {};
}

// A resource of a type of the program's own, such as "TEXT". The bytes are
// followed by a NUL that is not counted, so a text can be read as a string.
struct CustomResource {
  ResourceName type;
  ResourceName name;
  std::string_view bytes;
};

struct ResourceModule {
  std::string_view name;
  std::span<const StringTableEntry> strings;
  std::span<const MenuTemplate> menus;
  std::span<const AcceleratorTable> acceleratorTables;
  std::span<const DialogTemplate> dialogs;
  std::span<const PictureTemplate> icons;
  std::span<const PictureTemplate> cursors;
  std::span<const CustomResource> customResources;
};

}  // namespace platform
