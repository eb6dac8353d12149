// Accelerator keys: a table's key becomes a command for the window, with the
// menu told first as if it were opened, and nothing sent for an item that
// cannot be chosen.
#include <vector>

#include "platform/menu.h"
#include "platform/menu_internal.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace platform {
namespace {

using internal::FindMenu;
using internal::MenuItem;
using internal::MenuObject;

bool Matches(const AcceleratorEntry& entry, const MSG& msg) {
  const bool virtualKey = (entry.flags & FVIRTKEY) != 0;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    if (!virtualKey || entry.key != msg.wParam) return false;
    const bool shift = (msg.lParam & MK_SHIFT) != 0;
    const bool control = (msg.lParam & MK_CONTROL) != 0;
    const bool alt = (msg.lParam & MK_ALT) != 0;
    return shift == ((entry.flags & FSHIFT) != 0) && control == ((entry.flags & FCONTROL) != 0) &&
           alt == ((entry.flags & FALT) != 0);
  }
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    if (virtualKey || entry.key != msg.wParam) return false;
    return (msg.message == WM_SYSCHAR) == ((entry.flags & FALT) != 0);
  }
  return false;
}

// The popups from the bar down to the one that holds the command: each with
// its position in the menu above it. Empty when the menu lacks the command.
struct Step {
  HMENU popup;
  WORD position;
  bool open;  // the item that opens it may be chosen
};

bool PathTo(HMENU menu, UINT id, std::vector<Step>& path, const MenuItem** found, int depth) {
  const MenuObject* object = FindMenu(menu);
  if (object == nullptr || depth > 16) return false;
  for (std::size_t i = 0; i < object->items.size(); ++i) {
    const MenuItem& item = object->items[i];
    if ((item.flags & MF_POPUP) != 0) {
      path.push_back(Step{item.popup, static_cast<WORD>(i), internal::IsChoosable(item)});
      if (PathTo(item.popup, id, path, found, depth + 1)) return true;
      path.pop_back();
    } else if (!internal::IsSeparator(item) && item.id == id) {
      *found = &item;
      return true;
    }
  }
  return false;
}

}  // namespace

int TranslateAccelerator(HWND window, HACCEL accelerators, const MSG* message) {
  const AcceleratorTable* table = FindAcceleratorTable(accelerators);
  if (table == nullptr || message == nullptr || !IsWindow(window)) return 0;
  const AcceleratorEntry* entry = nullptr;
  for (const AcceleratorEntry& candidate : table->entries) {
    if (Matches(candidate, *message)) {
      entry = &candidate;
      break;
    }
  }
  if (entry == nullptr) return 0;

  const HMENU bar = GetMenu(window);
  std::vector<Step> path;
  const MenuItem* item = nullptr;
  if (IsMenu(bar) && PathTo(bar, entry->command, path, &item, 0)) {
    SendMessage(window, WM_INITMENU, 0, MAKELPARAM(bar.value, 0));
    for (const Step& step : path) {
      if (!IsWindow(window)) return 1;
      SendMessage(window, WM_INITMENUPOPUP, 0, MakeInitMenuPopupParam(step.popup, step.position, false));
    }
    // What the window made of its menu just now decides.
    path.clear();
    item = nullptr;
    if (!IsWindow(window)) return 1;
    if (PathTo(bar, entry->command, path, &item, 0)) {
      bool open = internal::IsChoosable(*item);
      for (const Step& step : path) open = open && step.open;
      if (!open) return 1;
    }
  }
  SendMessage(window, WM_COMMAND, entry->command, MAKELPARAM(0, 1));
  return 1;
}

}  // namespace platform
