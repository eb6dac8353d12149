// The notice on a terminal that is too small, and the display that shows it.
#include "platform/terminal_size.h"

#include <array>

#define NCURSES_NOMACROS
#include <curses.h>

namespace platform::terminal {
namespace {

// Digits come out last first, so each goes in at the front: 80 gives 0, then 8 before it. The loop
// runs once even for zero, which yields "0"; a negative value counts as zero.
std::u32string Number(int value) {
  std::u32string digits;
  if (value < 0) value = 0;
  do {
    digits.insert(digits.begin(), static_cast<char32_t>(U'0' + value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

// Replaces one character by one, so a form that fitted the width still fits afterwards.
std::u32string InLetters(std::u32string text, CharacterSet set) {
  if (set != CharacterSet::kAscii) return text;
  for (char32_t& ch : text) {
    if (ch == U'ä') ch = U'a';
    if (ch == U'×') ch = U'x';
  }
  return text;
}

}  // namespace

bool TooSmall(int columns, int rows) { return columns < kSmallestColumns || rows < kSmallestRows; }

std::u32string SmallTerminalNotice(int columns, int rows, CharacterSet set) {
  const std::u32string smallest = Number(kSmallestColumns) + U" × " + Number(kSmallestRows);
  const std::array<std::u32string, 4> forms = {
      U"Pääte on liian pieni (" + Number(columns) + U" × " + Number(rows) +
          U"): suurenna se vähintään kokoon " + smallest + U".",
      U"Pääte on liian pieni: vähintään " + smallest,
      U"Vähintään " + smallest,
      smallest,
  };
  // Cast unclamped, a negative count would become a huge width and the longest form would seem to
  // fit.
  const auto width = static_cast<std::size_t>(columns < 0 ? 0 : columns);
  // Longest first, so the order of forms matters: at 39 columns the second form just fits, at 30
  // the third (17 characters).
  for (const std::u32string& form : forms) {
    if (form.size() <= width) return InLetters(form, set);
  }
  return InLetters(forms.back().substr(0, width), set);
}

bool SizeGuardedDisplay::TerminalTooSmall() const { return TooSmall(COLS, LINES); }

void SizeGuardedDisplay::Redraw() {
  screen_.Redraw();
  // Lets ShowNotice draw again even at an unchanged size.
  noticeShown_ = false;
}

void SizeGuardedDisplay::Show(const CellGrid& grid, const DisplayState& state) {
  if (TerminalTooSmall()) {
    ShowNotice();
    return;
  }
  // The notice erased cells that screen_ still records as shown; without this, unchanged ones
  // would stay blank.
  if (noticeShown_) Redraw();
  screen_.Show(grid, state);
}

void SizeGuardedDisplay::ShowNotice() {
  // A new size can change the wording and the centring, so it draws again.
  if (noticeShown_ && noticeColumns_ == COLS && noticeRows_ == LINES) return;
  noticeShown_ = true;
  noticeColumns_ = COLS;
  noticeRows_ = LINES;
  const std::u32string notice = SmallTerminalNotice(COLS, LINES, set_);
  const std::wstring text(notice.begin(), notice.end());
  werase(stdscr);
  const int column = (COLS - static_cast<int>(text.size())) / 2;
  mvwaddnwstr(stdscr, LINES / 2, column < 0 ? 0 : column, text.c_str(), static_cast<int>(text.size()));
  curs_set(0);
  wrefresh(stdscr);
}

}  // namespace platform::terminal
