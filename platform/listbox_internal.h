// What the list box and the directory listing share inside the library.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::internal {

// Where a row came from: the program's own text, or a file or folder that
// LB_DIR listed. DlgDirSelect reads a listed row by its kind, so a file
// whose name happens to be in brackets is still a file.
enum class ListRowKind { kText, kFile, kFolder };

struct ListEntry {
  std::string text;  // Windows-1252, as the row shows it
  ListRowKind kind = ListRowKind::kText;
};

// The entries that LB_DIR adds for a Windows-1252 request (an optional folder
// part and a pattern) and DDL_ attributes: "[..]" first, then the folders,
// then the matching files, each group sorted without regard to case. False
// when the folder cannot be read.
bool ListDirectory(const std::string& request, UINT attributes, std::vector<ListEntry>* entries);

// The text and kind of a row of a list box; false when it has no such row.
bool ListBoxRow(HWND list, int index, ListEntry* entry);

// Texts compared without regard to letter case; the order of the list
// boxes' sorting.
int CompareAnsiNoCase(const std::string& a, const std::string& b);

}  // namespace platform::internal
