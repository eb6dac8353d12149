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

// A scroll bar's place and its maximum: lines down, average characters
// across.
struct Axis {
  int position = 0;
  int maximum = 0;
};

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
  Axis vertical;
  Axis horizontal;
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

Axis& AxisOf(int bar) { return bar == platform::SB_VERT ? help.vertical : help.horizontal; }

// Sets the bar's range to 0 .. maximum, clamping its place into it. A range
// that shrinks to 0 .. 0 hides the bar, which gives the client area its
// room and sends a size change at once; each bar is therefore fitted to the
// size as it is by then.
void Fit(HWND window, int bar, int maximum) {
  Axis& axis = AxisOf(bar);
  axis.maximum = std::max(maximum, 0);
  axis.position = std::min(axis.position, axis.maximum);
  platform::SetScrollRange(window, bar, 0, axis.maximum, false);
  platform::SetScrollPos(window, bar, axis.position, true);
}

void OnSize(HWND window, platform::LPARAM size) {
  help.clientWidth = static_cast<int>(platform::LOWHALF(size));
  help.clientHeight = static_cast<int>(platform::HIGHHALF(size));
  Fit(window, platform::SB_VERT, help.shown.lineCount - help.clientHeight / help.lineHeight);
  Fit(window, platform::SB_HORZ, (help.helpTextWidth - help.clientWidth) / help.charWidth);
}

void OnPaint(HWND window) {
  platform::PAINTSTRUCT paint;
  const platform::HDC dc = platform::BeginPaint(window, &paint);
  platform::RECT area;
  platform::GetClientRect(window, &area);
  // One character and one line in from the corner at the places 0.
  area.left += (1 - help.horizontal.position) * help.charWidth;
  area.top += (1 - help.vertical.position) * help.lineHeight;
  platform::DrawText(dc, help.shown.text.data(), static_cast<int>(help.shown.text.size()), &area,
                     platform::DT_LEFT | platform::DT_TOP | platform::DT_EXTERNALLEADING);
  platform::EndPaint(window, &paint);
}

// The lines that fit in the client area, at least one.
int Page() { return std::max(help.clientHeight / help.lineHeight, 1); }

// Moves the text by step lines or characters, as far as the bar's range
// lets it.
void MoveText(HWND window, int bar, int step) {
  Axis& axis = AxisOf(bar);
  step = std::clamp(step, -axis.position, axis.maximum - axis.position);
  if (step == 0) return;
  axis.position += step;
  if (bar == platform::SB_VERT) {
    platform::ScrollWindow(window, 0, -step * help.lineHeight, nullptr, nullptr);
  } else {
    platform::ScrollWindow(window, -step * help.charWidth, 0, nullptr, nullptr);
  }
  platform::SetScrollPos(window, bar, axis.position, true);
  // Down, the window is painted again at once, so that the text keeps up
  // with a dragged thumb; across, the uncovered part waits for the normal
  // course of painting.
  if (bar == platform::SB_VERT) platform::UpdateWindow(window);
}

void OnVerticalScroll(HWND window, platform::WPARAM request, platform::LPARAM lParam) {
  const int thumb = static_cast<int16_t>(platform::LOWHALF(lParam));
  const Axis& axis = help.vertical;
  int step = 0;
  switch (request) {
    case platform::SB_LINEUP: step = -1; break;
    case platform::SB_LINEDOWN: step = 1; break;
    case platform::SB_PAGEUP: step = -Page(); break;
    case platform::SB_PAGEDOWN: step = Page(); break;
    // The text follows the thumb while it is dragged; its release is
    // where the text is already.
    case platform::SB_THUMBTRACK: step = thumb - axis.position; break;
    case platform::SB_TOP: step = -axis.position; break;
    case platform::SB_BOTTOM: step = axis.maximum - axis.position; break;
    default: break;
  }
  MoveText(window, platform::SB_VERT, step);
}

void OnHorizontalScroll(HWND window, platform::WPARAM request, platform::LPARAM lParam) {
  const int thumb = static_cast<int16_t>(platform::LOWHALF(lParam));
  int step = 0;
  switch (request) {
    case platform::SB_LINELEFT: step = -1; break;
    case platform::SB_LINERIGHT: step = 1; break;
    case platform::SB_PAGELEFT: step = -kSideStep; break;
    case platform::SB_PAGERIGHT: step = kSideStep; break;
    case platform::SB_THUMBTRACK: step = thumb - help.horizontal.position; break;
    default: break;
  }
  MoveText(window, platform::SB_HORZ, step);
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
