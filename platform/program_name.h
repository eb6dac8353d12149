// The name of the program that runs on the layer, which the program gives
// at its start: the layer's own messages on standard error begin with it,
// and the settings folder is named after it. The layer names no program of
// its own.
#pragma once

#include <string>

namespace platform {

// Sets the name: a plain word such as the program's command name. A name
// with "/", or "." or "..", is refused and changes nothing; an empty or null
// one puts the executable's name back.
void SetProgramName(const char* name);

// The name given, or, before one is given, the name of the executable file.
std::string GetProgramName();

}  // namespace platform
