// The "EDIT" class: a one-line field. Typing, deleting and moving with the
// keys and the mouse, selection, a length limit, and the notifications a
// parent relies on (EN_CHANGE after every change of the text).
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>

#include "platform/charset.h"
#include "platform/control_paint.h"
#include "platform/controls.h"
#include "platform/controls_internal.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// The old platform's limit for a field that was never given one.
constexpr int kDefaultLimit = 30000;

struct EditState {
  std::string text;  // Windows-1252
  int anchor = 0;    // the end of the selection that stays put
  int caret = 0;     // the end that moves: the insertion point
  int scroll = 0;    // the first character shown
  int limit = kDefaultLimit;
  bool tracking = false;  // the left button is held after a press in the field
};

std::map<uint32_t, EditState>& States() {
  static std::map<uint32_t, EditState> states;
  return states;
}

EditState& StateOf(HWND edit) { return States()[edit.value]; }

DWORD StyleOf(HWND edit) { return static_cast<DWORD>(GetWindowLong(edit, GWL_STYLE)); }

int Length(const EditState& state) { return static_cast<int>(state.text.size()); }
int SelectionStart(const EditState& state) { return std::min(state.anchor, state.caret); }
int SelectionEnd(const EditState& state) { return std::max(state.anchor, state.caret); }

// Characters of Windows-1252 that a person can type; control codes and the
// five unused positions are none.
bool Typeable(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

std::string InCase(HWND edit, std::string text) {
  const DWORD style = StyleOf(edit);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (style & ES_UPPERCASE) c = static_cast<char>(AnsiUpperChar(byte));
    else if (style & ES_LOWERCASE) c = static_cast<char>(AnsiLowerChar(byte));
  }
  return text;
}

// The text from the first character shown on.
std::string_view Shown(const EditState& state) {
  return std::string_view(state.text).substr(std::min(static_cast<std::size_t>(std::max(state.scroll, 0)),
                                                      state.text.size()));
}

RECT FieldRect(HWND edit) { return internal::ClientRectOnScreen(edit); }
// How many characters the field has room for, shown from the first of
// shown on (a look of variable pitch measures them).
int Room(HWND edit, std::string_view shown) {
  return internal::CurrentLook().EditColumns(FieldRect(edit), shown);
}
std::string_view From(const EditState& state, int first) {
  return std::string_view(state.text).substr(std::min(static_cast<std::size_t>(std::max(first, 0)), state.text.size()));
}

// Scrolls only as far as keeps the caret in the field; a text that fits is
// shown from its start.
void KeepCaretInView(HWND edit, EditState& state) {
  const int length = Length(state);
  const int whole = Room(edit, state.text);
  if (whole <= 0 || length <= whole) {
    state.scroll = 0;
    return;
  }
  if (state.caret < state.scroll) state.scroll = state.caret;
  while (state.scroll < state.caret && state.caret > state.scroll + Room(edit, From(state, state.scroll)) - 1) {
    ++state.scroll;
  }
  state.scroll = std::clamp(state.scroll, 0, length - Room(edit, From(state, state.scroll)) + 1);
}

void PlaceCaret(HWND edit, const EditState& state) {
  if (GetFocus() != edit) return;
  const RECT field = FieldRect(edit);
  const POINT at = internal::CurrentLook().EditCaretPoint(field, Shown(state), state.caret - state.scroll);
  SetCaretPos(at.x - field.left, at.y - field.top);
}

// After every change of the selection or the text: scroll, caret, redraw.
void Refresh(HWND edit, EditState& state) {
  KeepCaretInView(edit, state);
  PlaceCaret(edit, state);
  InvalidateRect(edit, nullptr, 0);
}

void Changed(HWND edit, EditState& state) {
  Refresh(edit, state);
  SendNotification(edit, EN_CHANGE);
}

void Select(HWND edit, EditState& state, int anchor, int caret) {
  const int length = Length(state);
  state.anchor = std::clamp(anchor, 0, length);
  state.caret = std::clamp(caret, 0, length);
  Refresh(edit, state);
}

void MoveCaret(HWND edit, EditState& state, int to, bool extend) {
  Select(edit, state, extend ? state.anchor : to, to);
}

// Puts text in place of the selection. A person's typing that would take
// the field past its capacity is refused with a beep; a program's insertion
// is cut to fit.
bool ReplaceSelection(HWND edit, EditState& state, std::string insert, bool typed) {
  const int from = SelectionStart(state);
  const int to = SelectionEnd(state);
  if (insert.empty() && from == to) return false;
  const int kept = Length(state) - (to - from);
  int room = std::max(state.limit - kept, 0);
  // Without automatic scrolling, no more than the field shows whole.
  if ((StyleOf(edit) & ES_AUTOHSCROLL) == 0) {
    const auto fits = [&](int count) {
      const std::string text = state.text.substr(0, static_cast<std::size_t>(from)) +
                               insert.substr(0, static_cast<std::size_t>(count)) +
                               state.text.substr(static_cast<std::size_t>(to));
      return static_cast<int>(text.size()) <= Room(edit, text);
    };
    // The most that fits: fewer characters never take more room.
    int low = 0;
    int high = std::min(room, static_cast<int>(insert.size()));
    while (low < high) {
      const int middle = (low + high + 1) / 2;
      if (fits(middle)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    room = low;
  }
  if (static_cast<int>(insert.size()) > room) {
    if (typed) {
      MessageBeep(0);
      return false;
    }
    insert.resize(static_cast<std::size_t>(room));
    if (insert.empty() && from == to) return false;
  }
  state.text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), insert);
  state.anchor = state.caret = from + static_cast<int>(insert.size());
  Changed(edit, state);
  return true;
}

void Erase(HWND edit, EditState& state, int from, int to) {
  state.anchor = from;
  state.caret = to;
  ReplaceSelection(edit, state, std::string(), false);
}

bool IsSpace(const EditState& state, int index) { return state.text[static_cast<std::size_t>(index)] == ' '; }

int PreviousWordStart(const EditState& state) {
  int i = state.caret;
  while (i > 0 && IsSpace(state, i - 1)) --i;
  while (i > 0 && !IsSpace(state, i - 1)) --i;
  return i;
}

int NextWordStart(const EditState& state) {
  int i = state.caret;
  const int length = Length(state);
  while (i < length && !IsSpace(state, i)) ++i;
  while (i < length && IsSpace(state, i)) ++i;
  return i;
}

void KeyDown(HWND edit, EditState& state, WPARAM key, LPARAM modifiers) {
  const bool shift = (modifiers & MK_SHIFT) != 0;
  const bool control = (modifiers & MK_CONTROL) != 0;
  const bool selection = state.anchor != state.caret;
  switch (key) {
    case VK_LEFT:
      if (control) {
        MoveCaret(edit, state, PreviousWordStart(state), shift);
      } else if (selection && !shift) {
        MoveCaret(edit, state, SelectionStart(state), false);
      } else {
        MoveCaret(edit, state, state.caret - 1, shift);
      }
      break;
    case VK_RIGHT:
      if (control) {
        MoveCaret(edit, state, NextWordStart(state), shift);
      } else if (selection && !shift) {
        MoveCaret(edit, state, SelectionEnd(state), false);
      } else {
        MoveCaret(edit, state, state.caret + 1, shift);
      }
      break;
    case VK_HOME:
      MoveCaret(edit, state, 0, shift);
      break;
    case VK_END:
      MoveCaret(edit, state, Length(state), shift);
      break;
    case VK_DELETE:
      if (selection) {
        Erase(edit, state, SelectionStart(state), SelectionEnd(state));
      } else if (state.caret < Length(state)) {
        Erase(edit, state, state.caret, state.caret + 1);
      }
      break;
    default:
      break;
  }
}

void Character(HWND edit, EditState& state, unsigned char c) {
  if (c == '\b') {
    if (state.anchor != state.caret) {
      Erase(edit, state, SelectionStart(state), SelectionEnd(state));
    } else if (state.caret > 0) {
      Erase(edit, state, state.caret - 1, state.caret);
    }
    return;
  }
  if (!Typeable(c)) return;
  ReplaceSelection(edit, state, InCase(edit, std::string(1, static_cast<char>(c))), true);
}

// The character index under a client point of the field.
int IndexAt(HWND edit, const EditState& state, LPARAM point) {
  const RECT field = FieldRect(edit);
  const POINT at{field.left + GET_X_LPARAM(point), field.top + GET_Y_LPARAM(point)};
  return std::clamp(state.scroll + internal::CurrentLook().EditIndexAt(field, Shown(state), at), 0,
                    Length(state));
}

void StopTracking(HWND edit, EditState& state) {
  if (!state.tracking) return;
  state.tracking = false;
  if (GetCapture() == edit) ReleaseCapture();
}

void Paint(HWND edit) {
  internal::ControlPaint paint(edit, CTLCOLOR_EDIT);
  if (!paint.Ready()) return;
  const EditState& state = StateOf(edit);
  EditFace face;
  const std::string_view shown = Shown(state);
  const int room = internal::CurrentLook().EditColumns(paint.Rect(), shown);
  face.visibleText = std::string(shown.substr(0, static_cast<std::size_t>(std::max(room, 0))));
  face.selectionStart = SelectionStart(state) - state.scroll;
  face.selectionEnd = SelectionEnd(state) - state.scroll;
  face.focused = GetFocus() == edit;
  face.enabled = IsWindowEnabled(edit) != 0;
  internal::CurrentLook().PaintEdit(paint.Target(), paint.Rect(), face, paint.Colors(), paint.Clip());
}

LRESULT EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      EditState state;
      if (create != nullptr && create->lpszName != nullptr) state.text = InCase(edit, create->lpszName);
      States()[edit.value] = std::move(state);
      return 0;
    }
    case WM_DESTROY:
      if (GetCapture() == edit) ReleaseCapture();
      States().erase(edit.value);
      return 0;
    case WM_PAINT:
      Paint(edit);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole field
    case WM_SIZE:
      Refresh(edit, StateOf(edit));
      return 0;
    case WM_ENABLE:
      InvalidateRect(edit, nullptr, 0);
      return 0;
    case WM_SETFOCUS: {
      RECT client;
      GetClientRect(edit, &client);
      CreateCaret(edit, nullptr, 1, client.bottom - client.top);
      Refresh(edit, StateOf(edit));
      ShowCaret(edit);
      SendNotification(edit, EN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      StopTracking(edit, StateOf(edit));
      HideCaret(edit);
      DestroyCaret();
      InvalidateRect(edit, nullptr, 0);
      SendNotification(edit, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      EditState& state = StateOf(edit);
      state.text = InCase(edit, text != nullptr ? text : "");
      state.anchor = state.caret = state.scroll = 0;
      Changed(edit, state);
      return 1;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      const std::string& text = StateOf(edit).text;
      const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1u);
      std::memcpy(buffer, text.data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return Length(StateOf(edit));
    case WM_KEYDOWN:
      KeyDown(edit, StateOf(edit), wParam, lParam);
      return 0;
    case WM_CHAR:
      Character(edit, StateOf(edit), static_cast<unsigned char>(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != edit) SetFocus(edit);
      if (!IsWindow(edit)) return 0;
      EditState& state = StateOf(edit);
      MoveCaret(edit, state, IndexAt(edit, state, lParam), (wParam & MK_SHIFT) != 0);
      state.tracking = true;
      SetCapture(edit);
      return 0;
    }
    case WM_MOUSEMOVE: {
      EditState& state = StateOf(edit);
      if (state.tracking) {
        const int at = IndexAt(edit, state, lParam);
        if (at != state.caret) MoveCaret(edit, state, at, true);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      StopTracking(edit, StateOf(edit));
      return 0;
    case EM_GETSEL: {
      const EditState& state = StateOf(edit);
      return MAKELPARAM(static_cast<uint32_t>(SelectionStart(state)), static_cast<uint32_t>(SelectionEnd(state)));
    }
    case EM_SETSEL: {
      // The halves are signed: a start of -1 drops the selection, an end of
      // -1 (or past the text) is the end of the text.
      EditState& state = StateOf(edit);
      const int start = static_cast<int32_t>(LOWHALF(lParam));
      int end = static_cast<int32_t>(HIGHHALF(lParam));
      if (start < 0) {
        Select(edit, state, state.caret, state.caret);
        return 1;
      }
      if (end < 0 || end > Length(state)) end = Length(state);
      Select(edit, state, start, end);
      return 1;
    }
    case EM_LIMITTEXT:
      StateOf(edit).limit = wParam != 0 ? static_cast<int>(wParam) : INT_MAX;
      return 0;
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      ReplaceSelection(edit, StateOf(edit), InCase(edit, text != nullptr ? text : ""), false);
      return 0;
    }
    default:
      return DefWindowProc(edit, message, wParam, lParam);
  }
}

}  // namespace

namespace internal {

void RegisterEditClass() {
  WNDCLASS info;
  info.lpfnWndProc = EditProc;
  info.lpszClassName = "EDIT";
  RegisterClass(&info);
}

}  // namespace internal

}  // namespace platform
