// The headless front end for tests: no terminal, a screen of cells in memory,
// and a script of steps that act as a person would. Each time the program
// waits for input, in its main loop or in a nested modal loop, and has no
// input left from the last step, the next step runs; a step may look at the
// screen and the windows, then give input. When the steps run out while the
// program still waits, the waiting loop receives WM_QUIT (and so does every
// loop that waits after it), and the driver remembers where the program
// waited. Steps added later go on from there.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/front_end.h"
#include "platform/types.h"

namespace platform {

class HeadlessDriver final : public Display, public InputSource {
 public:
  using Step = std::function<void(HeadlessDriver&)>;

  // Starts the window system on a screen of columns x rows cells.
  HeadlessDriver(int columns = 80, int rows = 25);
  // Starts it on a screen of pixels: surface drawn with look, both kept by
  // the caller for as long as the driver lives. Resize then takes pixels.
  HeadlessDriver(Surface& surface, const Look& look);
  ~HeadlessDriver() override;
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // What the program reads as the current moment, and the folder of its
  // settings files (WIN.INI and the rest), until the driver ends.
  void FixClock(const DOSDATETIME& moment);
  void UseSettingsFolder(const std::string& folder);

  // Adds a step to the script.
  HeadlessDriver& Then(Step step);

  // Input, for use inside steps (or before the program first waits).
  void Key(WORD virtualKey, bool shift = false, bool control = false, bool alt = false);
  // Types Windows-1252 text, one key per character.
  void Type(std::string_view ansi);
  // Mouse actions at client coordinates of a window.
  void Click(HWND window, int x, int y);
  void DoubleClick(HWND window, int x, int y);
  void RightClick(HWND window, int x, int y);
  // At the centre of a window (a control).
  void Click(HWND window);
  void DoubleClick(HWND window);
  void ClickScreen(int x, int y, int button = 0);
  // Presses the left button at one client point and releases it at another,
  // moving over the points between.
  void Drag(HWND window, POINT from, POINT to);
  void Wheel(HWND window, bool up);
  // A screen of cells: its new size in cells. A screen of pixels: its
  // surface has been resized to width x height pixels already.
  void Resize(int columns, int rows);
  void EndSession();

  // What a person sees.
  std::vector<std::string> ScreenLines() const;  // UTF-8, one per row
  std::string ScreenLine(int row) const;
  int Beeps() const { return beeps_; }
  // The busy state of every cursor change, in order.
  const std::vector<bool>& CursorChanges() const { return cursorChanges_; }
  int Shows() const { return shows_; }
  // What the display showed besides the cells when it was last shown.
  const DisplayState& LastDisplayState() const { return lastState_; }
  // A screen of pixels: the bounds of everything it was told changed since
  // it started (or since ClearDamage).
  const RECT& Damage() const { return damage_; }
  void ClearDamage() { damage_ = RECT{}; }

  // Where the program waited when the steps last ran out; empty while they
  // have not.
  const std::string& EndedWaitingIn() const { return endedWaitingIn_; }
  bool Ended() const { return ended_; }
  // How many times the program has waited for input.
  int Waits() const { return waits_; }

  // Display and InputSource.
  void Show(const CellGrid& grid, const DisplayState& state) override;
  void ShowPixels(const RECT& damaged, const DisplayState& state) override;
  void Beep() override { ++beeps_; }
  void CursorChanged(bool busy) override { cursorChanges_.push_back(busy); }
  bool NextEvent(InputEvent& event, const std::string& waitingIn) override;

 private:
  void Mouse(MouseEvent::Action action, int button, POINT screen);
  POINT ScreenPoint(HWND window, int x, int y) const;

  std::deque<Step> steps_;
  std::deque<InputEvent> pending_;
  std::string endedWaitingIn_;
  bool ended_ = false;
  int waits_ = 0;
  int beeps_ = 0;
  int shows_ = 0;
  std::vector<bool> cursorChanges_;
  DisplayState lastState_;
  bool pixels_ = false;
  RECT damage_;
  uint32_t timeMs_ = 0;
  bool clockFixed_ = false;
  bool settingsFolderSet_ = false;
};

}  // namespace platform
