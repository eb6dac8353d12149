// A terminal too small for the program's screen: instead of a screen cut
// off at its edges, the terminal shows a one-line notice until it is made
// larger. Meanwhile the window system keeps the last size that was large
// enough, so that no window is squeezed or moved by a passing shrink, and
// the keys and the mouse rest, so that nothing is done unseen.
#pragma once

#include <string>

#include "platform/front_end.h"
#include "platform/terminal_output.h"

namespace platform::terminal {

inline constexpr int kSmallestColumns = 40;
inline constexpr int kSmallestRows = 12;

bool TooSmall(int columns, int rows);

// The notice on a terminal of that size: the longest of its forms that fits
// in the columns (the shortest cut to them), in the character set's letters.
std::u32string SmallTerminalNotice(int columns, int rows, CharacterSet set);

// The display on the ncurses screen, which shows the notice in place of the
// screen while the terminal is too small.
class SizeGuardedDisplay final : public Display {
 public:
  SizeGuardedDisplay(CursesDisplay& screen, CharacterSet set) : screen_(screen), set_(set) {}
  void Show(const CellGrid& grid, const DisplayState& state) override;
  void Beep() override { screen_.Beep(); }
  void CursorChanged(bool busy) override { screen_.CursorChanged(busy); }
  // The terminal's screen was lost or changed its size: all of it is drawn
  // again at the next Show.
  void Redraw();
  // Whether the terminal is too small now, by ncurses' idea of its size.
  bool TerminalTooSmall() const;
  // Shows the notice now, unless it shows already at this size.
  void ShowNotice();

 private:
  CursesDisplay& screen_;
  CharacterSet set_;
  bool noticeShown_ = false;
  int noticeColumns_ = 0;
  int noticeRows_ = 0;
};

}  // namespace platform::terminal
