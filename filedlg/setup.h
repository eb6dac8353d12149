// What the file dialogs and the warning box take from the running program:
// its instance (for the templates and the string table), its name (the
// caption of every box) and the library's error reporting. The main-window
// state that holds the first two is not theirs to reach, so the program
// hands them over once, at start, with SetupFileDialogs.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace filedlg {

// The shapes of the support library's UPRINTERROR and UGETERRORCODE, so that
// the program passes those two functions as they are.
using ErrorPrinter = void (*)(platform::HINSTANCE instance, platform::HWND owner, const char* caption,
                              int16_t errorCode, const char* argument, int16_t base);
using ErrorCodeReader = int16_t (*)();

struct FileDialogSetup {
  platform::HINSTANCE instance;
  const char* programName = "";  // copied; at most kProgramNameMax characters are kept
  // Null for the library's own UPRINTERROR and UGETERRORCODE; tests put
  // others here to see what the dialogs report.
  ErrorPrinter printError = nullptr;
  ErrorCodeReader getErrorCode = nullptr;
};

// Room for the program's name: the string table's buffers are 80 bytes.
inline constexpr int kProgramNameMax = 79;

void SetupFileDialogs(const FileDialogSetup& setup);

// What the setup gave, for the dialogs and ShowMessage.
platform::HINSTANCE ProgramInstance();
const char* ProgramName();
void PrintError(platform::HWND owner, int16_t errorCode, const char* argument, int16_t base);
int16_t GetErrorCode();

}  // namespace filedlg
