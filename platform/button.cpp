// The "BUTTON" class: push buttons and the default push button, check boxes
// and radio buttons (those the program checks itself and the automatic
// ones), and group boxes; and the dialog helpers on check marks.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/control_paint.h"
#include "platform/controls.h"
#include "platform/controls_internal.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// The answer to BM_GETSTATE packs three facts: the low two bits hold the check mark, the next bit
// the pushed look and the one above it the focus. A checked button that is pressed and has the
// focus gives 1 + 4 + 8 = 13.
constexpr LRESULT kStateChecked = 0x0003;
constexpr LRESULT kStatePressed = 0x0004;
constexpr LRESULT kStateFocused = 0x0008;

// What a button keeps between messages. Its kind, text, enabling and focus are not copied here but
// asked of the window each time, so they cannot go stale.
struct ButtonState {
  int check = 0;
  // Can be true without tracking: BM_SETSTATE sets it alone, and then neither mouse moves nor
  // StopTracking change it.
  bool pressed = false;   // drawn pushed in
  bool tracking = false;  // the left button went down on it and is still held
};

// Keyed by the window handle; an entry lives from WM_CREATE to WM_DESTROY.
std::map<uint32_t, ButtonState>& States() {
  static std::map<uint32_t, ButtonState> states;
  return states;
}

// A lookup inserts a fresh entry for an unknown handle, so it must not be made for a button
// already destroyed. The reference stays good while other buttons come and go, but not past this
// button's own WM_DESTROY.
ButtonState& StateOf(HWND button) { return States()[button.value]; }

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }
DWORD KindOf(HWND button) { return StyleOf(button) & BS_TYPEMASK; }

bool IsCheckBox(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX; }
bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

ButtonFace::Kind FaceKind(DWORD kind) {
  switch (kind) {
    case BS_DEFPUSHBUTTON: return ButtonFace::Kind::kDefaultPush;
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: return ButtonFace::Kind::kCheckBox;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return ButtonFace::Kind::kRadio;
    case BS_GROUPBOX: return ButtonFace::Kind::kGroupBox;
    default: return ButtonFace::Kind::kPush;
  }
}

void Redraw(HWND button) { InvalidateRect(button, nullptr, 0); }

std::string TextOf(HWND window) {
  // One character more than the text, for the terminating zero; the copied length then cuts it
  // off. "OK" takes a buffer of 3 and ends as 2.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Any nonzero value counts as 1, so 5 checks the button. Kinds without a mark ignore the call, an
// unchanged mark is not redrawn, and the parent is not told: only Click notifies.
void SetCheck(HWND button, WPARAM check) {
  const DWORD kind = KindOf(button);
  if (!IsCheckBox(kind) && !IsRadio(kind)) return;
  ButtonState& state = StateOf(button);
  const int value = check != 0 ? 1 : 0;
  if (state.check == value) return;
  state.check = value;
  Redraw(button);
}

// An automatic radio button clears the other automatic ones of its group:
// the siblings from the nearest one with the group style before it up to
// the next one with that style.
void ClearGroupMates(HWND button) {
  std::vector<HWND> siblings;
  for (HWND child = GetWindow(GetParent(button), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    siblings.push_back(child);
  }
  std::reverse(siblings.begin(), siblings.end());  // the child list runs newest first
  const auto at = std::find(siblings.begin(), siblings.end(), button);
  if (at == siblings.end()) return;
  // With siblings A (group style), B, C, D (group style) and C clicked, first walks back to A and
  // end stops at D, so A and B are cleared. A button that has the style itself starts the group,
  // and without any such style the range is the whole list.
  auto first = at;
  while (first != siblings.begin() && (StyleOf(*first) & WS_GROUP) == 0) --first;
  auto end = at + 1;
  while (end != siblings.end() && (StyleOf(*end) & WS_GROUP) == 0) ++end;
  for (auto it = first; it != end; ++it) {
    if (*it != button && GetClassNameOf(*it) == "BUTTON" && KindOf(*it) == BS_AUTORADIOBUTTON) {
      SetCheck(*it, 0);
    }
  }
}

// What a click does: the automatic kinds change their own mark, and every
// kind but the group box tells its parent. A disabled button does nothing.
void Click(HWND button) {
  const DWORD kind = KindOf(button);
  if (!IsWindowEnabled(button) || kind == BS_GROUPBOX) return;
  if (kind == BS_AUTOCHECKBOX) SetCheck(button, StateOf(button).check == 0 ? 1 : 0);
  if (kind == BS_AUTORADIOBUTTON) {
    // Setting rather than toggling means that a second click leaves the radio button checked.
    SetCheck(button, 1);
    ClearGroupMates(button);
  }
  // Sent last, when the marks are final, so a parent that reads them in its handler sees the new
  // state. The handler may also destroy the button, so nothing here touches it afterwards.
  SendNotification(button, BN_CLICKED);
}

void StopTracking(HWND button) {
  ButtonState& state = StateOf(button);
  if (!state.tracking) return;
  // Both flags fall before the capture is released, so a message arriving during the release finds
  // no press in progress.
  state.tracking = false;
  state.pressed = false;
  if (GetCapture() == button) ReleaseCapture();
  Redraw(button);
}

void Paint(HWND button) {
  internal::ControlPaint paint(button, CTLCOLOR_BTN);
  if (!paint.Ready()) return;
  const ButtonState& state = StateOf(button);
  ButtonFace face;
  face.kind = FaceKind(KindOf(button));
  face.text = TextOf(button);
  face.checked = state.check != 0;
  face.focused = GetFocus() == button;
  face.enabled = IsWindowEnabled(button) != 0;
  face.pressed = state.pressed;
  internal::CurrentLook().PaintButton(paint.Target(), paint.Rect(), face, paint.Colors(), paint.Clip());
}

bool Inside(HWND window, LPARAM point) {
  RECT client;
  GetClientRect(window, &client);
  return PtInRect(client, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
}

LRESULT DialogCode(DWORD kind) {
  switch (kind) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    // A group box's mnemonic passes the focus on, as a label's does.
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      States()[button.value] = ButtonState{};
      return 0;
    case WM_DESTROY:
      // The capture goes while the entry still exists, since a later lookup would insert the entry
      // anew.
      if (GetCapture() == button) ReleaseCapture();
      States().erase(button.value);
      return 0;
    case WM_PAINT:
      Paint(button);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole button
    case WM_SETTEXT: {
      // The default handler stores the text first, because Paint reads it back from the window.
      const LRESULT result = DefWindowProc(button, message, wParam, lParam);
      Redraw(button);
      return result;
    }
    case WM_ENABLE:
      // Dropping the press here keeps a later release of the mouse button from counting as a
      // click.
      if (wParam == 0) StopTracking(button);
      Redraw(button);
      return 0;
    case WM_SETFOCUS:
      Redraw(button);
      return 0;
    case WM_KILLFOCUS:
      StopTracking(button);
      Redraw(button);
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(KindOf(button));
    case WM_LBUTTONDOWN: {
      if (KindOf(button) == BS_GROUPBOX) return 0;
      SetFocus(button);
      // Moving the focus runs other handlers, which may destroy this button; looking up its state
      // then would leave an entry nobody erases.
      if (!IsWindow(button)) return 0;
      ButtonState& state = StateOf(button);
      state.tracking = true;
      state.pressed = true;
      // With the capture, moves and the release arrive even when the pointer has left the button.
      SetCapture(button);
      Redraw(button);
      return 0;
    }
    case WM_MOUSEMOVE: {
      ButtonState& state = StateOf(button);
      if (!state.tracking) return 0;
      const bool inside = Inside(button, lParam);
      // The pushed look follows the pointer out and back in, while tracking stays on until the
      // release.
      if (inside != state.pressed) {
        state.pressed = inside;
        Redraw(button);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      ButtonState& state = StateOf(button);
      if (!state.tracking) return 0;
      // Worked out before StopTracking, which clears pressed. A release outside the button ends
      // the press without a click.
      const bool released = state.pressed && Inside(button, lParam);
      StopTracking(button);
      if (released) Click(button);
      return 0;
    }
    case WM_KEYDOWN:
      // The space bar clicks as soon as it goes down, without passing through the pressed state.
      if (wParam == VK_SPACE && (lParam & (MK_CONTROL | MK_ALT)) == 0) Click(button);
      return 0;
    case BM_GETCHECK:
      return StateOf(button).check;
    case BM_SETCHECK:
      SetCheck(button, wParam);
      return 0;
    case BM_GETSTATE: {
      const ButtonState& state = StateOf(button);
      return (state.check & kStateChecked) | (state.pressed ? kStatePressed : 0) |
             (GetFocus() == button ? kStateFocused : 0);
    }
    case BM_SETSTATE: {
      ButtonState& state = StateOf(button);
      if (state.pressed != (wParam != 0)) {
        state.pressed = wParam != 0;
        Redraw(button);
      }
      return 0;
    }
    case BM_SETSTYLE: {
      const DWORD style = StyleOf(button);
      // Only the type bits are replaced; the others, such as the group style that ClearGroupMates
      // reads, are kept.
      const DWORD wanted = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(lParam) & BS_TYPEMASK);
      if (wanted != style) SetWindowLong(button, GWL_STYLE, static_cast<intptr_t>(wanted));
      if (wParam != 0) Redraw(button);
      return 0;
    }
    case BM_CLICK:
      Click(button);
      return 0;
    default:
      return DefWindowProc(button, message, wParam, lParam);
  }
}

}  // namespace

namespace internal {

void RegisterButtonClass() {
  WNDCLASS info;
  info.lpfnWndProc = ButtonProc;
  info.lpszClassName = "BUTTON";
  RegisterClass(&info);
}

}  // namespace internal

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND button = GetDlgItem(dialog, id);
  if (!button) return 0;
  // The result tells only that the control exists; one without a check mark ignores the message.
  SendMessage(button, BM_SETCHECK, check != 0 ? 1 : 0, 0);
  return 1;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  return button ? static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (!IsWindow(dialog)) return 0;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    // The choice goes by id alone, not by group style. For 10 .. 12 with 11 chosen, 10 and 12 are
    // cleared; a checkId outside the range clears them all.
    if (id >= firstId && id <= lastId) SendMessage(child, BM_SETCHECK, id == checkId ? 1 : 0, 0);
  }
  return 1;
}

}  // namespace platform
