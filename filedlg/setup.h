// What the file dialogs and the warning box take from the running program:
// its instance (for the templates and the string table) and its name (the
// caption of every box), both from the program state, and the library's
// error reporting, which tests may replace with SetupFileDialogs.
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
  // Null for the library's own UPRINTERROR and UGETERRORCODE; tests put
  // others here to see what the dialogs report.
  ErrorPrinter printError = nullptr;
  ErrorCodeReader getErrorCode = nullptr;
};

void SetupFileDialogs(const FileDialogSetup& setup);

// The program state's instance and name, for the dialogs and ShowMessage.
platform::HINSTANCE ProgramInstance();
const char* ProgramName();
void PrintError(platform::HWND owner, int16_t errorCode, const char* argument, int16_t base);
int16_t GetErrorCode();

}  // namespace filedlg
