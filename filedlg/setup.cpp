// The program-wide services of the file dialogs and the warning box.
#include "filedlg/setup.h"

#include <algorithm>
#include <cstring>

#include "supportlib/sdrlib11.h"

namespace filedlg {
namespace {

platform::HINSTANCE instance;
char programName[kProgramNameMax + 1] = "";
ErrorPrinter printer = nullptr;
ErrorCodeReader codeReader = nullptr;

}  // namespace

void SetupFileDialogs(const FileDialogSetup& setup) {
  instance = setup.instance;
  const char* name = setup.programName != nullptr ? setup.programName : "";
  const std::size_t length = std::min(std::strlen(name), static_cast<std::size_t>(kProgramNameMax));
  std::memcpy(programName, name, length);
  programName[length] = '\0';
  printer = setup.printError;
  codeReader = setup.getErrorCode;
}

platform::HINSTANCE ProgramInstance() { return instance; }
const char* ProgramName() { return programName; }

void PrintError(platform::HWND owner, int16_t errorCode, const char* argument, int16_t base) {
  (printer != nullptr ? printer : UPRINTERROR)(instance, owner, programName, errorCode, argument, base);
}

int16_t GetErrorCode() { return (codeReader != nullptr ? codeReader : UGETERRORCODE)(); }

}  // namespace filedlg
