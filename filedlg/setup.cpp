// The program-wide services of the file dialogs and the warning box.
#include "filedlg/setup.h"

#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"

namespace filedlg {
namespace {

// Reads the instance and name from the program state at each call, and reports errors through two
// replaceable pointers; a null one falls back to the library's function.
ErrorPrinter printer = nullptr;
ErrorCodeReader codeReader = nullptr;

}  // namespace

// Replaces both pointers together, so a default FileDialogSetup brings back the library's
// functions.
void SetupFileDialogs(const FileDialogSetup& setup) {
  printer = setup.printError;
  codeReader = setup.getErrorCode;
}

platform::HINSTANCE ProgramInstance() { return state::mainWindow.instance; }
const char* ProgramName() { return state::mainWindow.programName; }

void PrintError(platform::HWND owner, int16_t errorCode, const char* argument, int16_t base) {
  (printer != nullptr ? printer : UPRINTERROR)(ProgramInstance(), owner, ProgramName(), errorCode, argument, base);
}

int16_t GetErrorCode() { return (codeReader != nullptr ? codeReader : UGETERRORCODE)(); }

}  // namespace filedlg
