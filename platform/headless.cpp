// The headless test driver.
#include "platform/headless.h"

#include "platform/profile.h"
#include "platform/region.h"
#include "platform/window.h"

namespace platform {
namespace {

// Far enough apart that two clicks never make a double click by accident.
constexpr uint32_t kClickSpacingMs = 10000;

}  // namespace

// The driver hands itself over twice, once as the display and once as the input source, so the
// window system draws through Show or ShowPixels and waits in NextEvent on the same object.
HeadlessDriver::HeadlessDriver(int columns, int rows) {
  StartWindowSystem(*this, *this, columns, rows);
}

// pixels_ is what later makes Resize report its numbers as width and height instead of columns and
// rows.
HeadlessDriver::HeadlessDriver(Surface& surface, const Look& look) : pixels_(true) {
  StartWindowSystem(*this, *this, surface, look);
}

// The window system stops first, while the members its callbacks write to still exist. The clock
// and the settings folder are shared by the whole process, so each is put back only if this driver
// changed it.
HeadlessDriver::~HeadlessDriver() {
  StopWindowSystem();
  if (clockFixed_) ReleaseClock();
  if (settingsFolderSet_) SetSettingsFolder("");
}

void HeadlessDriver::FixClock(const DOSDATETIME& moment) {
  // The qualifier is needed: a plain FixClock here would name this method and recurse.
  platform::FixClock(moment);
  clockFixed_ = true;
}

void HeadlessDriver::UseSettingsFolder(const std::string& folder) {
  SetSettingsFolder(folder.c_str());
  settingsFolderSet_ = true;
}

HeadlessDriver& HeadlessDriver::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

void HeadlessDriver::Key(WORD virtualKey, bool shift, bool control, bool alt) {
  InputEvent event;
  event.kind = InputEvent::Kind::kKey;
  event.key = KeyPress(virtualKey, shift, control, alt);
  pending_.push_back(event);
}

void HeadlessDriver::Type(std::string_view ansi) {
  for (char c : ansi) {
    InputEvent event;
    event.kind = InputEvent::Kind::kKey;
    // Through unsigned char, a byte such as 0xE9 arrives as 233 and not as a negative number where
    // char is signed.
    event.key = KeyTyping(static_cast<unsigned char>(c), false);
    pending_.push_back(event);
  }
}

POINT HeadlessDriver::ScreenPoint(HWND window, int x, int y) const {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

void HeadlessDriver::Mouse(MouseEvent::Action action, int button, POINT screen) {
  InputEvent event;
  event.kind = InputEvent::Kind::kMouse;
  event.mouse.action = action;
  event.mouse.button = button;
  event.mouse.x = screen.x;
  event.mouse.y = screen.y;
  // Events carry the driver's own time, which moves only when a gesture advances it, so
  // double-click timing doesn't depend on how fast a test runs.
  event.mouse.timeMs = timeMs_;
  pending_.push_back(event);
}

void HeadlessDriver::ClickScreen(int x, int y, int button) {
  timeMs_ += kClickSpacingMs;
  Mouse(MouseEvent::Action::kDown, button, POINT{x, y});
  Mouse(MouseEvent::Action::kUp, button, POINT{x, y});
}

void HeadlessDriver::Click(HWND window, int x, int y) {
  const POINT at = ScreenPoint(window, x, y);
  ClickScreen(at.x, at.y, 0);
}

void HeadlessDriver::RightClick(HWND window, int x, int y) {
  const POINT at = ScreenPoint(window, x, y);
  ClickScreen(at.x, at.y, 1);
}

// ClickScreen moves the time on by 10000 ms and the second press comes 100 ms later: from 0, the
// presses are stamped 10000 and 10100.
void HeadlessDriver::DoubleClick(HWND window, int x, int y) {
  const POINT at = ScreenPoint(window, x, y);
  ClickScreen(at.x, at.y, 0);
  timeMs_ += 100;
  Mouse(MouseEvent::Action::kDown, 0, at);
  Mouse(MouseEvent::Action::kUp, 0, at);
}

void HeadlessDriver::Drag(HWND window, POINT from, POINT to) {
  timeMs_ += kClickSpacingMs;
  const POINT start = ScreenPoint(window, from.x, from.y);
  const POINT end = ScreenPoint(window, to.x, to.y);
  Mouse(MouseEvent::Action::kDown, 0, start);
  // One stop halfway gives the program a move before the final one: a drag from (10, 4) to (20, 8)
  // on the screen passes (15, 6).
  Mouse(MouseEvent::Action::kMove, 0, POINT{(start.x + end.x) / 2, (start.y + end.y) / 2});
  Mouse(MouseEvent::Action::kMove, 0, end);
  Mouse(MouseEvent::Action::kUp, 0, end);
}

void HeadlessDriver::Click(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  ClickScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}

void HeadlessDriver::DoubleClick(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // GetWindowRect gives screen coordinates, but the overload called next expects client ones and
  // converts them back.
  ScreenToClient(window, &centre);
  DoubleClick(window, centre.x, centre.y);
}

void HeadlessDriver::Wheel(HWND window, bool up) {
  RECT r;
  GetWindowRect(window, &r);
  Mouse(up ? MouseEvent::Action::kWheelUp : MouseEvent::Action::kWheelDown, 0,
        POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void HeadlessDriver::Resize(int columns, int rows) {
  InputEvent event;
  event.kind = InputEvent::Kind::kResize;
  if (pixels_) {
    event.width = columns;
    event.height = rows;
  } else {
    event.columns = columns;
    event.rows = rows;
  }
  pending_.push_back(event);
}

void HeadlessDriver::EndSession() {
  InputEvent event;
  event.kind = InputEvent::Kind::kEndSession;
  pending_.push_back(event);
}

std::vector<std::string> HeadlessDriver::ScreenLines() const {
  std::vector<std::string> lines;
  const CellGrid& grid = ScreenCells();
  for (int row = 0; row < grid.Rows(); ++row) lines.push_back(grid.RowText(row));
  return lines;
}

std::string HeadlessDriver::ScreenLine(int row) const { return ScreenCells().RowText(row); }

void HeadlessDriver::Show(const CellGrid&, const DisplayState& state) {
  ++shows_;
  lastState_ = state;
}

void HeadlessDriver::ShowPixels(const RECT& damaged, const DisplayState& state) {
  ++shows_;
  lastState_ = state;
  // An empty damage_ means nothing is recorded yet, so the first rectangle replaces it; a union
  // could stretch the bounds to the origin.
  if (!IsRectEmpty(damaged)) damage_ = IsRectEmpty(damage_) ? damaged : UnionBounds(damage_, damaged);
}

bool HeadlessDriver::NextEvent(InputEvent& event, const std::string& waitingIn) {
  ++waits_;
  if (pending_.empty()) {
    if (steps_.empty()) {
      ended_ = true;
      endedWaitingIn_ = waitingIn;
      return false;
    }
    // The step leaves the queue before it runs, so it may add steps with Then, and a wait nested
    // inside it goes on to the next step instead of repeating this one.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(*this);
    // A step that gave no input still ends this wait, with an empty event, so the program's loop
    // gets a turn before the next step runs.
    if (pending_.empty()) {
      event = InputEvent{};
      event.kind = InputEvent::Kind::kNothing;
      return true;
    }
  }
  event = pending_.front();
  pending_.pop_front();
  return true;
}

}  // namespace platform
