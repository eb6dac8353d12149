// The window and message engine of SDRLIB11: the document caption, the
// window placement in a private settings file, the standard message boxes and
// the text of a system error code. The exported C functions are thin
// wrappers over these; tests reach them directly.
//
// Every text is Windows-1252 and every text these build is cut to its limit,
// so nothing a caller gives can make them write past a buffer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace sdrlib {

// The longest texts, in characters before the NUL.
inline constexpr int kCaptionLimit = 49;
inline constexpr int kErrorStringLimit = 63;  // the string loaded from the table
inline constexpr int kErrorTextLimit = 127;
inline constexpr int kFormattedBoxLimit = 119;
inline constexpr int kSaveQuestionLimit = 115;
inline constexpr int kWindowValueLimit = 79;

// The error code for which nothing is shown at all.
inline constexpr int16_t kSilentErrorCode = 53;

// applicationName, " - " when it is not empty, then fileName or "(nimetön)"
// when that is empty (null reads as empty). A text that is too long keeps
// the end of the file name, which tells the user what the file is, behind
// "..." in place of its start; the application name gives way only when it
// would leave the file name less than kShortestFileTail characters.
inline constexpr int kShortestFileTail = 16;
std::string BuildCaption(const char* applicationName, const char* fileName);
void SetDocumentCaption(platform::HWND window, const char* applicationName, const char* fileName);

// The text for errorCode: string base + errorCode (16-bit sum) of the
// instance's table used as a format for argument, or "DOS Error %d" with
// the code when the string is missing or empty. False, with nothing built,
// for kSilentErrorCode.
bool BuildErrorText(platform::HINSTANCE instance, int16_t errorCode, const char* argument,
                    int16_t base, std::string& text);
void PrintError(platform::HINSTANCE instance, platform::HWND owner, const char* caption,
                int16_t errorCode, const char* argument, int16_t base);

// The numbers of a "Window" value: left, top, width, height and whether the
// window was maximized. Pieces are separated by runs of blanks; each reads
// as an optional sign and digits (none read 0), cut to 16 bits. Pieces that
// are missing read as kUnknownPlace, a missing maximized number as 0.
inline constexpr int16_t kUnknownPlace = -1;
struct WindowValue {
  int16_t left = kUnknownPlace;
  int16_t top = kUnknownPlace;
  int16_t width = kUnknownPlace;
  int16_t height = kUnknownPlace;
  int16_t maximized = 0;
  friend bool operator==(const WindowValue&, const WindowValue&) = default;
};
WindowValue ParseWindowValue(const char* text);

// The placement read back from the settings file. showCommand is the start's
// show command, made maximized when the window was kept maximized and the
// start was neither as an icon nor already maximized.
struct DeskPlacement {
  WindowValue window;
  int16_t saveSettings = 0;
  int16_t showCommand = 0;
};
DeskPlacement ReadDesk(const char* section, const char* settingsFile, int16_t showCommand);

// Writes "SaveSettings" when it changed during the run, and the window's
// placement when saving is on. A write that fails is not reported and leaves
// the last file error as it was.
void SaveDesk(platform::HWND window, const char* section, const char* settingsFile,
              int16_t saveSettings, int16_t saveSettingsAtStart);

// The formatted boxes: format takes argument for its conversion (see
// platform::wsprintfArray).
int16_t OkMessageBox(platform::HWND owner, const char* caption, const char* format,
                     uintptr_t argument, int16_t beep);
// IDYES or IDNO; a box that could not be shown counts as No, the answer that
// changes nothing.
int16_t YesNoMessageBox(platform::HWND owner, const char* caption, const char* format,
                        uintptr_t argument);

// Asks whether to save the changes of fileName; Yes sends saveCommand to the
// window, whose answer 0 means nothing was saved. IDYES only after a save,
// IDNO, or IDCANCEL for Cancel, a failed save or a box that could not be
// shown, so that no caller discards changes that were not saved.
int16_t AskAboutSave(platform::HWND window, const char* caption, const char* fileName,
                     uint16_t saveCommand);

}  // namespace sdrlib
