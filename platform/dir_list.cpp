// The host's folders as list box rows: what LB_DIR lists, and the dialog
// helpers DlgDirList and DlgDirSelect on top of it.
//
// Names travel as Windows-1252 in the lists and as UTF-8 on the host. A name
// that Windows-1252 cannot hold shows with "?" for what is missing, and the
// name given back for it names nothing on the host: such files cannot be
// chosen through these lists.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/charset.h"
#include "platform/controls.h"
#include "platform/dialog_dir.h"
#include "platform/file.h"
#include "platform/listbox_internal.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using internal::ListEntry;
using internal::ListRowKind;

// Matches a Windows-1252 name against a pattern with "*" (any run of
// characters) and "?" (any one), letters without regard to case, as the
// old platform's names had no case.
bool Matches(const std::string& name, const std::string& pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starAt = std::string::npos;
  std::size_t resumeAt = 0;
  auto same = [](char a, char b) {
    return AnsiLowerChar(static_cast<unsigned char>(a)) == AnsiLowerChar(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// "*.*" and "name.*" also take names without any extension, as people who
// type them expect.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (Matches(name, pattern)) return true;
  const bool anyExtension = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
  return anyExtension && name.find('.') == std::string::npos &&
         Matches(name, pattern.substr(0, pattern.size() - 2));
}

// Without regard to case; names that differ only in case keep a fixed order.
bool NameBefore(const ListEntry& a, const ListEntry& b) {
  const int order = internal::CompareAnsiNoCase(a.text, b.text);
  return order != 0 ? order < 0 : a.text < b.text;
}

struct SplitSpec {
  std::string folder;   // Windows-1252, with its trailing "/"; empty: the current one
  std::string pattern;  // never empty
};

SplitSpec Split(const std::string& request) {
  SplitSpec split;
  const std::size_t slash = request.rfind('/');
  if (slash != std::string::npos) {
    split.folder = request.substr(0, slash + 1);
    split.pattern = request.substr(slash + 1);
  } else {
    split.pattern = request;
  }
  if (split.pattern.empty()) split.pattern.assign(1, '*');
  return split;
}

bool IsRoot(const fs::path& folder) {
  std::error_code error;
  const fs::path canonical = fs::canonical(folder, error);
  return !error && canonical == canonical.root_path();
}

// The current directory for a label of the given width in cells: a path
// that does not fit loses its start to an ellipsis, so the folder's own name
// shows. A "&" is doubled, or the label would take it for a mnemonic.
std::string PathForLabel(const std::string& ansiPath, int cells) {
  std::string shown = ansiPath;
  if (cells > 0 && static_cast<int>(shown.size()) > cells) {
    const std::string end = shown.substr(shown.size() - static_cast<std::size_t>(cells - 1));
    shown.assign(1, '\x85').append(end);
  }
  std::string escaped;
  for (char c : shown) {
    escaped += c;
    if (c == '&') escaped += '&';
  }
  return escaped;
}

}  // namespace

namespace internal {

bool ListDirectory(const std::string& request, UINT attributes, std::vector<ListEntry>* entries) {
  const SplitSpec split = Split(request);
  const fs::path folder = split.folder.empty() ? fs::path(".") : fs::path(AnsiToUtf8(split.folder));
  const bool folders = (attributes & DDL_DIRECTORY) != 0;
  const bool files = (attributes & DDL_EXCLUSIVE) == 0;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return false;
  std::vector<ListEntry> folderRows;
  std::vector<ListEntry> fileRows;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string hostName = it->path().filename().string();
    if (hostName.empty() || hostName[0] == '.') continue;
    const std::string name = Utf8ToAnsi(hostName);
    std::error_code kindError;
    // Links count as what they lead to; a broken one is nothing to list.
    if (it->is_directory(kindError)) {
      if (folders) folderRows.push_back(ListEntry{"[" + name + "]", ListRowKind::kFolder});
    } else if (it->is_regular_file(kindError)) {
      if (files && MatchesPattern(name, split.pattern)) fileRows.push_back(ListEntry{name, ListRowKind::kFile});
    }
  }
  std::sort(folderRows.begin(), folderRows.end(), NameBefore);
  std::sort(fileRows.begin(), fileRows.end(), NameBefore);
  entries->clear();
  if (folders && !IsRoot(folder)) entries->push_back(ListEntry{"[..]", ListRowKind::kFolder});
  entries->insert(entries->end(), folderRows.begin(), folderRows.end());
  entries->insert(entries->end(), fileRows.begin(), fileRows.end());
  return true;
}

}  // namespace internal

int DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT fileType) {
  const std::string request = pathSpec != nullptr ? pathSpec : "";
  const SplitSpec split = Split(request);
  const HWND list = listId != 0 ? GetDlgItem(dialog, listId) : HWND{};
  if (listId != 0 && !list) return 0;
  if (!split.folder.empty() && !SetCurrentDir(AnsiToUtf8(split.folder).c_str())) return 0;
  // The pattern is never longer than the request it came from, except the "*"
  // of an empty request, which is not written back.
  if (pathSpec != nullptr && !request.empty()) std::memcpy(pathSpec, split.pattern.c_str(), split.pattern.size() + 1);
  if (list) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // A folder that cannot be read lists as empty: the user sees there is
    // nothing to reach in it and can go back up.
    SendMessage(list, LB_DIR, static_cast<WPARAM>(fileType), reinterpret_cast<LPARAM>(split.pattern.c_str()));
  }
  if (staticId != 0) {
    if (const HWND label = GetDlgItem(dialog, staticId)) {
      RECT client;
      GetClientRect(label, &client);
      SetWindowText(label, PathForLabel(Utf8ToAnsi(GetCurrentDir()), client.right / std::max(1, internal::CurrentLook().Metrics(TextFont::kDialog).averageWidth)).c_str());
    }
  }
  return 1;
}

BOOL DlgDirSelectEx(HWND dialog, char* buffer, int size, int listId) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  const HWND list = GetDlgItem(dialog, listId);
  const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
  ListEntry row;
  if (selected < 0 || !internal::ListBoxRow(list, static_cast<int>(selected), &row)) return 0;
  // Rows the program added itself are read the classic way: a name in
  // brackets is a folder.
  const bool bracketed = row.text.size() >= 2 && row.text.front() == '[' && row.text.back() == ']';
  const bool folder = row.kind == ListRowKind::kFolder || (row.kind == ListRowKind::kText && bracketed);
  const std::string name = folder ? row.text.substr(1, row.text.size() - 2) + "/" : row.text;
  const std::size_t count = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), count);
  buffer[count] = '\0';
  return folder ? 1 : 0;
}

BOOL DlgDirSelect(HWND dialog, char* buffer, int listId) {
  return DlgDirSelectEx(dialog, buffer, kDlgDirSelectMax + 1, listId);
}

}  // namespace platform
