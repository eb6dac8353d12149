// The "STATIC" class: labels aligned left, centred or right, and icons. A
// label's mnemonic is the dialog manager's to act on.
#include <map>
#include <string>

#include "platform/control_paint.h"
#include "platform/controls.h"
#include "platform/controls_internal.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// Each control's state is kept in one map under its handle's value: creation adds the entry and
// destruction erases it. The icon is looked up at creation and again at each change of text, so
// painting only reads it. A caption is not kept here but read from the window at each paint.
struct StaticState {
  HINSTANCE instance;  // where an icon control finds the icon its text names
  HICON icon;
};

std::map<uint32_t, StaticState>& States() {
  static std::map<uint32_t, StaticState> states;
  return states;
}

// The kinds are numbers, not flags: SS_ICON (3) has the bits of SS_RIGHT (1) and SS_CENTER (2), so
// compare the masked value whole.
DWORD KindOf(HWND label) { return static_cast<DWORD>(GetWindowLong(label, GWL_STYLE)) & SS_TYPEMASK; }

std::string TextOf(HWND window) {
  // One byte more than the length, for the closing null; the resize then drops it. "Name" takes a
  // buffer of 5 and ends as 4.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The icon an icon control's text names: the module's own, else one of the
// system's.
void FindIcon(HWND label) {
  StaticState& state = States()[label.value];
  // Cleared first, so that an early return leaves no icon of an earlier text.
  state.icon = nullptr;
  if (KindOf(label) != SS_ICON) return;
  const std::string name = TextOf(label);
  if (name.empty()) return;
  if (state.instance) state.icon = LoadIcon(state.instance, name.c_str());
  if (!state.icon) state.icon = LoadIcon(nullptr, name.c_str());
}

void Paint(HWND label) {
  internal::ControlPaint paint(label, CTLCOLOR_STATIC);
  if (!paint.Ready()) return;
  StaticFace face;
  switch (KindOf(label)) {
    case SS_CENTER: face.align = StaticFace::Align::kCenter; break;
    case SS_RIGHT: face.align = StaticFace::Align::kRight; break;
    default: face.align = StaticFace::Align::kLeft; break;
  }
  face.enabled = IsWindowEnabled(label) != 0;
  if (KindOf(label) == SS_ICON) {
    // Looked up with find, since indexing would add an entry during a paint.
    const auto found = States().find(label.value);
    if (found != States().end() && found->second.icon) face.icon = GetIconPicture(found->second.icon);
  } else {
    face.text = TextOf(label);
  }
  internal::CurrentLook().PaintStatic(paint.Target(), paint.Rect(), face, paint.Colors(), paint.Clip());
}

LRESULT StaticProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // Stored before FindIcon runs, which takes the instance from this entry.
      States()[label.value] = StaticState{create != nullptr ? create->hInstance : HINSTANCE{}, HICON{}};
      FindIcon(label);
      return 0;
    }
    case WM_DESTROY:
      States().erase(label.value);
      return 0;
    case WM_PAINT:
      Paint(label);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole control
    case WM_SETTEXT: {
      // The default handling stores the new text first, because FindIcon reads it back from the
      // window.
      const LRESULT result = DefWindowProc(label, message, wParam, lParam);
      FindIcon(label);
      InvalidateRect(label, nullptr, 0);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(label, nullptr, 0);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    default:
      return DefWindowProc(label, message, wParam, lParam);
  }
}

}  // namespace

namespace internal {

// Must run before the first "STATIC" control is created.
void RegisterStaticClass() {
  WNDCLASS info;
  info.lpfnWndProc = StaticProc;
  info.lpszClassName = "STATIC";
  RegisterClass(&info);
}

}  // namespace internal

}  // namespace platform
