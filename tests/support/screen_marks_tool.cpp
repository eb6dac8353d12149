// Prints the marks of a screen as the golden screens hold them
// (screen_marks.h), read from what "tmux capture-pane -p -e" writes on
// standard input, for the tmux suites to compare with the files.
#include <iostream>

#include "tests/support/screen_marks.h"

int main() {
  test_support::CaptureReader reader;
  std::cout << test_support::MarksSection(reader.Read(std::cin));
  return std::cout.good() ? 0 : 1;
}
