// INI files: a parser that classifies each line of the text, lookups over
// those lines, and edits that splice the text so that every line not edited
// keeps its bytes (comments, order, spacing, line breaks, unknown lines).
#include "platform/profile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/program_name.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kWinIni[] = "WIN.INI";

std::string settingsFolder;  // empty: the environment's

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold: names in other characters match exactly, whatever
// the locale, as they did in the old platform's own comparison.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

struct Line {
  enum Kind { kOther, kSection, kEntry };
  Kind kind = kOther;
  std::size_t begin = 0;     // first byte of the line
  std::size_t end = 0;       // past its line break
  bool hasBreak = false;     // the last line of a file may lack one
  std::string_view name;     // the section's name or the entry's key
  std::string_view value;    // the entry's value, a view into the text
};

std::vector<Line> Parse(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    Line line;
    line.begin = begin;
    const std::size_t newline = text.find('\n', begin);
    line.hasBreak = newline != std::string_view::npos;
    line.end = line.hasBreak ? newline + 1 : text.size();
    std::string_view content = text.substr(begin, (line.hasBreak ? newline : text.size()) - begin);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);

    const std::string_view trimmed = Trim(content);
    const std::size_t equals = content.find('=');
    if (!trimmed.empty() && trimmed.front() == '[') {
      const std::size_t close = trimmed.find(']');
      if (close != std::string_view::npos) {
        line.kind = Line::kSection;
        line.name = Trim(trimmed.substr(1, close - 1));
      }
    } else if (!trimmed.empty() && trimmed.front() != ';' && equals != std::string_view::npos) {
      line.name = Trim(content.substr(0, equals));
      if (!line.name.empty()) {
        line.kind = Line::kEntry;
        line.value = Trim(content.substr(equals + 1));
        // An empty value still needs a place for a new one: just after '='.
        if (line.value.empty()) line.value = content.substr(equals + 1, 0);
      }
    }
    lines.push_back(line);
    begin = line.end;
  }
  return lines;
}

// The lines of a section: its header, then its body up to the next header.
struct SectionRange {
  std::size_t header;
  std::size_t bodyEnd;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Line::kSection || !SameName(lines[i].name, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].kind != Line::kSection) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

// The first entry of the key in the section, as the old platform found it.
std::optional<std::size_t> FindEntry(const std::vector<Line>& lines, const SectionRange& section,
                                     std::string_view key) {
  for (std::size_t i = section.header + 1; i < section.bodyEnd; ++i) {
    if (lines[i].kind == Line::kEntry && SameName(lines[i].name, key)) return i;
  }
  return std::nullopt;
}

std::string EnvironmentSettingsFolder() {
  // A relative XDG_CONFIG_HOME is to be ignored, like an empty one.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/" + GetProgramName();
  const char* home = std::getenv("HOME");
  std::string homeFolder = home != nullptr ? home : "";
  if (homeFolder.empty()) {
    passwd entry{};
    passwd* found = nullptr;
    char scratch[4096];
    if (getpwuid_r(getuid(), &entry, scratch, sizeof scratch, &found) == 0 && found != nullptr) {
      homeFolder = found->pw_dir;
    }
  }
  return homeFolder + "/.config/" + GetProgramName();
}

bool InSettingsFolder(const char* file) { return std::strchr(file, '/') == nullptr; }

// The full path of a profile, or nothing when the name is unusable.
std::optional<std::string> ProfilePath(const char* file) {
  if (file == nullptr || *file == '\0') return std::nullopt;
  const std::string name = InSettingsFolder(file) ? GetSettingsFolder() + "/" + file : file;
  OFSTRUCT info;
  if (OpenFile(name.c_str(), &info, OF_PARSE) == HFILE_ERROR) return std::nullopt;
  return std::string(info.szPathName);
}

// The whole text of a file; nothing when it cannot be read, with the reason
// left in the last file error.
std::optional<std::string> ReadText(const std::string& path) {
  OFSTRUCT info;
  const HFILE file = OpenFile(path.c_str(), &info, OF_READ);
  if (file == HFILE_ERROR) return std::nullopt;
  std::string text;
  char chunk[4096];
  for (;;) {
    const int32_t got = _lread(file, chunk, sizeof chunk);
    if (got == HFILE_ERROR) {
      _lclose(file);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  _lclose(file);
  return text;
}

std::optional<std::string_view> FindValue(std::string_view text, const char* section,
                                          const char* key) {
  if (section == nullptr || key == nullptr) return std::nullopt;
  const std::vector<Line> lines = Parse(text);
  const std::optional<SectionRange> range = FindSection(lines, Trim(section));
  if (!range) return std::nullopt;
  const std::optional<std::size_t> entry = FindEntry(lines, *range, Trim(key));
  if (!entry) return std::nullopt;
  return lines[*entry].value;
}

// Reading never fails to its caller: every failure gives the default, and
// must not disturb the error code that the program may be about to show.
std::optional<std::string> ReadValue(const char* section, const char* key, const char* file) {
  KeepLastFileError keep;
  const std::optional<std::string> path = ProfilePath(file);
  if (!path) return std::nullopt;
  const std::optional<std::string> text = ReadText(*path);
  if (!text) return std::nullopt;
  const std::optional<std::string_view> value = FindValue(*text, section, key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

// A name or value that would not read back as itself.
bool Writable(const char* section, const char* key, const char* value) {
  const std::string_view sectionText(section);
  if (HasLineBreak(sectionText) || sectionText.find(']') != sectionText.npos) return false;
  if (key != nullptr) {
    const std::string_view keyText = Trim(key);
    if (keyText.empty() || HasLineBreak(keyText) || keyText.find('=') != keyText.npos ||
        keyText.front() == ';' || keyText.front() == '[') {
      return false;
    }
  }
  return value == nullptr || !HasLineBreak(value);
}

// The text with the edit applied. A file that breaks its lines with CR LF
// gets CR LF in the lines added, too.
std::string Edit(const std::string& text, const char* section, const char* key,
                 const char* value) {
  const std::vector<Line> lines = Parse(text);
  const std::optional<SectionRange> range = FindSection(lines, Trim(section));
  const std::size_t firstBreak = text.find('\n');
  const std::string eol = firstBreak != text.npos && firstBreak > 0 && text[firstBreak - 1] == '\r'
                              ? "\r\n"
                              : "\n";
  const auto spliced = [&text](std::size_t from, std::size_t to, const std::string& with) {
    return text.substr(0, from) + with + text.substr(to);
  };

  if (key == nullptr) {
    if (!range) return text;
    const std::size_t end = range->bodyEnd < lines.size() ? lines[range->bodyEnd].begin : text.size();
    return spliced(lines[range->header].begin, end, "");
  }
  const std::optional<std::size_t> entry = range ? FindEntry(lines, *range, Trim(key)) : std::nullopt;
  if (value == nullptr) {
    if (!entry) return text;
    return spliced(lines[*entry].begin, lines[*entry].end, "");
  }
  if (entry) {
    // Only the value's bytes change; the key's spelling, the blanks around
    // '=' and whatever follows the value stay.
    const std::size_t at = static_cast<std::size_t>(lines[*entry].value.data() - text.data());
    return spliced(at, at + lines[*entry].value.size(), value);
  }

  const std::string newEntry = std::string(Trim(key)) + "=" + value;
  if (range) {
    // After the section's last entry, so that comments and blank lines that
    // lead to the next section stay in front of it.
    std::size_t after = range->header;
    for (std::size_t i = range->header + 1; i < range->bodyEnd; ++i) {
      if (lines[i].kind == Line::kEntry) after = i;
    }
    const Line& line = lines[after];
    return spliced(line.end, line.end, line.hasBreak ? newEntry + eol : eol + newEntry);
  }

  std::string appended = text;
  if (!appended.empty()) {
    if (appended.back() != '\n') appended += eol;
    const bool endsBlank = appended.size() >= 2 * eol.size() &&
                           appended.compare(appended.size() - 2 * eol.size(), eol.size(), eol) == 0;
    if (!endsBlank) appended += eol;
  }
  return appended + "[" + std::string(Trim(section)) + "]" + eol + newEntry + eol;
}

// Folders of the settings path that are missing, made private to the user as
// a configuration folder should be.
void MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    mkdir(folder.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

// Puts the text in the file's place through a file beside it, so that the
// file is whole at every moment. The new file keeps the old one's permissions.
bool ReplaceText(const std::string& path, const std::string& text) {
  const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
  OFSTRUCT info;
  const HFILE file = OpenFile(temporary.c_str(), &info, OF_CREATE | OF_WRITE);
  if (file == HFILE_ERROR) return false;
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) fchmod(file, status.st_mode & 07777);
  bool written = _lwrite(file, text.data(), static_cast<uint32_t>(text.size())) ==
                     static_cast<int32_t>(text.size()) &&
                 FlushFile(file);
  // A failed close can be the first report of a failed write.
  written = _lclose(file) == 0 && written;
  if (written && RenameFile(temporary.c_str(), path.c_str())) return true;
  KeepLastFileError keep;
  RemoveFile(temporary.c_str());
  return false;
}

}  // namespace

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* file) {
  const std::optional<std::string> value = ReadValue(section, key, file);
  if (!value) return defaultValue;
  std::string_view digits = *value;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return defaultValue;
  // Too many digits wrap around modulo 2^32 rather than being undefined.
  uint32_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int>(negative ? 0u - number : number);
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::optional<std::string> value = ReadValue(section, key, file);
  const std::string_view text = value ? std::string_view(*value)
                                : defaultValue != nullptr ? std::string_view(defaultValue)
                                                          : std::string_view();
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  text.copy(buffer, length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  // All three null asked the old platform to write its cached profiles out;
  // nothing is cached here, so that is done at once.
  if (section == nullptr) return key == nullptr && value == nullptr;
  if (!Writable(section, key, value)) return false;
  const std::optional<std::string> path = ProfilePath(file);
  if (!path) return false;

  // Only a file that is not there yet starts afresh: any other failure to
  // read it would lose what it holds.
  struct stat status {};
  const bool missing = stat(path->c_str(), &status) != 0 && errno == ENOENT;
  std::optional<std::string> text = missing ? std::string() : ReadText(*path);
  if (!text) return false;
  const std::string edited = Edit(*text, section, key, value);
  if (edited == *text) return true;
  if (InSettingsFolder(file)) MakeFolders(path->substr(0, path->rfind('/')));
  return ReplaceText(*path, edited);
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

int GetProfileString(const char* section, const char* key, const char* defaultValue,
                     char* buffer, int size) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

void SetSettingsFolder(const char* path) { settingsFolder = path != nullptr ? path : ""; }

std::string GetSettingsFolder() {
  return settingsFolder.empty() ? EnvironmentSettingsFolder() : settingsFolder;
}

}  // namespace platform
