// Menu objects behind their handles: building them by hand and from MENU
// resources, reading and changing their items, a window's menu bar and its
// system menu.
#include "platform/menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/menu_internal.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

using internal::MenuItem;
using internal::MenuObject;

// Menu bars, popups and system menus share this one table, so a handle of any kind passes IsMenu
// and can be used in every item call. The table is built on first use.
HandleTable<MenuObject, MenuTag>& Menus() {
  static HandleTable<MenuObject, MenuTag> menus;
  return menus;
}

// System menus by window handle value.
std::map<uint32_t, HMENU>& SystemMenus() {
  static std::map<uint32_t, HMENU> menus;
  return menus;
}

constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// The flags an item stores. MakeItem masks with this, so the MF_BYPOSITION that ModifyMenu
// receives in the same argument never ends up in an item or in GetMenuState's answer.
constexpr UINT kKeptFlags = kStateFlags | MF_POPUP | MF_SEPARATOR;

// An item that a call names, by command (searched through the popups too,
// depth first in order) or by position.
struct Found {
  // Null means that nothing was found; item() must not be called then, so each caller tests menu
  // first.
  MenuObject* menu = nullptr;
  std::size_t index = 0;
  MenuItem* item() const { return &menu->items[index]; }
};

// Only plain items match: a popup item is descended into but never returned itself, so it can be
// named by position only. When an id occurs twice, the first in depth-first order wins, so an item
// inside the bar's first popup comes before a later item on the bar itself.
Found FindByCommand(MenuObject& menu, UINT id, int depth) {
  // A popup may not contain itself, but a careless program could append a
  // menu into one of its own popups; the depth keeps the search finite.
  if (depth > 16) return {};
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& item = menu.items[i];
    if ((item.flags & MF_POPUP) != 0) {
      // An item keeps its popup's handle even after that popup was destroyed on its own; such an
      // item is passed over and the search goes on.
      if (MenuObject* popup = internal::FindMenu(item.popup)) {
        if (Found found = FindByCommand(*popup, id, depth + 1); found.menu != nullptr) return found;
      }
    } else if (!internal::IsSeparator(item) && item.id == id) {
      return Found{&menu, i};
    }
  }
  return {};
}

Found FindItem(HMENU handle, UINT item, UINT flags) {
  MenuObject* menu = internal::FindMenu(handle);
  if (menu == nullptr) return {};
  // MF_BYCOMMAND is 0 and cannot be tested for, so whatever lacks MF_BYPOSITION is taken as a
  // command. The position is unsigned: a caller's -1 arrives as 0xFFFFFFFF and fails the bounds
  // test.
  if ((flags & MF_BYPOSITION) != 0) {
    if (item >= menu->items.size()) return {};
    return Found{menu, item};
  }
  return FindByCommand(*menu, item, 0);
}

// A new item from the caller's flags; false when they do not make one.
bool MakeItem(UINT flags, UINT idOrPopup, const char* text, MenuItem* item) {
  item->flags = flags & kKeptFlags;
  // A separator overrides everything else given: states, MF_POPUP, id and text are dropped, so
  // later code never looks for a popup behind it.
  if ((flags & MF_SEPARATOR) != 0) {
    item->flags = MF_SEPARATOR;
    return true;
  }
  item->text = text != nullptr ? text : "";
  if ((flags & MF_POPUP) != 0) {
    item->popup = HMENU(idOrPopup);
    // The item is already partly filled when this fails, so callers must discard it on false.
    if (internal::FindMenu(item->popup) == nullptr) return false;
  } else {
    item->id = idOrPopup;
  }
  return true;
}

void DestroyTree(HMENU handle, int depth) {
  MenuObject* menu = internal::FindMenu(handle);
  if (menu == nullptr || depth > 16) return;
  // The popup handles are copied out because the menu object, with its items, is gone once its
  // handle is destroyed.
  std::vector<HMENU> popups;
  for (const MenuItem& item : menu->items) {
    if ((item.flags & MF_POPUP) != 0) popups.push_back(item.popup);
  }
  // The menu goes before its popups. Should one of them lead back to this menu, the lookup at the
  // top finds nothing and the recursion ends there.
  Menus().Destroy(handle);
  for (HMENU popup : popups) DestroyTree(popup, depth + 1);
}

HMENU Build(std::span<const MenuItemTemplate> items, bool isPopup) {
  const HMENU menu = isPopup ? CreatePopupMenu() : CreateMenu();
  if (!menu) return nullptr;
  for (const MenuItemTemplate& item : items) {
    const std::string text(item.text);
    BOOL added = 0;
    if ((item.flags & MF_POPUP) != 0) {
      const HMENU popup = Build(item.items, true);
      added = AppendMenu(menu, item.flags, popup, text.c_str());
      // A popup that could not be attached belongs to no menu yet, so destroying the parent below
      // would miss it. Those attached earlier go with the parent.
      if (!added) DestroyMenu(popup);
    } else {
      added = AppendMenu(menu, item.flags, item.id, text.c_str());
    }
    if (!added) {
      DestroyMenu(menu);
      return nullptr;
    }
  }
  return menu;
}

}  // namespace

namespace internal {

MenuObject* FindMenu(HMENU menu) { return Menus().Find(menu); }

// For "&Sulje\tAlt+F4" the label is "Sulje", the mnemonic 0 and the key "Alt+F4"; "A && B" gives
// "A & B" without a mnemonic.
ItemText SplitItemText(std::string_view text) {
  ItemText result;
  const std::size_t tab = text.find('\t');
  const std::string_view label = text.substr(0, tab);
  if (tab != std::string_view::npos) result.key = std::string(text.substr(tab + 1));
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] != '&') {
      result.label += label[i];
    } else if (i + 1 < label.size() && label[i + 1] == '&') {
      result.label += '&';
      ++i;
    } else if (i + 1 < label.size() && result.mnemonic < 0) {
      // The label's length at this moment is the index that the next character will get, counted
      // without the "&" marks: 1 for "S&iirr\xE4". Only the first mark counts; later single marks,
      // and one at the very end, are dropped.
      result.mnemonic = static_cast<int>(result.label.size());
    }
  }
  return result;
}

unsigned char MnemonicOf(const MenuItem& item) {
  if (IsSeparator(item)) return 0;
  const ItemText text = SplitItemText(item.text);
  if (text.mnemonic < 0) return 0;
  // The index lies inside the label, because a mark is recorded only when a character other than
  // "&" follows it.
  return AnsiLowerChar(static_cast<unsigned char>(text.label[static_cast<std::size_t>(text.mnemonic)]));
}

HMENU SystemMenuOf(HWND window) {
  FrameInfo frame;
  if (!GetFrameInfo(window, &frame) || !HasSystemBox(frame)) return nullptr;
  std::map<uint32_t, HMENU>& menus = SystemMenus();
  if (auto it = menus.find(window.value); it != menus.end()) {
    // The program may have destroyed this menu through the handle it got from GetSystemMenu; the
    // dead entry is then dropped and a fresh menu built.
    if (IsMenu(it->second)) return it->second;
    menus.erase(it);
  }
  const HMENU menu = CreatePopupMenu();
  // Each text has a mnemonic of its own (P, I, M, R, N, S); a changed text should keep them
  // distinct.
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Palauta");
  AppendMenu(menu, MF_STRING, SC_MOVE, "S&iirr\xE4");
  AppendMenu(menu, MF_STRING, SC_SIZE, "&Muuta kokoa");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Suu&renna");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Pie&nenn\xE4");
  AppendMenu(menu, MF_SEPARATOR, 0u, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Sulje\tAlt+F4");
  menus[window.value] = menu;
  return menu;
}

void UpdateSystemMenu(HWND window, HMENU menu) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
  const bool zoomed = IsZoomed(window) != 0;
  const bool iconic = IsIconic(window) != 0;
  // Every command is set one way or the other, so no state is left from an earlier call. A
  // maximized window with both boxes gets Restore and Minimize enabled and Maximize gray.
  auto enable = [&](UINT command, bool on) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  enable(SC_RESTORE, zoomed || iconic);
  enable(SC_MOVE, CanMoveWindow(window));
  enable(SC_SIZE, CanSizeWindow(window));
  enable(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0 && !zoomed);
  enable(SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0 && !iconic);
}

void DestroyWindowMenus(HWND window, HMENU bar) {
  std::map<uint32_t, HMENU>& menus = SystemMenus();
  if (auto it = menus.find(window.value); it != menus.end()) {
    DestroyMenu(it->second);
    // Without this a later window with the same handle value would find the old entry.
    menus.erase(it);
  }
  if (bar) DestroyMenu(bar);
}

}  // namespace internal

HMENU CreateMenu() { return Menus().Create(); }

HMENU CreatePopupMenu() {
  const HMENU menu = Menus().Create();
  if (MenuObject* object = internal::FindMenu(menu)) object->isPopup = true;
  return menu;
}

BOOL DestroyMenu(HMENU menu) {
  if (internal::FindMenu(menu) == nullptr) return 0;
  DestroyTree(menu, 0);
  return 1;
}

BOOL IsMenu(HMENU menu) { return internal::FindMenu(menu) != nullptr ? 1 : 0; }

HMENU LoadMenu(HINSTANCE instance, const char* name) {
  const MenuTemplate* menu = FindMenuTemplate(instance, name);
  return menu != nullptr ? Build(menu->items, false) : nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text) {
  MenuObject* object = internal::FindMenu(menu);
  MenuItem item;
  if (object == nullptr || !MakeItem(flags, idOrPopup, text, &item)) return 0;
  // Only direct self-containment is refused here; a longer loop through other popups gets past,
  // which is why the recursive walks limit their depth.
  if ((item.flags & MF_POPUP) != 0 && item.popup == menu) return 0;
  object->items.push_back(std::move(item));
  return 1;
}

BOOL AppendMenu(HMENU menu, UINT flags, HMENU popup, const char* text) {
  return AppendMenu(menu, flags | MF_POPUP, popup.value, text);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text) {
  const Found found = FindItem(menu, position, flags);
  MenuItem item;
  // The new item is made completely before the old one is touched, so a failed call leaves the
  // menu unchanged.
  if (found.menu == nullptr || !MakeItem(flags, idOrPopup, text, &item)) return 0;
  MenuItem& old = *found.item();
  const HMENU oldPopup = (old.flags & MF_POPUP) != 0 ? old.popup : HMENU{};
  old = std::move(item);
  // Compared after the replacement: changing only the text of a popup item passes the same handle
  // again, and destroying it would leave the new item with a dead popup.
  if (oldPopup && !((old.flags & MF_POPUP) != 0 && old.popup == oldPopup)) DestroyMenu(oldPopup);
  return 1;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, HMENU popup, const char* text) {
  return ModifyMenu(menu, position, flags | MF_POPUP, popup.value, text);
}

int GetMenuItemCount(HMENU menu) {
  const MenuObject* object = internal::FindMenu(menu);
  return object != nullptr ? static_cast<int>(object->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  const MenuObject* object = internal::FindMenu(menu);
  // The negative test must precede the cast, which would turn -1 into a huge index.
  if (object == nullptr || position < 0 || static_cast<std::size_t>(position) >= object->items.size()) {
    return kNoMenuItem;
  }
  const MenuItem& item = object->items[static_cast<std::size_t>(position)];
  if ((item.flags & MF_POPUP) != 0) return kNoMenuItem;
  return internal::IsSeparator(item) ? 0 : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  const MenuObject* object = internal::FindMenu(menu);
  if (object == nullptr || position < 0 || static_cast<std::size_t>(position) >= object->items.size()) {
    return nullptr;
  }
  const MenuItem& item = object->items[static_cast<std::size_t>(position)];
  return (item.flags & MF_POPUP) != 0 ? item.popup : HMENU{};
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const Found found = FindItem(menu, item, flags);
  return found.menu != nullptr ? found.item()->flags : kNoMenuItem;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  const Found found = FindItem(menu, item, flags);
  // Emptied before the failure return, so the caller reads an empty string when there is no such
  // item.
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (found.menu == nullptr || buffer == nullptr || size <= 0) return 0;
  const std::string& text = found.item()->text;
  // One byte is kept for the NUL: with size 5, "&Sulje" is cut to "&Sul" and the answer is 4.
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  const Found found = FindItem(menu, item, flags);
  if (found.menu == nullptr) return -1;
  UINT& state = found.item()->flags;
  const UINT previous = state & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so going from grayed to disabled does not leave the item with
  // both; the check mark and kind flags stay. Nothing is drawn here: a visible bar needs
  // DrawMenuBar afterwards.
  state = (state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return static_cast<int>(previous);
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  const Found found = FindItem(menu, item, flags);
  if (found.menu == nullptr) return -1;
  UINT& state = found.item()->flags;
  const UINT previous = state & MF_CHECKED;
  state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return static_cast<int>(previous);
}

HMENU GetMenu(HWND window) { return internal::WindowMenu(window); }

BOOL SetMenu(HWND window, HMENU menu) {
  // Null passes, as it takes the bar away; only a handle that names no menu is refused.
  if (menu && !IsMenu(menu)) return 0;
  return internal::SetWindowMenu(window, menu) ? 1 : 0;
}

BOOL DrawMenuBar(HWND window) {
  FrameInfo frame;
  if (!internal::GetFrameInfo(window, &frame)) return 0;
  const RECT bar = internal::LayOutBar(window, frame).bar;
  if (!IsRectEmpty(bar)) internal::ExposeScreenArea(bar);
  return 1;
}

HMENU GetSystemMenu(HWND window, BOOL revert) {
  if (revert) {
    std::map<uint32_t, HMENU>& menus = SystemMenus();
    if (auto it = menus.find(window.value); it != menus.end()) {
      // Handles handed out earlier die here; the next call without revert builds the standard menu
      // anew.
      DestroyMenu(it->second);
      menus.erase(it);
    }
    return nullptr;
  }
  return internal::SystemMenuOf(window);
}

}  // namespace platform
