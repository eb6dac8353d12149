// The running program's name.
#include "platform/program_name.h"

#include <errno.h>

#include <cstring>

namespace platform {
namespace {

// Set once at the start of the program; the layer is single-threaded.
std::string programName;

}  // namespace

void SetProgramName(const char* name) {
  // A name with a slash would reach outside the folder it names, and "." or
  // ".." would name the folder's parent.
  if (name == nullptr) name = "";
  if (std::strchr(name, '/') != nullptr || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
  programName = name;
}

std::string GetProgramName() {
  if (!programName.empty()) return programName;
  // The C library's own record of the command's last path component.
  const char* executable = program_invocation_short_name;
  return executable != nullptr && executable[0] != '\0' ? executable : "program";
}

}  // namespace platform
