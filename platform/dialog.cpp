// The dialog manager: modal dialogs built from templates, the keys that move
// among their controls, the default button, and the helpers on controls.
#include "platform/dialog.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/controls.h"
#include "platform/format.h"
#include "platform/gdi.h"
#include "platform/look.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window_internal.h"

namespace platform {

// Rounded to the nearest pixel, as a multiply-then-divide does it.
int DialogUnitsToPixelsX(const Look& look, int units) {
  return static_cast<int>(std::lround(units * look.Metrics(TextFont::kDialog).averageWidth / 4.0));
}
int DialogUnitsToPixelsY(const Look& look, int units) {
  return static_cast<int>(std::lround(units * look.Metrics(TextFont::kDialog).height / 8.0));
}

namespace {

// Pixels of a coordinate in dialog units, across and down.
int UnitsX(int units) { return DialogUnitsToPixelsX(internal::CurrentLook(), units); }
int UnitsY(int units) { return DialogUnitsToPixelsY(internal::CurrentLook(), units); }

constexpr const char* kDialogClass = "#Dialog";

struct DialogState {
  HWND window;
  DLGPROC procedure = nullptr;
  std::vector<HWND> controls;  // template order, which is the tab order
  int result = 0;
  bool ended = false;
  int defaultId = 0;     // the dialog's default button, 0 for none
  HWND lastFocus;        // the control the focus was last seen on
  HWND looksDefault;     // the push button now drawn as the default one
};

// Dialogs nest, each inside the loop of the one before; few at a time.
std::vector<DialogState*>& OpenDialogs() {
  static std::vector<DialogState*> dialogs;
  return dialogs;
}

DialogState* StateOf(HWND dialog) {
  for (DialogState* state : OpenDialogs()) {
    if (state->window == dialog) return state;
  }
  return nullptr;
}

LRESULT DialogCode(HWND control, WPARAM key = 0) {
  return IsWindow(control) ? SendMessage(control, WM_GETDLGCODE, key, 0) : 0;
}

bool IsPushButton(HWND control) {
  return (DialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }

bool CanTakeFocus(HWND control) {
  return IsWindowVisible(control) && IsWindowEnabled(control);
}

// The control a dialog's focus is on, if it is one of the dialog's.
HWND FocusedControl(const DialogState& state) {
  const HWND focus = GetFocus();
  return std::find(state.controls.begin(), state.controls.end(), focus) != state.controls.end()
             ? focus
             : HWND{};
}

void SetButtonDefaultLook(HWND button, bool isDefault) {
  if (!IsPushButton(button)) return;
  SendMessage(button, BM_SETSTYLE, 1, static_cast<LPARAM>(isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
}

// A focused push button acts as the default one while it has the focus;
// otherwise the dialog's own default button does.
void ShowDefaultButton(DialogState& state) {
  const HWND focus = FocusedControl(state);
  const HWND wanted = IsPushButton(focus) ? focus : GetDlgItem(state.window, state.defaultId);
  if (wanted == state.looksDefault) return;
  if (state.looksDefault) SetButtonDefaultLook(state.looksDefault, false);
  if (wanted) SetButtonDefaultLook(wanted, true);
  state.looksDefault = wanted;
}

// Focus moved by the keyboard: an edit field then has its whole text selected.
void FocusByKeyboard(DialogState& state, HWND control) {
  if (!control) return;
  SetFocus(control);
  if (DialogCode(control) & DLGC_HASSETSEL) {
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFFFFFFu));
  }
  state.lastFocus = control;
  ShowDefaultButton(state);
}

std::size_t IndexOf(const DialogState& state, HWND control) {
  const auto it = std::find(state.controls.begin(), state.controls.end(), control);
  return it == state.controls.end() ? state.controls.size() : static_cast<std::size_t>(it - state.controls.begin());
}

// Tab onto a group of radio buttons, or the mnemonic of the label or group
// box before it, lands on the checked one, where the group has one, so that
// the choice in force is where the focus is.
HWND CheckedOfGroup(const DialogState& state, HWND control) {
  if (!(DialogCode(control) & DLGC_RADIOBUTTON) || SendMessage(control, BM_GETCHECK, 0, 0) != 0) return control;
  const std::size_t index = IndexOf(state, control);
  for (std::size_t i = index + 1; i < state.controls.size(); ++i) {
    const HWND next = state.controls[i];
    if (!next || (StyleOf(next) & WS_GROUP)) break;
    if ((DialogCode(next) & DLGC_RADIOBUTTON) && CanTakeFocus(next) && SendMessage(next, BM_GETCHECK, 0, 0) != 0) {
      return next;
    }
  }
  return control;
}

// The character after the first single "&" of a text, lowered; 0 when none.
unsigned char MnemonicOf(HWND control) {
  char text[256];
  GetWindowText(control, text, sizeof text);
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return AnsiLowerChar(static_cast<unsigned char>(p[1]));
  }
  return 0;
}

// The first control after the focus, in tab order and wrapping, whose
// mnemonic is the character.
HWND ControlWithMnemonic(const DialogState& state, unsigned char c) {
  const std::size_t count = state.controls.size();
  if (count == 0 || c == 0) return nullptr;
  const std::size_t start = IndexOf(state, FocusedControl(state));
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t i = start == count ? step - 1 : (start + step) % count;
    const HWND control = state.controls[i];
    if (!control) continue;
    if (MnemonicOf(control) == AnsiLowerChar(c) && IsWindowVisible(control)) return control;
  }
  return nullptr;
}

void ChooseMnemonic(DialogState& state, HWND control) {
  const LRESULT code = DialogCode(control);
  if (code & DLGC_STATIC) {
    // A label hands its mnemonic on to the control that follows it.
    const std::size_t index = IndexOf(state, control);
    for (std::size_t i = index + 1; i < state.controls.size(); ++i) {
      const HWND next = state.controls[i];
      if (CanTakeFocus(next) && (DialogCode(next) & DLGC_STATIC) == 0) {
        FocusByKeyboard(state, CheckedOfGroup(state, next));
        return;
      }
    }
    return;
  }
  if (!IsWindowEnabled(control)) return;
  if (code & DLGC_BUTTON) {
    if (!IsPushButton(control)) FocusByKeyboard(state, control);
    SendMessage(control, BM_CLICK, 0, 0);
    return;
  }
  FocusByKeyboard(state, control);
}

void SendCommand(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control.value, BN_CLICKED));
}

// The window rectangle of a dialog whose client area the look widened by
// extraWidth, placed relative to its owner's client area and then moved up
// and left as far as needed to lie on the screen.
RECT PlaceDialog(const DialogTemplate& dialogTemplate, HWND owner, int extraWidth) {
  RECT rect{0, 0, UnitsX(dialogTemplate.cx) + extraWidth, UnitsY(dialogTemplate.cy)};
  AdjustWindowRect(&rect, dialogTemplate.style, false);
  POINT origin{UnitsX(dialogTemplate.x), UnitsY(dialogTemplate.y)};
  if (IsWindow(owner)) ClientToScreen(owner, &origin);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int left = std::max(0, std::min(origin.x, screenWidth - width));
  int top = std::max(0, std::min(origin.y, screenHeight - height));
  const RECT aligned = internal::CurrentLook().AlignWindowRect(RECT{left, top, left + width, top + height});
  // Aligning may have pushed it past an edge again.
  const int alignedWidth = aligned.right - aligned.left;
  const int alignedHeight = aligned.bottom - aligned.top;
  left = std::max(0, std::min<int>(aligned.left, screenWidth - alignedWidth));
  top = std::max(0, std::min<int>(aligned.top, screenHeight - alignedHeight));
  return RECT{left, top, left + alignedWidth, top + alignedHeight};
}

// Controls that show one line of text keep to one line, whatever their
// template's height rounds to.
bool IsOneLineControl(const DialogControlTemplate& control) {
  if (control.className == "LISTBOX") return false;
  if (control.className == "BUTTON") return (control.style & BS_TYPEMASK) != BS_GROUPBOX;
  return control.className == "EDIT" || control.className == "STATIC";
}

DialogItemRoom::Kind RoomKindOf(const DialogControlTemplate& control) {
  using Kind = DialogItemRoom::Kind;
  if (control.className == "STATIC") {
    return (control.style & SS_TYPEMASK) == SS_ICON ? Kind::kOther : Kind::kLabel;
  }
  if (control.className != "BUTTON") return Kind::kOther;
  switch (control.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: return Kind::kPushButton;
    case BS_GROUPBOX: return Kind::kGroupBox;
    default: return Kind::kChoice;
  }
}

// The controls' rectangles (client pixels) on the look's grid, with room
// for their texts; answers how much the look widened the client area.
int LayOutControls(const DialogTemplate& dialogTemplate, std::vector<DialogItemRoom>& items) {
  for (const DialogControlTemplate& control : dialogTemplate.controls) {
    const RECT r{UnitsX(control.x), UnitsY(control.y), UnitsX(control.x + control.cx),
                 UnitsY(control.y + control.cy)};
    items.push_back(DialogItemRoom{RoomKindOf(control), std::string(control.text),
                                   internal::CurrentLook().AlignControlRect(r, IsOneLineControl(control))});
  }
  return internal::CurrentLook().FitDialogTexts(items, UnitsX(dialogTemplate.cx));
}

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = StateOf(dialog);
  if (state != nullptr && state->procedure != nullptr) {
    const BOOL handled = state->procedure(dialog, message, wParam, lParam);
    // A colour answer is the brush itself.
    if (handled) return message == WM_CTLCOLOR ? static_cast<LRESULT>(static_cast<uint32_t>(handled)) : handled;
  }
  return DefDlgProc(dialog, message, wParam, lParam);
}

void RegisterDialogClass() {
  WNDCLASS info;
  if (GetClassInfo(nullptr, kDialogClass, &info)) return;
  info = WNDCLASS{};
  info.lpfnWndProc = DialogWindowProc;
  info.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  info.lpszClassName = kDialogClass;
  RegisterClass(&info);
}

}  // namespace

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
  if (rect == nullptr) return 0;
  FrameInfo frame;
  frame.style = style;
  frame.window = *rect;
  frame.hasMenu = menu != 0;
  const RECT client = internal::CurrentLook().ClientRect(frame);
  rect->left -= client.left - frame.window.left;
  rect->top -= client.top - frame.window.top;
  rect->right += frame.window.right - client.right;
  rect->bottom += frame.window.bottom - client.bottom;
  return 1;
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure) {
  return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM initParam) {
  return DialogBoxIndirectParam(instance, FindDialogTemplate(instance, templateName), owner,
                                procedure, initParam);
}

int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                           DLGPROC procedure, LPARAM initParam) {
  if (dialogTemplate == nullptr) return -1;
  RegisterDialogClass();
  const HWND previousFocus = GetFocus();
  const HWND ownerTop = IsWindow(owner) ? owner : HWND{};

  DialogState state;
  state.procedure = procedure;
  std::vector<DialogItemRoom> rooms;
  const int extraWidth = LayOutControls(*dialogTemplate, rooms);
  const RECT place = PlaceDialog(*dialogTemplate, ownerTop, extraWidth);
  const std::string caption(dialogTemplate->caption);
  // The dialog's own style, without being shown before its controls exist.
  const DWORD style = (dialogTemplate->style & ~WS_VISIBLE) | WS_POPUP;
  const HWND dialog = CreateWindow(kDialogClass, caption.c_str(), style, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, ownerTop,
                                   nullptr, instance, nullptr);
  if (!dialog) return -1;
  state.window = dialog;
  OpenDialogs().push_back(&state);

  for (std::size_t i = 0; i < dialogTemplate->controls.size(); ++i) {
    const DialogControlTemplate& control = dialogTemplate->controls[i];
    const std::string className(control.className);
    const std::string text(control.text);
    const RECT& r = rooms[i].rect;
    const HWND created =
        CreateWindow(className.c_str(), text.c_str(), control.style | WS_CHILD, r.left, r.top,
                     r.right - r.left, r.bottom - r.top, dialog, ControlId(control.id), instance, nullptr);
    state.controls.push_back(created);  // a failed one keeps its place as null
    if (created && state.defaultId == 0 && (DialogCode(created) & DLGC_DEFPUSHBUTTON)) {
      state.defaultId = control.id;
      state.looksDefault = created;
    }
  }

  const bool ownerWasEnabled = ownerTop && IsWindowEnabled(ownerTop);
  if (ownerWasEnabled) EnableWindow(ownerTop, false);
  const BOOL focusFirst = procedure != nullptr ? procedure(dialog, WM_INITDIALOG, 0, initParam) : 1;
  if (IsWindow(dialog) && !state.ended) {
    ShowWindow(dialog, SW_SHOW);
    if (focusFirst) {
      FocusByKeyboard(state, GetNextDlgTabItem(dialog, nullptr, false));
    }
    state.lastFocus = FocusedControl(state);
    ShowDefaultButton(state);
  }

  MSG msg;
  bool quit = false;
  while (IsWindow(dialog) && !state.ended) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      quit = true;
      state.result = IDCANCEL;
      break;
    }
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (const HWND focus = FocusedControl(state); focus && focus != state.lastFocus) {
      state.lastFocus = focus;
      ShowDefaultButton(state);
    }
  }

  if (ownerWasEnabled && IsWindow(ownerTop)) EnableWindow(ownerTop, true);
  OpenDialogs().erase(std::remove(OpenDialogs().begin(), OpenDialogs().end(), &state),
                      OpenDialogs().end());
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (IsWindow(previousFocus)) SetFocus(previousFocus);
  // The loop around this one must end too.
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  return state.result;
}

BOOL EndDialog(HWND dialog, int result) {
  DialogState* state = StateOf(dialog);
  if (state == nullptr) return 0;
  state->result = result;
  state->ended = true;
  ShowWindow(dialog, SW_HIDE);
  return 1;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = StateOf(dialog);
  switch (message) {
    case WM_CLOSE:
      // Closing a dialog is its Cancel, whether or not it has that button.
      SendCommand(dialog, IDCANCEL);
      return 0;
    case DM_GETDEFID:
      if (state == nullptr || state->defaultId == 0) return 0;
      return static_cast<LRESULT>((DC_HASDEFID << 16) | static_cast<WORD>(state->defaultId));
    case DM_SETDEFID:
      if (state == nullptr) return 0;
      state->defaultId = wParam;
      ShowDefaultButton(*state);
      return 1;
    case WM_CTLCOLOR: {
      // Texts and buttons lie on the dialog's face; fields and lists keep the
      // window colour, so that a person tells them from the labels.
      const HDC dc(static_cast<uint32_t>(LOWHALF(lParam)));
      const bool field = wParam == CTLCOLOR_EDIT || wParam == CTLCOLOR_LISTBOX;
      const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
      SetTextColor(dc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(background));
      return static_cast<LRESULT>(GetSysColorBrush(background).value);
    }
    case WM_SETFOCUS:
      if (state != nullptr) {
        const HWND target = IsWindow(state->lastFocus) ? state->lastFocus
                                                       : GetNextDlgTabItem(dialog, nullptr, false);
        if (target) SetFocus(target);
      }
      return 0;
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  DialogState* state = StateOf(dialog);
  if (state == nullptr || message == nullptr) return 0;
  if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return 0;
  const HWND focus = FocusedControl(*state);
  switch (message->message) {
    case WM_KEYDOWN: {
      const WPARAM key = message->wParam;
      const LRESULT code = DialogCode(focus, key);
      if (code & DLGC_WANTALLKEYS) return 0;
      const bool shift = (message->lParam & MK_SHIFT) != 0;
      switch (key) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) return 0;
          FocusByKeyboard(*state, CheckedOfGroup(*state, GetNextDlgTabItem(dialog, focus, shift)));
          return 1;
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
          if (code & DLGC_WANTARROWS) return 0;
          const HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
          if (next && next != focus) {
            FocusByKeyboard(*state, next);
            // Moving onto a radio button chooses it, as a click would.
            if (DialogCode(next) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
          }
          return 1;
        }
        case VK_RETURN: {
          const int id = IsPushButton(focus) ? GetDlgCtrlID(focus)
                                             : (state->defaultId != 0 ? state->defaultId : IDOK);
          const HWND button = GetDlgItem(dialog, id);
          if (button && !IsWindowEnabled(button)) return 1;  // a disabled default does nothing
          SendCommand(dialog, id);
          return 1;
        }
        case VK_ESCAPE:
          SendCommand(dialog, IDCANCEL);
          return 1;
        default:
          return 0;
      }
    }
    case WM_CHAR: {
      // A plain letter chooses a control only where the focus takes no text.
      if (DialogCode(focus, message->wParam) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return 0;
      const unsigned char c = static_cast<unsigned char>(message->wParam);
      if (c < 0x20) return 1;  // Enter, Tab, Esc were taken as keys
      if (const HWND control = ControlWithMnemonic(*state, c)) {
        ChooseMnemonic(*state, control);
      }
      return 1;
    }
    case WM_SYSCHAR: {
      const HWND control = ControlWithMnemonic(*state, static_cast<unsigned char>(message->wParam));
      if (!control) return 0;
      ChooseMnemonic(*state, control);
      return 1;
    }
    default:
      return 0;
  }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const DialogState* state = StateOf(dialog);
  if (state == nullptr || state->controls.empty()) return nullptr;
  const std::size_t count = state->controls.size();
  const std::size_t index = IndexOf(*state, control);
  for (std::size_t step = 1; step <= count; ++step) {
    std::size_t i;
    if (index == count) {
      i = previous ? count - step : step - 1;
    } else {
      i = previous ? (index + count - step) % count : (index + step) % count;
    }
    const HWND candidate = state->controls[i];
    if (candidate && CanTakeFocus(candidate) && (StyleOf(candidate) & WS_TABSTOP)) return candidate;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const DialogState* state = StateOf(dialog);
  if (state == nullptr) return nullptr;
  const std::size_t index = IndexOf(*state, control);
  if (index == state->controls.size()) return control;
  // The group: from a control with the group style (or the first) up to the
  // next one with it.
  std::size_t first = index;
  while (first > 0 && !(StyleOf(state->controls[first]) & WS_GROUP)) --first;
  std::size_t end = index + 1;
  while (end < state->controls.size() && !(StyleOf(state->controls[end]) & WS_GROUP)) ++end;
  const std::size_t size = end - first;
  for (std::size_t step = 1; step < size; ++step) {
    const std::size_t offset = index - first;
    const std::size_t i = first + (previous ? (offset + size - step) % size : (offset + step) % size);
    const HWND candidate = state->controls[i];
    // Labels and group boxes share a group with what they name, but take
    // no focus.
    if (candidate && CanTakeFocus(candidate) && (DialogCode(candidate) & DLGC_STATIC) == 0) return candidate;
  }
  return control;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize) {
  if (buffer != nullptr && bufferSize > 0) buffer[0] = '\0';
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, bufferSize));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    FormatText(text, sizeof text, "%d", static_cast<int>(value));
  } else {
    FormatText(text, sizeof text, "%u", value);
  }
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = 0;
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof text);
  const char* begin = text;
  while (*begin == ' ') ++begin;
  const char* end = begin + std::strlen(begin);
  while (end > begin && end[-1] == ' ') --end;
  if (begin == end) return 0;
  if (isSigned) {
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc{} || stop != end) return 0;
    if (translated != nullptr) *translated = 1;
    return static_cast<UINT>(value);
  }
  UINT value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc{} || stop != end) return 0;
  if (translated != nullptr) *translated = 1;
  return value;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!IsWindow(dialog) || rect == nullptr) return 0;
  *rect = RECT{UnitsX(rect->left), UnitsY(rect->top), UnitsX(rect->right),
               UnitsY(rect->bottom)};
  return 1;
}

}  // namespace platform
