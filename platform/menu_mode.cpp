// Menu mode: a nested message loop in which the keys and the mouse move
// through a window's menu bar, its popups and its system menu, or through a
// floating popup, until an item is chosen or the menu is left. Also what
// DefWindowProc does for menus and top-level windows: entering menu mode
// from F10, Alt, Alt+letter, Alt+Space and clicks on the bar or the
// system-menu box (or an icon), carrying out WM_SYSCOMMAND, Alt+F6 and
// Alt+Shift+F6, and Enter on an icon.
#include <functional>
#include <optional>
#include <vector>

#include "platform/menu.h"
#include "platform/menu_internal.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

using namespace internal;

HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0) window = GetParent(window);
  return window;
}

bool IsLetterOrDigitKey(WPARAM key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

// The bar title of a (folded) letter, or kNoPosition.
int BarMnemonic(HWND owner, HMENU barMenu, unsigned char letter) {
  const MenuObject* bar = FindMenu(barMenu);
  if (bar == nullptr) return kNoPosition;
  const BarLayout layout = LayOutBar(owner);
  for (std::size_t i = 0; i < bar->items.size() && i < layout.items.size(); ++i) {
    if (!IsRectEmpty(layout.items[i]) && MnemonicOf(bar->items[i]) == letter) return static_cast<int>(i);
  }
  return kNoPosition;
}

struct Level {
  HMENU menu;
  RECT frame;
  int highlight = -1;
};

struct Hit {
  int level = -1;  // the popup under the point, or -1
  int item = -1;   // its item row, or -1
  int barPosition = kNoPosition;
};

class MenuSession {
 public:
  // A window's menu bar and system menu.
  explicit MenuSession(HWND owner) : owner_(owner), floating_(false) {
    const HMENU bar = GetMenu(owner);
    bar_ = IsMenu(bar) ? bar : HMENU{};
  }
  // A floating popup.
  MenuSession(HWND owner, UINT flags, const RECT* noDismiss)
      : owner_(owner), floating_(true), trackFlags_(flags) {
    if (noDismiss != nullptr) noDismiss_ = *noDismiss;
  }

  HWND Owner() const { return owner_; }
  int BarHighlight() const { return floating_ ? kNoPosition : barPosition_; }

  // Enters the bar at a position (kNoPosition: the first), opening its popup
  // when asked; byMouse: a button is held from the press that began it.
  void RunBar(int position, bool open, bool byMouse) {
    if (position == kNoPosition) {
      const std::vector<int> positions = BarPositions();
      if (positions.empty()) return;
      position =
          positions.size() > 1 && positions.front() == kSystemPosition ? positions[1] : positions.front();
    }
    Begin(bar_ ? bar_ : SystemMenuOf(owner_));
    barPosition_ = position;
    buttonHeld_ = byMouse;
    // An icon's menu, opened by a click too, starts on its first item, so
    // that Enter restores the window.
    if (open) OpenBarItem(position, !byMouse || IsIconic(owner_));
    Run();
    Finish();
  }

  void RunFloating(HMENU popup, int x, int y) {
    Begin(popup);
    const HMENU bar = GetMenu(owner_);
    WORD position = kNotInMenuBar;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      if (GetSubMenu(bar, i) == popup) position = static_cast<WORD>(i);
    }
    // Snapped to the look's grid, aligned to x as asked.
    const POINT grid = CurrentLook().Grid();
    x -= ((x % grid.x) + grid.x) % grid.x;
    y -= ((y % grid.y) + grid.y) % grid.y;
    const UINT flags = trackFlags_;
    OpenLevel(popup, position, false, false, [x, y, flags, grid](POINT size) {
      int left = x;
      if ((flags & TPM_CENTERALIGN) != 0) left = x - size.x / 2 / grid.x * grid.x;
      if ((flags & TPM_RIGHTALIGN) != 0) left = x - size.x;
      return RECT{left, y, left + size.x, y + size.y};
    });
    Run();
    Finish();
  }

 private:
  void Begin(HMENU menu) {
    previousCapture_ = SetCapture(owner_);
    caretHidden_ = HideCaret(nullptr) != 0;
    SendMessage(owner_, WM_INITMENU, 0, MAKELPARAM(menu.value, 0));
    if (!IsWindow(owner_)) ended_ = true;
  }

  void Finish() {
    CloseAll();
    if (!floating_ && IsWindow(owner_)) {
      const BarLayout layout = LayOutBar(owner_);
      ExposeScreenArea(layout.bar);
      ExposeScreenArea(layout.systemBox);
    }
    if (GetCapture() == owner_) {
      if (IsWindow(previousCapture_)) {
        SetCapture(previousCapture_);
      } else {
        ReleaseCapture();
      }
    }
    if (caretHidden_) ShowCaret(nullptr);
    if (choice_ && IsWindow(owner_)) {
      PostMessage(owner_, choiceIsSystem_ ? WM_SYSCOMMAND : WM_COMMAND, static_cast<WPARAM>(*choice_), 0);
    }
  }

  // The loop: everything pending is handled first, so that the popups are
  // drawn over whatever painted, and then the next input is awaited.
  void Run() {
    while (!ended_) {
      MSG msg;
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        Draw();
        GetMessage(&msg, nullptr, 0, 0);
      }
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop around this one
        ended_ = true;
        break;
      }
      Handle(msg);
      if (!IsWindow(owner_)) ended_ = true;
    }
  }

  void Handle(const MSG& msg) {
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        OnKey(msg.wParam, msg.lParam, msg.character);
        return;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_CHAR:
      case WM_SYSCHAR:
        return;  // the keys were handled as they went down
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP: {
        POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(msg.hwnd, &at);
        OnMouse(msg.message, at);
        return;
      }
      case WM_NCLBUTTONDOWN:
        OnMouse(WM_LBUTTONDOWN, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
        return;
      default:
        DispatchMessage(&msg);
        return;
    }
  }

  void Draw() {
    Surface* surface = ScreenSurface();
    if (surface == nullptr) return;
    FrameInfo frame;
    if (!floating_ && GetFrameInfo(owner_, &frame)) {
      PaintBar(*surface, owner_, frame, VisibleWindowArea(owner_), barPosition_);
    }
    const Region screen(RECT{0, 0, surface->Width(), surface->Height()});
    for (const Level& level : levels_) {
      if (const MenuObject* menu = FindMenu(level.menu)) {
        PaintPopup(*surface, *menu, level.frame, level.highlight, screen);
      }
    }
  }

  // ---- The bar ------------------------------------------------------------

  // The places the highlight moves through on the bar, left to right.
  std::vector<int> BarPositions() const {
    std::vector<int> positions;
    const BarLayout layout = LayOutBar(owner_);
    if (!IsRectEmpty(layout.systemBox)) positions.push_back(kSystemPosition);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      if (!IsRectEmpty(layout.items[i])) positions.push_back(static_cast<int>(i));
    }
    return positions;
  }

  const MenuItem* BarItem(int position) const {
    const MenuObject* bar = FindMenu(bar_);
    if (bar == nullptr || position < 0 || static_cast<std::size_t>(position) >= bar->items.size())
      return nullptr;
    return &bar->items[static_cast<std::size_t>(position)];
  }

  // Opens the popup of a bar position; a grayed title opens nothing.
  void OpenBarItem(int position, bool highlightFirst) {
    CloseAll();
    barPosition_ = position;
    openWhileMoving_ = true;
    const BarLayout layout = LayOutBar(owner_);
    if (position == kSystemPosition) {
      const HMENU system = SystemMenuOf(owner_);
      if (!system) return;
      UpdateSystemMenu(owner_, system);
      const RECT box = layout.systemBox;
      const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
      OpenLevel(system, 0, true, highlightFirst, [box, screenHeight](POINT size) {
        // Above an icon at the bottom of the screen.
        if (box.bottom + size.y > screenHeight)
          return RECT{box.left, box.top - size.y, box.left + size.x, box.top};
        return RECT{box.left, box.bottom, box.left + size.x, box.bottom + size.y};
      });
      return;
    }
    const MenuItem* item = BarItem(position);
    if (item == nullptr || (item->flags & MF_POPUP) == 0 || !IsChoosable(*item)) return;
    if (static_cast<std::size_t>(position) >= layout.items.size()) return;
    const RECT title = layout.items[static_cast<std::size_t>(position)];
    OpenLevel(item->popup, static_cast<WORD>(position), false, highlightFirst, [title](POINT size) {
      return RECT{title.left, title.bottom, title.left + size.x, title.bottom + size.y};
    });
  }

  // Enter, a mnemonic or a click on a bar position: a popup opens, a
  // command item of the bar itself is chosen.
  void ChooseBarItem(int position, bool highlightFirst) {
    const MenuItem* item = position == kSystemPosition ? nullptr : BarItem(position);
    if (item != nullptr && (item->flags & MF_POPUP) == 0) {
      CloseAll();
      barPosition_ = position;
      if (IsChoosable(*item)) Choose(item->id, false);
      return;
    }
    OpenBarItem(position, highlightFirst);
  }

  void MoveOnBar(int step) {
    const std::vector<int> positions = BarPositions();
    if (positions.empty()) return;
    std::size_t index = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      if (positions[i] == barPosition_) index = i;
    }
    const int count = static_cast<int>(positions.size());
    const int next = positions[static_cast<std::size_t>((static_cast<int>(index) + step + count) % count)];
    const bool reopen = !levels_.empty() || openWhileMoving_;
    CloseAll();
    barPosition_ = next;
    if (reopen) OpenBarItem(next, true);
  }

  // ---- Popups -------------------------------------------------------------

  void OpenLevel(HMENU menu, WORD position, bool system, bool highlightFirst,
                 const std::function<RECT(POINT)>& place) {
    SendMessage(owner_, WM_INITMENUPOPUP, 0, MakeInitMenuPopupParam(menu, position, system));
    if (!IsWindow(owner_)) {
      ended_ = true;
      return;
    }
    const MenuObject* object = FindMenu(menu);
    if (object == nullptr) return;
    Level level{menu, KeepOnScreen(place(PopupSize(*object))), -1};
    if (highlightFirst) level.highlight = NextSelectable(*object, -1, 1);
    levels_.push_back(level);
  }

  void OpenSubmenu(std::size_t index, bool highlightFirst) {
    const Level parent = levels_[index];
    const MenuObject* menu = FindMenu(parent.menu);
    if (menu == nullptr || parent.highlight < 0) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(parent.highlight)];
    if ((item.flags & MF_POPUP) == 0 || !IsChoosable(item)) return;
    CloseAbove(index);
    const RECT row = PopupItemRect(*menu, parent.frame, parent.highlight);
    // The submenu overlaps its parent's frame by the frame's width, and its
    // first row lines up with the row that opened it.
    const RECT first = PopupItemRect(*menu, parent.frame, 0);
    const POINT inset{first.left - parent.frame.left, first.top - parent.frame.top};
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    OpenLevel(item.popup, static_cast<WORD>(parent.highlight), SystemChain(), highlightFirst,
              [parent, row, inset, screenWidth](POINT size) {
                int left = parent.frame.right - inset.x;
                if (left + size.x > screenWidth) left = parent.frame.left - size.x + inset.x;
                return RECT{left, row.top - inset.y, left + size.x, row.top - inset.y + size.y};
              });
  }

  static int NextSelectable(const MenuObject& menu, int from, int step) {
    const int count = static_cast<int>(menu.items.size());
    if (count == 0) return -1;
    int at = from;
    for (int tries = 0; tries < count; ++tries) {
      at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
      if (IsSelectable(menu.items[static_cast<std::size_t>(at)])) return at;
    }
    return -1;
  }

  void CloseTop() {
    ExposeScreenArea(levels_.back().frame);
    levels_.pop_back();
  }
  void CloseAbove(std::size_t index) {
    while (levels_.size() > index + 1) CloseTop();
  }
  void CloseAll() {
    while (!levels_.empty()) CloseTop();
  }

  bool SystemChain() const { return !floating_ && barPosition_ == kSystemPosition; }

  void Choose(UINT id, bool system) {
    choice_ = id;
    choiceIsSystem_ = system;
    ended_ = true;
  }

  // Chooses an item of a popup: one with a popup of its own opens it; a
  // grayed or disabled one does nothing.
  void ChooseItem(std::size_t levelIndex, int index, bool highlightFirst) {
    Level& level = levels_[levelIndex];
    const MenuObject* menu = FindMenu(level.menu);
    if (menu == nullptr || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    if (!IsSelectable(item)) return;
    level.highlight = index;
    if ((item.flags & MF_POPUP) != 0) {
      OpenSubmenu(levelIndex, highlightFirst);
      return;
    }
    if (IsChoosable(item)) Choose(item.id, SystemChain());
  }

  // ---- Keys ---------------------------------------------------------------

  void OnKey(WPARAM key, LPARAM modifiers, unsigned char character) {
    const bool alt = (modifiers & MK_ALT) != 0;
    switch (key) {
      case VK_MENU:
      case VK_F10:
        ended_ = true;
        return;
      case VK_ESCAPE:
        BackOut();
        return;
      case VK_LEFT:
        if (levels_.size() > 1) {
          CloseTop();
        } else if (!floating_) {
          MoveOnBar(-1);
        }
        return;
      case VK_RIGHT:
        if (!levels_.empty() && HighlightOpensPopup()) {
          OpenSubmenu(levels_.size() - 1, true);
        } else if (!floating_) {
          MoveOnBar(1);
        }
        return;
      case VK_UP:
      case VK_DOWN:
      case VK_HOME:
      case VK_END:
        MoveVertically(key);
        return;
      case VK_RETURN:
        if (levels_.empty()) {
          if (!floating_ && barPosition_ != kNoPosition) ChooseBarItem(barPosition_, true);
        } else {
          ChooseItem(levels_.size() - 1, levels_.back().highlight, true);
        }
        return;
      case VK_SPACE:
        if (alt && !floating_ && !IsRectEmpty(LayOutBar(owner_).systemBox))
          OpenBarItem(kSystemPosition, true);
        return;
      default:
        break;
    }
    if ((modifiers & MK_CONTROL) != 0) return;
    const unsigned char letter = character > ' '           ? character
                                 : IsLetterOrDigitKey(key) ? static_cast<unsigned char>(key)
                                                           : 0;
    if (letter != 0) OnMnemonic(AnsiLowerChar(letter), alt);
  }

  void BackOut() {
    if (levels_.size() > 1) {
      CloseTop();
    } else if (!levels_.empty()) {
      CloseTop();
      openWhileMoving_ = false;
      if (floating_) ended_ = true;
    } else {
      ended_ = true;
    }
  }

  bool HighlightOpensPopup() const {
    const Level& top = levels_.back();
    const MenuObject* menu = FindMenu(top.menu);
    if (menu == nullptr || top.highlight < 0) return false;
    const MenuItem& item = menu->items[static_cast<std::size_t>(top.highlight)];
    return (item.flags & MF_POPUP) != 0 && IsChoosable(item);
  }

  void MoveVertically(WPARAM key) {
    if (levels_.empty()) {
      if (!floating_ && barPosition_ != kNoPosition && (key == VK_DOWN || key == VK_UP)) {
        ChooseBarItem(barPosition_, true);
      }
      return;
    }
    Level& top = levels_.back();
    const MenuObject* menu = FindMenu(top.menu);
    if (menu == nullptr) return;
    switch (key) {
      case VK_UP:
        top.highlight = NextSelectable(*menu, top.highlight, -1);
        break;
      case VK_DOWN:
        top.highlight = NextSelectable(*menu, top.highlight, 1);
        break;
      case VK_HOME:
        top.highlight = NextSelectable(*menu, -1, 1);
        break;
      default:
        top.highlight = NextSelectable(*menu, -1, -1);
        break;
    }
  }

  // A letter: in an open popup its item (Alt+letter may also name a bar
  // title); on the bar, the title. Several items of one letter take the
  // highlight in turn without being chosen.
  void OnMnemonic(unsigned char letter, bool alt) {
    if (!levels_.empty()) {
      Level& top = levels_.back();
      const MenuObject* menu = FindMenu(top.menu);
      std::vector<int> matches;
      for (std::size_t i = 0; menu != nullptr && i < menu->items.size(); ++i) {
        if (IsSelectable(menu->items[i]) && MnemonicOf(menu->items[i]) == letter) {
          matches.push_back(static_cast<int>(i));
        }
      }
      if (matches.size() == 1) {
        ChooseItem(levels_.size() - 1, matches.front(), true);
        return;
      }
      if (!matches.empty()) {
        int next = matches.front();
        for (int match : matches) {
          if (match > top.highlight) {
            next = match;
            break;
          }
        }
        top.highlight = next;
        return;
      }
      if (!alt || floating_) {
        MessageBeep(0);
        return;
      }
    }
    if (floating_) return;
    const int position = BarMnemonic(owner_, bar_, letter);
    if (position == kNoPosition) {
      MessageBeep(0);
      return;
    }
    ChooseBarItem(position, true);
  }

  // ---- The mouse ----------------------------------------------------------

  Hit HitAt(POINT point) const {
    Hit hit;
    for (std::size_t i = levels_.size(); i-- > 0;) {
      if (!PtInRect(levels_[i].frame, point)) continue;
      hit.level = static_cast<int>(i);
      if (const MenuObject* menu = FindMenu(levels_[i].menu))
        hit.item = PopupItemAt(*menu, levels_[i].frame, point);
      return hit;
    }
    if (floating_) return hit;
    const BarLayout layout = LayOutBar(owner_);
    if (PtInRect(layout.systemBox, point)) hit.barPosition = kSystemPosition;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      if (PtInRect(layout.items[i], point)) hit.barPosition = static_cast<int>(i);
    }
    return hit;
  }

  const MenuItem* ItemAt(const Hit& hit) const {
    if (hit.level < 0 || hit.item < 0) return nullptr;
    const MenuObject* menu = FindMenu(levels_[static_cast<std::size_t>(hit.level)].menu);
    if (menu == nullptr || static_cast<std::size_t>(hit.item) >= menu->items.size()) return nullptr;
    return &menu->items[static_cast<std::size_t>(hit.item)];
  }

  void OnMouse(UINT message, POINT point) {
    const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
    const Hit hit = HitAt(point);
    if (right && !(floating_ && (trackFlags_ & TPM_RIGHTBUTTON) != 0)) {
      // The right button only closes the menu when pressed outside it.
      if (message == WM_RBUTTONDOWN && hit.level < 0 && hit.barPosition == kNoPosition) ended_ = true;
      return;
    }
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
        buttonHeld_ = true;
        Press(hit, point);
        return;
      case WM_MOUSEMOVE:
        if (buttonHeld_) Track(hit);
        return;
      default:
        if (!buttonHeld_) return;  // the release of a press from before the menu opened
        buttonHeld_ = false;
        Release(hit);
        return;
    }
  }

  void Press(const Hit& hit, POINT point) {
    if (hit.level >= 0) {
      Track(hit);
      return;
    }
    if (hit.barPosition != kNoPosition) {
      // A press on the open title closes the menu; on another, opens that.
      // The second press of a double click on an icon restores its window.
      if (hit.barPosition == barPosition_ && !levels_.empty()) {
        if (hit.barPosition == kSystemPosition && IsIconic(owner_) && PressWasDoubleClick()) {
          Choose(SC_RESTORE, true);
        } else {
          ended_ = true;
        }
        return;
      }
      CloseAll();
      barPosition_ = hit.barPosition;
      OpenBarItem(hit.barPosition, false);
      return;
    }
    if (PtInRect(noDismiss_, point)) return;
    ended_ = true;
  }

  // With the button held the highlight follows the pointer, across the bar
  // titles too.
  void Track(const Hit& hit) {
    if (hit.level >= 0) {
      const std::size_t index = static_cast<std::size_t>(hit.level);
      const MenuItem* item = ItemAt(hit);
      const int highlight = item != nullptr && IsSelectable(*item) ? hit.item : -1;
      // Still on the item whose popup is open: it stays open.
      if (highlight >= 0 && highlight == levels_[index].highlight && levels_.size() > index + 1) return;
      CloseAbove(index);
      levels_[index].highlight = highlight;
      if (item != nullptr && (item->flags & MF_POPUP) != 0) OpenSubmenu(index, false);
      return;
    }
    if (hit.barPosition != kNoPosition && hit.barPosition != barPosition_) {
      CloseAll();
      barPosition_ = hit.barPosition;
      OpenBarItem(hit.barPosition, false);
    }
  }

  void Release(const Hit& hit) {
    if (const MenuItem* item = ItemAt(hit)) {
      if ((item->flags & MF_POPUP) == 0 && IsChoosable(*item)) {
        ChooseItem(static_cast<std::size_t>(hit.level), hit.item, false);
      }
      return;
    }
    if (hit.barPosition != kNoPosition && hit.barPosition == barPosition_ && levels_.empty()) {
      const MenuItem* item = BarItem(hit.barPosition);
      if (item != nullptr && (item->flags & MF_POPUP) == 0 && IsChoosable(*item)) Choose(item->id, false);
    }
  }

  HWND owner_;
  HMENU bar_;
  bool floating_;
  UINT trackFlags_ = 0;
  RECT noDismiss_{};
  int barPosition_ = kNoPosition;
  bool openWhileMoving_ = false;
  std::vector<Level> levels_;
  bool buttonHeld_ = false;
  bool ended_ = false;
  std::optional<UINT> choice_;
  bool choiceIsSystem_ = false;
  HWND previousCapture_;
  bool caretHidden_ = false;
};

// The menu being tracked; one at a time.
MenuSession* current = nullptr;

class Tracking {
 public:
  explicit Tracking(MenuSession& session) { current = &session; }
  ~Tracking() { current = nullptr; }
  Tracking(const Tracking&) = delete;
  Tracking& operator=(const Tracking&) = delete;
};

void EnterMenuBar(HWND window, int position, bool open, bool byMouse) {
  if (current != nullptr || !IsWindowEnabled(window)) return;
  MenuSession session(window);
  Tracking tracking(session);
  session.RunBar(position, open, byMouse);
}

bool SysCommand(HWND window, WPARAM command) {
  switch (command) {
    case SC_RESTORE:
      ShowWindow(window, SW_RESTORE);
      // An icon that was active had no focus; the window takes it back.
      if (GetActiveWindow() == window && !GetFocus()) SetFocus(window);
      return true;
    case SC_MAXIMIZE:
      ShowWindow(window, SW_SHOWMAXIMIZED);
      return true;
    case SC_MINIMIZE:
      ShowWindow(window, SW_MINIMIZE);
      // The keys go on to another window; an icon left active takes them
      // itself, with no focus in it.
      if (GetActiveWindow() == window && !SwitchToNextWindow(window, false)) SetFocus(nullptr);
      return true;
    case SC_CLOSE:
      SendMessage(window, WM_CLOSE, 0, 0);
      return true;
    case SC_NEXTWINDOW:
      SwitchToNextWindow(window, true);
      return true;
    case SC_PREVWINDOW:
      SwitchToPreviousWindow(window);
      return true;
    case SC_MOVE:
    case SC_SIZE:
      MoveOrSizeByKeys(window, command == SC_SIZE);
      return true;
    default:
      return false;
  }
}

bool SysKey(HWND window, WPARAM key, LPARAM modifiers) {
  const bool alt = (modifiers & MK_ALT) != 0;
  const bool shift = (modifiers & MK_SHIFT) != 0;
  const bool control = (modifiers & MK_CONTROL) != 0;
  const HWND top = TopLevelOf(window);
  if (key == VK_MENU || (key == VK_F10 && !alt && !shift && !control)) {
    EnterMenuBar(top, kNoPosition, false, false);
    return true;
  }
  if (!alt || control) return false;
  if (key == VK_F6) {
    SendMessage(top, WM_SYSCOMMAND, shift ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
    return true;
  }
  if (key == VK_SPACE) {
    if (SystemMenuOf(top)) EnterMenuBar(top, kSystemPosition, true, false);
    return true;
  }
  return false;
}

// Alt+letter: the bar title of that mnemonic, with a beep when none has it.
bool SysLetter(HWND window, unsigned char letter) {
  const HWND top = TopLevelOf(window);
  const HMENU bar = GetMenu(top);
  if (!IsMenu(bar) || current != nullptr) return false;
  const int position = BarMnemonic(top, bar, AnsiLowerChar(letter));
  if (position == kNoPosition) {
    MessageBeep(0);
  } else {
    EnterMenuBar(top, position, true, false);
  }
  return true;
}

bool NonClientPress(HWND window, WPARAM part, POINT at) {
  if (part != HTMENU && part != HTCAPTION) return false;
  if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0) return false;
  const BarLayout layout = LayOutBar(window);
  if (part == HTCAPTION) {
    // The caption's boxes do what the system menu's items of the same name do.
    FrameInfo frame;
    if (GetFrameInfo(window, &frame)) {
      for (WPARAM command : {SC_MINIMIZE, SC_MAXIMIZE}) {
        if (!PtInRect(CurrentLook().CaptionBoxRect(frame, command), at)) continue;
        const WPARAM chosen = command == SC_MAXIMIZE && frame.maximized ? SC_RESTORE : command;
        PostMessage(window, WM_SYSCOMMAND, chosen, 0);
        return true;
      }
    }
    if (!PtInRect(layout.systemBox, at)) return false;
    EnterMenuBar(window, kSystemPosition, true, true);
    return true;
  }
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    if (PtInRect(layout.items[i], at)) EnterMenuBar(window, static_cast<int>(i), true, true);
  }
  return true;
}

}  // namespace

namespace internal {

void PaintMenuParts(Surface& surface, HWND window, const FrameInfo& frame, const Region& clip) {
  const int highlight =
      current != nullptr && current->Owner() == window ? current->BarHighlight() : kNoPosition;
  PaintBar(surface, window, frame, clip, highlight);
}

bool MenuDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_SYSKEYDOWN:
      if (IsLetterOrDigitKey(wParam) && (lParam & MK_ALT) != 0 && (lParam & MK_CONTROL) == 0) {
        return SysLetter(window, static_cast<unsigned char>(wParam));
      }
      return SysKey(window, wParam, lParam);
    case WM_SYSCHAR:
      // Letters and digits were handled as their keys went down; this is for
      // the characters without a key code of their own, such as "ä".
      if (wParam > ' ' && !IsLetterOrDigitKey(wParam) && !(wParam >= 'a' && wParam <= 'z')) {
        return SysLetter(window, static_cast<unsigned char>(wParam));
      }
      return false;
    case WM_NCLBUTTONDOWN:
      return NonClientPress(window, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SYSCOMMAND:
      return SysCommand(window, wParam);
    case WM_ACTIVATE:
      // An icon takes the keys itself: no window of it gets the focus.
      if (wParam != WA_INACTIVE && IsIconic(window)) {
        SetFocus(nullptr);
        return true;
      }
      return false;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && IsIconic(window)) {
        SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace internal

BOOL TrackPopupMenu(HMENU popup, UINT flags, int x, int y, int, HWND owner, const RECT* noDismiss) {
  if (current != nullptr || !IsMenu(popup) || !IsWindow(owner)) return 0;
  MenuSession session(owner, flags, noDismiss);
  Tracking tracking(session);
  session.RunFloating(popup, x, y);
  return 1;
}

}  // namespace platform
