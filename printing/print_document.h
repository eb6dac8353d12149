// A view as it goes to paper: its title line, its column heading, its lines
// as the screen shows them and, where the bars are on, each line's bar. The
// reports compute every text and fraction; what prints them only lays them
// out on pages.
//
// Every text is Windows-1252, as all of the program's texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace printing {

struct PrintBar {
  bool expense = false;  // red for expense, green for income
  double fraction = 0;   // of the full length; 0 or less draws nothing, more than 1 is cut at the edge
};

struct PrintLine {
  std::string text;              // may be empty: a blank line
  std::optional<PrintBar> bar;   // the row's bar, when the view carries bars
};

struct PrintDocument {
  std::string title;              // the title line, first on every page
  std::string heading;            // the column heading under it, repeated on every page; may be empty
  int underlined = 0;             // how many characters of the heading carry the underline
  bool legend = false;            // the colours' legend ("Tulot:", "Menot:") above the heading
  std::vector<PrintLine> lines;
};

}  // namespace printing
