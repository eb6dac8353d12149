// The names the input tests give the layer's keys in their tables: "F4",
// "K", "Enter", "PgDn", "none" for no key of its own.
#pragma once

#include <string>

#include "platform/types.h"
#include "platform/virtual_keys.h"

namespace platform {

inline std::string KeyName(WORD vk) {
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
  switch (vk) {
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_MENU: return "Menu";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_HOME: return "Home";
    case VK_END: return "End";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_INSERT: return "Insert";
    case VK_DELETE: return "Delete";
    case 0: return "none";
    default: return "vk" + std::to_string(vk);
  }
}

}  // namespace platform
