// The window and message engine of SDRLIB11; see window_utils.h.
#include "supportlib/window_utils.h"

#include <algorithm>
#include <string_view>

#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/window.h"
#include "platform/wsprintf.h"

namespace sdrlib {
namespace {

// Builds captions and message texts within fixed limits, and keeps a window's placement in a
// settings file. The placement travels as one text of five numbers: SaveDesk prints it and
// ReadDesk has ParseWindowValue take it apart, so both must agree on order and separator. Message
// texts are formatted into a local buffer first and then shown, and the box's answer is narrowed
// to the few values callers expect. Nothing is remembered between calls except what the settings
// file holds.
constexpr const char* kUnnamed = "(nimet\xF6n)";
constexpr const char* kSaveSettingsKey = "SaveSettings";
constexpr const char* kWindowKey = "Window";
// Shaped like a stored value, so a missing key goes through the same parser; the final 0 keeps it
// from forcing a maximized start.
constexpr const char* kWindowDefault = "-1 -1 -1 -1 0";
constexpr std::string_view kEllipsis = "...";

// A string_view must not be built from a null pointer, so null becomes the empty text here.
std::string_view TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One piece of a "Window" value: the old reader kept 16 bits, so the digits
// are summed modulo 2^16, which gives the low 16 bits of any length of number.
int16_t ReadPiece(std::string_view piece) {
  bool negative = false;
  if (!piece.empty() && (piece.front() == '-' || piece.front() == '+')) {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  uint16_t value = 0;
  for (const char c : piece) {
    // The first other character ends the number: "12x" gives 12, and a piece without leading
    // digits gives 0.
    if (!IsDigit(c)) break;
    // "70000" passes 7000 and then wraps to 70000 - 65536 = 4464.
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
  }
  // Negated in unsigned arithmetic: "-1" becomes 65535, which the cast below turns into -1.
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

int16_t ShowFormattedBox(platform::HWND owner, const char* caption, const char* format,
                         uintptr_t argument, platform::UINT flags) {
  char text[kFormattedBoxLimit + 1];
  platform::wsprintfArray(text, sizeof text, format, {&argument, 1});
  return static_cast<int16_t>(platform::MessageBox(owner, text, caption, flags));
}

}  // namespace

std::string BuildCaption(const char* applicationName, const char* fileName) {
  std::string_view application = TextOrEmpty(applicationName);
  std::string_view file = TextOrEmpty(fileName);
  if (file.empty()) file = kUnnamed;
  const std::size_t limit = kCaptionLimit;
  // The length of " - ", which is left out when there is no application name to set apart.
  const std::size_t separator = application.empty() ? 0 : 3;
  // The file name's end has the first claim on the room; the application
  // name keeps the rest.
  const std::size_t fileRoom = std::min(file.size(), std::size_t{kShortestFileTail});
  // A file name shorter than the reserved tail claims only its own length, so the application name
  // is cut no more than needed.
  if (application.size() + separator + fileRoom > limit) {
    application = application.substr(0, limit - separator - fileRoom);
  }
  std::string caption(application);
  if (separator != 0) caption += " - ";
  const std::size_t room = limit - caption.size();
  if (file.size() <= room) {
    caption += file;
  } else {
    // With a limit of 49 and an uncut application name of 6 characters, room is 40, so a
    // 60-character file name shows "..." and its last 37. Getting here means room is at least
    // kShortestFileTail, which must not be smaller than the ellipsis or the subtraction would
    // wrap.
    caption += kEllipsis;
    caption += file.substr(file.size() - (room - kEllipsis.size()));
  }
  return caption;
}

void SetDocumentCaption(platform::HWND window, const char* applicationName, const char* fileName) {
  platform::SetWindowText(window, BuildCaption(applicationName, fileName).c_str());
}

bool BuildErrorText(platform::HINSTANCE instance, int16_t errorCode, const char* argument,
                    int16_t base, std::string& text) {
  // False tells PrintError to show no box; text is left as it was.
  if (errorCode == kSilentErrorCode) return false;
  // The string number is a 16-bit sum, as the old callers computed it.
  const auto id = static_cast<uint16_t>(base + errorCode);
  char format[kErrorStringLimit + 1];
  const int loaded = platform::LoadString(instance, id, format, sizeof format);
  char buffer[kErrorTextLimit + 1];
  // format is read only when a string was loaded; otherwise the code itself is shown and argument
  // goes unused.
  if (loaded > 0) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(argument);
    platform::wsprintfArray(buffer, sizeof buffer, format, {&value, 1});
  } else {
    platform::wsprintf(buffer, sizeof buffer, "DOS Error %d", static_cast<int>(errorCode));
  }
  text = buffer;
  return true;
}

void PrintError(platform::HINSTANCE instance, platform::HWND owner, const char* caption,
                int16_t errorCode, const char* argument, int16_t base) {
  std::string text;
  if (!BuildErrorText(instance, errorCode, argument, base, text)) return;
  platform::MessageBox(owner, text.c_str(), caption, platform::MB_OK);
}

WindowValue ParseWindowValue(const char* text) {
  WindowValue value;
  // The order here is the order of the numbers in the stored text; it must change together with
  // the format in SaveDesk.
  int16_t* const fields[] = {&value.left, &value.top, &value.width, &value.height,
                             &value.maximized};
  std::string_view rest = TextOrEmpty(text);
  for (int16_t* field : fields) {
    const std::size_t start = rest.find_first_not_of(' ');
    // A short text leaves the remaining fields at their initial values, and anything after the
    // fifth piece is ignored.
    if (start == rest.npos) break;
    rest.remove_prefix(start);
    // Without a further blank find gives npos, which min turns into the rest's length, so the last
    // piece needs no trailing blank.
    const std::size_t end = std::min(rest.find(' '), rest.size());
    *field = ReadPiece(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  return value;
}

DeskPlacement ReadDesk(const char* section, const char* settingsFile, int16_t showCommand) {
  DeskPlacement placement;
  // Set before the null check, so the early return still hands the caller's own show command back.
  placement.showCommand = showCommand;
  if (section == nullptr || settingsFile == nullptr) return placement;
  placement.saveSettings = static_cast<int16_t>(
      platform::GetPrivateProfileInt(section, kSaveSettingsKey, 0, settingsFile));
  char value[kWindowValueLimit + 1];
  platform::GetPrivateProfileString(section, kWindowKey, kWindowDefault, value, sizeof value,
                                    settingsFile);
  placement.window = ParseWindowValue(value);
  // A start as an icon (bit 2) or as maximized (which has the bit too) wins
  // over the kept state.
  if ((showCommand & 2) == 0 && placement.window.maximized != 0) {
    // A normal start, 1, becomes 3, which is the maximized show command.
    placement.showCommand = static_cast<int16_t>(showCommand | 3);
  }
  return placement;
}

void SaveDesk(platform::HWND window, const char* section, const char* settingsFile,
              int16_t saveSettings, int16_t saveSettingsAtStart) {
  if (section == nullptr || settingsFile == nullptr) return;
  // Declared ahead of both writes and alive until the function returns, on whichever path.
  const platform::KeepLastFileError keep;
  // Comes before the test of saveSettings, so that switching saving off is itself recorded.
  if (saveSettings != saveSettingsAtStart) {
    platform::WritePrivateProfileString(section, kSaveSettingsKey, saveSettings != 0 ? "1" : "0",
                                        settingsFile);
  }
  if (saveSettings == 0) return;
  platform::RECT rect;
  if (!platform::GetWindowRect(window, &rect)) return;
  // A maximized frame hangs over the screen's edges by its border; moving the
  // far edge in by the overhang stores the screen's size.
  if (rect.left < 0) rect.right += rect.left;
  if (rect.top < 0) rect.bottom += rect.top;
  // Clamped only after the far edges have moved, since the overhang is lost once left and top are
  // 0. A frame from -4,-4 to 1028,772 ends as 0,0 with size 1024 by 768.
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  char value[kWindowValueLimit + 1];
  // Stores width and height, not the far edges, in the order ParseWindowValue reads them.
  platform::wsprintf(value, sizeof value, "%d %d %d %d %d", rect.left, rect.top,
                     rect.right - rect.left, rect.bottom - rect.top,
                     platform::IsZoomed(window) ? 1 : 0);
  platform::WritePrivateProfileString(section, kWindowKey, value, settingsFile);
}

int16_t OkMessageBox(platform::HWND owner, const char* caption, const char* format,
                     uintptr_t argument, int16_t beep) {
  // Before the box, because MessageBox returns only once the user has answered.
  if (beep != 0) platform::MessageBeep(0);
  return ShowFormattedBox(owner, caption, format, argument,
                          platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

int16_t YesNoMessageBox(platform::HWND owner, const char* caption, const char* format,
                        uintptr_t argument) {
  const int16_t answer = ShowFormattedBox(owner, caption, format, argument,
                                          platform::MB_YESNO | platform::MB_ICONQUESTION);
  // Any answer other than Yes counts as No, a box that could not be shown included.
  return answer == platform::IDYES ? static_cast<int16_t>(platform::IDYES)
                                   : static_cast<int16_t>(platform::IDNO);
}

int16_t AskAboutSave(platform::HWND window, const char* caption, const char* fileName,
                     uint16_t saveCommand) {
  const char* name = fileName != nullptr && fileName[0] != '\0' ? fileName : kUnnamed;
  char text[kSaveQuestionLimit + 1];
  platform::wsprintf(text, sizeof text, "Talleta muutokset: %s", name);
  const int answer = platform::MessageBox(window, text, caption,
                                          platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
  if (answer == platform::IDYES) {
    // SendMessage returns after the window has handled the command, so the result is the save's
    // own outcome. A 0 is reported as Cancel, so that the caller does not go on as if the changes
    // were stored.
    if (platform::SendMessage(window, platform::WM_COMMAND, saveCommand, 0) == 0) {
      return platform::IDCANCEL;
    }
    return platform::IDYES;
  }
  // Only an explicit No lets the changes go; a closed or failed box counts as Cancel.
  return answer == platform::IDNO ? platform::IDNO : platform::IDCANCEL;
}

}  // namespace sdrlib
