// The help window: its text, its scroll places and their bars, painting and
// keys.
#include "help/help_window.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "state/main_window_state.h"

namespace help {

namespace {

using platform::HWND;

constexpr platform::UINT kTextNameString = 901;
constexpr platform::UINT kTitleString = 903;
constexpr const char* kTextType = "TEXT";
// Room of the text's name and of the title, loaded from the string table.
constexpr int kStringSize = 80;
// The width the text is taken to have: so many average characters and so
// many capitals.
constexpr int kTextAverages = 40;
constexpr int kTextCapitals = 18;
// Left and Right move the text by so many characters.
constexpr int kSideStep = 8;

// The one help window's state. The scroll places outlive the window; the
// rest is measured or loaded afresh by each one.
struct HelpState {
  HWND window;
  platform::HGLOBAL loaded;
  ShownHelpText shown;
  int charWidth = 1;
  int lineHeight = 1;
  int helpTextWidth = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  int verticalPosition = 0;
  int verticalMaximum = 0;
  int horizontalPosition = 0;
  int horizontalMaximum = 0;
};

HelpState help;

// The widest line of the text, in characters.
int WidestLine(std::string_view text) {
  std::size_t widest = 0;
  while (true) {
    const std::size_t end = text.find("\r\n");
    widest = std::max(widest, std::min(end, text.size()));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return static_cast<int>(widest);
}

void Measure(HWND window) {
  const platform::HDC dc = platform::GetDC(window);
  platform::TEXTMETRIC metrics;
  platform::GetTextMetrics(dc, &metrics);
  platform::ReleaseDC(window, dc);
  help.charWidth = std::max(metrics.tmAveCharWidth, 1);
  help.lineHeight = std::max(metrics.tmHeight + metrics.tmExternalLeading, 1);
  const bool variablePitch = (metrics.tmPitchAndFamily & platform::TMPF_VARIABLE_PITCH) != 0;
  const int capitalWidth = variablePitch ? 3 * help.charWidth / 2 : help.charWidth;
  help.helpTextWidth = kTextAverages * help.charWidth + kTextCapitals * capitalWidth;
}

void LoadText() {
  const platform::HINSTANCE instance = state::mainWindow.instance;
  char name[kStringSize] = {};
  platform::LoadString(instance, kTextNameString, name, sizeof name);
  help.shown = {};
  const platform::HRSRC found = platform::FindResource(instance, name, kTextType);
  if (!found) return;
  help.loaded = platform::LoadResource(instance, found);
  const auto* bytes = static_cast<const char*>(platform::LockResource(help.loaded));
  if (bytes == nullptr) return;
  help.shown = ShownPartOf(std::string_view(bytes, platform::SizeofResource(instance, found)));
  // A width that a fixed-pitch font makes narrower than the text's widest
  // line would leave the lines' ends out of reach of the scroll bar; the
  // text keeps a character's margin on the right as on the left.
  help.helpTextWidth = std::max(help.helpTextWidth, (WidestLine(help.shown.text) + 2) * help.charWidth);
}

void OnCreate(HWND window) {
  help.window = window;
  Measure(window);
  LoadText();
}

void OnDestroy() {
  state::mainWindow.helpOpen = false;
  if (help.loaded) platform::FreeResource(help.loaded);
  help.loaded = {};
  help.shown = {};
  help.window = {};
}

// A bar whose range shrinks to 0 .. 0 hides, which gives the client area
// its room and sends a size change at once; each step therefore reads the
// size as it is by then.
void FitVertical(HWND window) {
  help.verticalMaximum = std::max(help.shown.lineCount - help.clientHeight / help.lineHeight, 0);
  help.verticalPosition = std::min(help.verticalPosition, help.verticalMaximum);
  platform::SetScrollRange(window, platform::SB_VERT, 0, help.verticalMaximum, false);
  platform::SetScrollPos(window, platform::SB_VERT, help.verticalPosition, true);
}

void FitHorizontal(HWND window) {
  help.horizontalMaximum = std::max((help.helpTextWidth - help.clientWidth) / help.charWidth, 0);
  help.horizontalPosition = std::min(help.horizontalPosition, help.horizontalMaximum);
  platform::SetScrollRange(window, platform::SB_HORZ, 0, help.horizontalMaximum, false);
  platform::SetScrollPos(window, platform::SB_HORZ, help.horizontalPosition, true);
}

void OnSize(HWND window, platform::LPARAM size) {
  help.clientWidth = static_cast<int>(platform::LOWHALF(size));
  help.clientHeight = static_cast<int>(platform::HIGHHALF(size));
  FitVertical(window);
  FitHorizontal(window);
}

void OnPaint(HWND window) {
  platform::PAINTSTRUCT paint;
  const platform::HDC dc = platform::BeginPaint(window, &paint);
  platform::RECT area;
  platform::GetClientRect(window, &area);
  // One character and one line in from the corner at the places 0.
  area.left += (1 - help.horizontalPosition) * help.charWidth;
  area.top += (1 - help.verticalPosition) * help.lineHeight;
  platform::DrawText(dc, help.shown.text.data(), static_cast<int>(help.shown.text.size()), &area,
                     platform::DT_LEFT | platform::DT_TOP | platform::DT_EXTERNALLEADING);
  platform::EndPaint(window, &paint);
}

// The lines that fit in the client area, at least one.
int Page() { return std::max(help.clientHeight / help.lineHeight, 1); }

void OnVerticalScroll(HWND window, platform::WPARAM request, platform::LPARAM lParam) {
  const int thumb = static_cast<int16_t>(platform::LOWHALF(lParam));
  int step = 0;
  switch (request) {
    case platform::SB_LINEUP: step = -1; break;
    case platform::SB_LINEDOWN: step = 1; break;
    case platform::SB_PAGEUP: step = -Page(); break;
    case platform::SB_PAGEDOWN: step = Page(); break;
    // The text follows the thumb while it is dragged; its release is
    // where the text is already.
    case platform::SB_THUMBTRACK: step = thumb - help.verticalPosition; break;
    case platform::SB_TOP: step = -help.verticalPosition; break;
    case platform::SB_BOTTOM: step = help.verticalMaximum - help.verticalPosition; break;
    default: break;
  }
  step = std::clamp(step, -help.verticalPosition, help.verticalMaximum - help.verticalPosition);
  if (step == 0) return;
  help.verticalPosition += step;
  platform::ScrollWindow(window, 0, -step * help.lineHeight, nullptr, nullptr);
  platform::SetScrollPos(window, platform::SB_VERT, help.verticalPosition, true);
  platform::UpdateWindow(window);
}

void OnHorizontalScroll(HWND window, platform::WPARAM request, platform::LPARAM lParam) {
  const int thumb = static_cast<int16_t>(platform::LOWHALF(lParam));
  int step = 0;
  switch (request) {
    case platform::SB_LINELEFT: step = -1; break;
    case platform::SB_LINERIGHT: step = 1; break;
    case platform::SB_PAGELEFT: step = -kSideStep; break;
    case platform::SB_PAGERIGHT: step = kSideStep; break;
    case platform::SB_THUMBTRACK: step = thumb - help.horizontalPosition; break;
    default: break;
  }
  step = std::clamp(step, -help.horizontalPosition, help.horizontalMaximum - help.horizontalPosition);
  if (step == 0) return;
  help.horizontalPosition += step;
  platform::ScrollWindow(window, -step * help.charWidth, 0, nullptr, nullptr);
  platform::SetScrollPos(window, platform::SB_HORZ, help.horizontalPosition, true);
}

void OnKey(HWND window, platform::WPARAM key) {
  const auto vertical = [window](platform::WPARAM request) {
    platform::SendMessage(window, platform::WM_VSCROLL, request, 0);
  };
  const auto horizontal = [window](platform::WPARAM request) {
    platform::SendMessage(window, platform::WM_HSCROLL, request, 0);
  };
  switch (key) {
    case platform::VK_PRIOR: vertical(platform::SB_PAGEUP); break;
    case platform::VK_NEXT: vertical(platform::SB_PAGEDOWN); break;
    case platform::VK_HOME: vertical(platform::SB_TOP); break;
    case platform::VK_END: vertical(platform::SB_BOTTOM); break;
    case platform::VK_UP: vertical(platform::SB_LINEUP); break;
    case platform::VK_DOWN: vertical(platform::SB_LINEDOWN); break;
    case platform::VK_LEFT: horizontal(platform::SB_PAGELEFT); break;
    case platform::VK_RIGHT: horizontal(platform::SB_PAGERIGHT); break;
    // A terminal's windows close by Esc as its dialogs do.
    case platform::VK_ESCAPE: platform::SendMessage(window, platform::WM_CLOSE, 0, 0); break;
    default: break;
  }
}

}  // namespace

ShownHelpText ShownPartOf(std::string_view text) {
  // The help text is Windows-1252, one byte a character; a NUL ends it as
  // the end of its data does.
  const std::size_t end = std::min(text.find('\\'), text.find('\0'));
  ShownHelpText shown;
  shown.text = text.substr(0, std::min(end, text.size()));
  shown.lineCount = static_cast<int>(std::count(shown.text.begin(), shown.text.end(), '\n'));
  return shown;
}

platform::LRESULT HELPWNDPROC(HWND window, platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_CREATE:
      OnCreate(window);
      return 0;
    case platform::WM_DESTROY:
      OnDestroy();
      return 0;
    case platform::WM_SIZE:
      OnSize(window, lParam);
      return 0;
    case platform::WM_PAINT:
      OnPaint(window);
      return 0;
    case platform::WM_VSCROLL:
      OnVerticalScroll(window, wParam, lParam);
      return 0;
    case platform::WM_HSCROLL:
      OnHorizontalScroll(window, wParam, lParam);
      return 0;
    case platform::WM_KEYDOWN:
      OnKey(window, wParam);
      return 0;
    default:
      return platform::DefWindowProc(window, message, wParam, lParam);
  }
}

bool OpenHelpWindow() {
  const platform::HINSTANCE instance = state::mainWindow.instance;
  char title[kStringSize] = {};
  platform::LoadString(instance, kTitleString, title, sizeof title);
  const HWND window = platform::CreateWindow(
      state::mainWindow.helpClassName, title,
      platform::WS_OVERLAPPEDWINDOW | platform::WS_VSCROLL | platform::WS_HSCROLL, platform::CW_USEDEFAULT,
      platform::CW_USEDEFAULT, platform::GetSystemMetrics(platform::SM_CXSCREEN) / 2,
      platform::GetSystemMetrics(platform::SM_CYSCREEN) / 2, HWND{}, platform::HMENU{}, instance, nullptr);
  if (!window) return false;
  platform::ShowWindow(window, platform::SW_SHOWNORMAL);
  return true;
}

HWND HelpWindow() { return help.window; }

void ResetHelpWindow() { help = HelpState{}; }

void CloseHelpWindow() {
  if (help.window) platform::DestroyWindow(help.window);
}

}  // namespace help
