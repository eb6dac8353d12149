// The window tree: classes, creating and destroying windows, their order
// among their siblings, the long values, and the questions about the tree.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_state.h"

namespace platform {
namespace window_model {
namespace {

// Folds only the ASCII letters A to Z, so "Edit" matches "EDIT" while a byte of a UTF-8 letter
// must match exactly. A null b equals nothing, not even an empty string.
bool EqualNoCase(const std::string& a, const char* b) {
  if (b == nullptr || a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Takes a window and its children down depth first. It does not look at owned windows, repaint or
// choose a new active window; DestroyWindow does that around the call.
void DestroyTree(HWND handle) {
  System& s = Sys();
  Window* w = Find(handle);
  if (w == nullptr || w->destroying) return;
  // Marked, it cannot be destroyed again from inside the messages below, so
  // w stays good until its slot is freed at the end.
  w->destroying = true;
  // The window hears of its end before its children do, so its procedure can still reach them
  // here.
  SendMessage(handle, WM_DESTROY, 0, 0);
  // The loop runs over a copy because each child's own DestroyTree removes it from w->children.
  for (HWND child : std::vector<HWND>(w->children)) DestroyTree(child);
  RemoveFromList(SiblingsOf(*w), handle);
  // The shared state must let go of the handle before its slot is freed, or later input would be
  // sent to a window that is gone.
  if (s.focus == handle) s.focus = nullptr;
  if (s.capture == handle) s.capture = nullptr;
  if (s.buttonWindow == handle) s.buttonWindow = nullptr;
  if (s.active == handle) s.active = nullptr;
  if (s.lastClick.window == handle) s.lastClick = Click{};
  if (s.caretOwner == handle) {
    s.caretOwner = nullptr;
    s.caretShown = 0;
  }
  std::erase_if(s.queue, [handle](const MSG& msg) { return msg.hwnd == handle; });
  // A child has no menu to free: CreateWindow stored its menu argument as the id instead.
  if (!IsChildWindow(*w)) internal::DestroyWindowMenus(handle, w->menu);  // menus
  s.windows.Destroy(handle);
}

}  // namespace

// The pointer leads into the class vector, so it holds only until a class is registered or
// unregistered.
WindowClass* FindClass(const char* name) {
  for (WindowClass& c : Sys().classes) {
    if (EqualNoCase(c.name, name)) return &c;
  }
  return nullptr;
}

// Climbs parent links until it meets a window without the child style, which may be the given one.
// An unknown handle, at the start or on the way up, gives null.
HWND TopLevelOf(HWND handle) {
  const Window* w = Find(handle);
  while (w != nullptr && IsChildWindow(*w)) {
    handle = w->parent;
    w = Find(handle);
  }
  return w != nullptr ? handle : nullptr;
}

// Returns the live list, not a copy, so callers reorder the tree through it. The front of a list
// is its top window. A child whose parent cannot be found is looked for among the top-level
// windows.
std::vector<HWND>& SiblingsOf(const Window& w) {
  if (IsChildWindow(w)) {
    if (Window* parent = Find(w.parent)) return parent->children;
  }
  return Sys().topLevel;
}

void RemoveFromList(std::vector<HWND>& list, HWND handle) {
  list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

void BringToTop(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr) return;
  std::vector<HWND>& siblings = SiblingsOf(*w);
  // A window already in front is left alone, which also spares it a repaint. Otherwise it is taken
  // out and put in front: A, B, C with C raised becomes C, A, B.
  if (!siblings.empty() && siblings.front() == handle) return;
  RemoveFromList(siblings, handle);
  siblings.insert(siblings.begin(), handle);
  if (IsShown(handle)) ExposeWindow(handle);
}

void SendToBottom(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr) return;
  std::vector<HWND>& siblings = SiblingsOf(*w);
  if (!siblings.empty() && siblings.back() == handle) return;
  RemoveFromList(siblings, handle);
  siblings.push_back(handle);
  if (IsShown(handle)) ExposeWindow(handle);
}

// A window counts as inside itself. The climb ends at the first window that is not a child, so an
// owned window is not inside its owner.
bool IsInside(HWND window, HWND ancestor) {
  for (HWND h = window; h; ) {
    if (h == ancestor) return true;
    const Window* w = Find(h);
    if (w == nullptr || !IsChildWindow(*w)) return false;
    h = w->parent;
  }
  return false;
}

}  // namespace window_model

using namespace window_model;

// ---- Classes ---------------------------------------------------------------

BOOL RegisterClass(const WNDCLASS* windowClass) {
  // Names are compared without regard to case, so a second class differing only in case is refused
  // and the first stays as it was.
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr || FindClass(windowClass->lpszClassName) != nullptr) {
    return 0;
  }
  WindowClass c;
  c.info = *windowClass;
  c.name = windowClass->lpszClassName;
  if (windowClass->lpszMenuName != nullptr) {
    if (IS_INTRESOURCE(windowClass->lpszMenuName)) {
      // A number keeps its classic text form, "#101". Built by appending:
      // this compiler warns wrongly about a literal joined to a string here.
      c.menuName.assign(1, '#').append(std::to_string(reinterpret_cast<uintptr_t>(windowClass->lpszMenuName)));
    } else {
      c.menuName = windowClass->lpszMenuName;
    }
  }
  c.info.lpszClassName = nullptr;  // the copies above own the texts
  c.info.lpszMenuName = nullptr;
  Sys().classes.push_back(std::move(c));
  return 1;
}

// Existing windows carry on, since CreateWindow copied the procedure, style, cursor and background
// into each of them.
BOOL UnregisterClass(const char* className, HINSTANCE) {
  std::vector<WindowClass>& classes = Sys().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (EqualNoCase(it->name, className)) {
      classes.erase(it);
      return 1;
    }
  }
  return 0;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* windowClass) {
  const WindowClass* c = FindClass(className);
  if (c == nullptr || windowClass == nullptr) return 0;
  *windowClass = c->info;
  // These pointers lead into the class table's own strings; a caller that needs the texts beyond
  // the next change to the table must copy them.
  windowClass->lpszClassName = c->name.c_str();
  windowClass->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  return 1;
}

// ---- Creating and destroying -------------------------------------------------

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* createParam) {
  System& s = Sys();
  const WindowClass* c = FindClass(className);
  if (c == nullptr) return nullptr;
  // The child style decides how parent and menu are read: a child needs a live parent and takes
  // menu as its id, while another window may have no parent and takes menu as a real menu.
  const bool child = (style & WS_CHILD) != 0;
  if (child && Find(parent) == nullptr) return nullptr;
  if (!child && parent && Find(parent) == nullptr) return nullptr;

  Window w;
  w.className = c->name;
  w.classStyle = c->info.style;
  w.background = c->info.hbrBackground;
  w.cursor = c->info.hCursor;
  w.procedure = c->info.lpfnWndProc;
  // The window starts hidden, so WM_CREATE and the first size message reach it before it is shown;
  // ShowWindow at the end acts on the requested WS_VISIBLE.
  w.style = style & ~WS_VISIBLE;
  w.text = windowName != nullptr ? windowName : "";
  w.instance = instance;
  if (child) {
    w.parent = parent;
    w.id = static_cast<int>(menu.value);
  } else {
    // An owner is always a top-level window: if a child is passed as parent, the window above it
    // that is no child becomes the owner.
    w.owner = TopLevelOf(parent);
    w.menu = menu;
    // Menus: a window created without a menu of its own gets its class's.
    if (!w.menu && !c->menuName.empty()) {
      w.menu = LoadMenu(c->info.hInstance ? c->info.hInstance : instance, c->menuName.c_str());
    }
  }
  if (style & WS_VSCROLL) w.vertical = ScrollBarState{true, 0, 100, 0};
  if (style & WS_HSCROLL) w.horizontal = ScrollBarState{true, 0, 100, 0};
  if (!child) {
    // A default x also replaces y, and a default width also replaces height, whatever was passed
    // for them.
    if (x == CW_USEDEFAULT) {
      x = y = s.nextDefaultPosition;
      // Steps by two cell heights and wraps after four places: from 0, with a cell height of 16,
      // windows start at 0, 32, 64, 96 and then 0 again.
      s.nextDefaultPosition = (s.nextDefaultPosition + 2 * kCellHeight) % (4 * 2 * kCellHeight);
    }
    if (width == CW_USEDEFAULT) {
      width = ScreenWidth() * 3 / 4;
      height = ScreenHeight() * 3 / 4;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  // A negative size counts as zero, so the rectangle never has its right edge left of its left
  // one.
  w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  if (!child) {
    w.rect = FittedOnScreen(w.rect);
    // Fitting may have moved or shrunk the window, so the values are read back for WM_CREATE to
    // report the real place.
    x = w.rect.left;
    y = w.rect.top;
    width = w.rect.right - w.rect.left;
    height = w.rect.bottom - w.rect.top;
  }
  w.restoreRect = w.rect;

  HWND handle = s.windows.Create(std::move(w));
  if (!handle) return nullptr;
  Window* created = Find(handle);
  // The window joins its siblings, on top, before WM_CREATE, so its procedure already finds it in
  // the tree.
  SiblingsOf(*created).insert(SiblingsOf(*created).begin(), handle);

  CREATESTRUCT create;
  create.lpCreateParams = createParam;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = style;
  create.lpszName = windowName;
  create.lpszClass = className;
  // A procedure vetoes the creation by answering -1. If it has already destroyed the window
  // itself, DestroyWindow finds nothing and does no harm.
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!IsWindow(handle)) return nullptr;
  SendSize(handle);
  if (style & WS_VISIBLE) ShowWindow(handle, child ? SW_SHOWNA : SW_SHOW);
  // A window that destroyed itself while it was being made was not made.
  return IsWindow(handle) ? handle : HWND{};
}

BOOL DestroyWindow(HWND handle) {
  System& s = Sys();
  Window* w = Find(handle);
  if (w == nullptr || w->destroying) return 0;
  // Owned windows go first, as they cannot outlive their owner.
  if (!IsChildWindow(*w)) {
    // A copy again, since each nested call changes the top-level list. A window in the copy may be
    // gone by its turn, hence the null check.
    for (HWND other : std::vector<HWND>(s.topLevel)) {
      const Window* o = Find(other);
      if (o != nullptr && o->owner == handle) DestroyWindow(other);
    }
  }
  // An owned window's procedure may have destroyed its owner as it went.
  w = Find(handle);
  if (w == nullptr) return 0;
  // Visibility and place are read before the style bit is cleared, and the area is exposed after
  // it, when the window no longer counts as visible.
  const bool wasShown = IsShown(handle);
  const RECT area = ScreenRect(*w);
  w->style &= ~WS_VISIBLE;
  if (wasShown) Expose(area);
  if (s.focus && IsInside(s.focus, handle)) {
    HWND lost = s.focus;
    // Cleared before the message, so the procedure that loses the focus no longer sees itself as
    // holding it. The message may run any code, so w is not used after it.
    s.focus = nullptr;
    SendMessage(lost, WM_KILLFOCUS, 0, 0);
  }
  if (s.capture && IsInside(s.capture, handle)) s.capture = nullptr;
  const bool wasActive = s.active == handle;
  // The successor is picked while the window is still in the tree, and checked again afterwards
  // because the destroy messages may have removed it too.
  const HWND next = wasActive ? NextActivationCandidate(handle) : HWND{};
  DestroyTree(handle);
  if (wasActive) {
    s.active = nullptr;
    if (IsWindow(next)) SetActiveWindow(next);
  }
  return 1;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr; }

intptr_t GetWindowLong(HWND window, int index) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<intptr_t>(w->procedure);
    case GWL_ID: return w->id;
    case GWL_STYLE: return static_cast<intptr_t>(w->style);
    case GWL_USERDATA: return w->userData;
    default: return 0;
  }
}

// Returns the previous value; 0 can also mean an unknown window or index. A zero procedure is not
// stored, so a window always keeps one to call.
intptr_t SetWindowLong(HWND window, int index, intptr_t value) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_WNDPROC: {
      const intptr_t previous = reinterpret_cast<intptr_t>(w->procedure);
      if (value != 0) w->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    }
    case GWL_ID: return std::exchange(w->id, static_cast<int>(value));
    case GWL_STYLE: {
      const DWORD previous = w->style;
      w->style = static_cast<DWORD>(value);
      w->frameDirty = true;
      return static_cast<intptr_t>(previous);
    }
    case GWL_USERDATA: return std::exchange(w->userData, value);
    default: return 0;
  }
}

HWND GetParent(HWND window) {
  const Window* w = Find(window);
  if (w == nullptr) return nullptr;
  return IsChildWindow(*w) ? w->parent : w->owner;
}

HWND GetDlgItem(HWND parent, int id) {
  const Window* w = Find(parent);
  if (w == nullptr) return nullptr;
  // Looks at direct children only, from the top down, so with duplicate ids the topmost wins. Find
  // needs no check here because DestroyTree unlists a handle before freeing it.
  for (HWND child : w->children) {
    if (Find(child)->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const Window* w = Find(window);
  return w != nullptr ? w->id : 0;
}

HWND GetWindow(HWND window, UINT relation) {
  const Window* w = Find(window);
  if (w == nullptr) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? HWND{} : w->children.front();
  const std::vector<HWND>& siblings = SiblingsOf(*w);
  if (relation == GW_HWNDFIRST) return siblings.empty() ? HWND{} : siblings.front();
  if (relation == GW_HWNDNEXT) {
    auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it != siblings.end() && ++it != siblings.end()) return *it;
  }
  return nullptr;
}

HWND GetTopWindow(HWND parent) {
  if (!parent) return Sys().topLevel.empty() ? HWND{} : Sys().topLevel.front();
  return GetWindow(parent, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND window) {
  return window != parent && IsInside(window, parent) ? 1 : 0;
}

std::string GetClassNameOf(HWND window) {
  const Window* w = Find(window);
  return w != nullptr ? w->className : std::string();
}

BOOL EnableWindow(HWND window, BOOL enable) {
  System& s = Sys();
  Window* w = Find(window);
  if (w == nullptr) return 0;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
  }
  // True only on a real change: a disabled window being enabled compares 1 with 0, an enabled one
  // being enabled 0 with 0. Without a change no message is sent.
  if (wasDisabled != !enable) {
    w->frameDirty = true;
    // A disabled window must not keep the keyboard, nor may a child inside it, so the focus goes
    // before WM_ENABLE is sent.
    if (!enable && s.focus && IsInside(s.focus, window)) SetFocus(nullptr);
    SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
  }
  return wasDisabled;
}

// Tests the window's own flag alone; a child of a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? 1 : 0;
}

}  // namespace platform
