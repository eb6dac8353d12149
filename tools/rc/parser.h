// Reading a resource script into a Script: the statements, the names it
// defines, and the icon, cursor and custom resource files it names (read
// relative to the script's folder).
#pragma once

#include <string>
#include <string_view>

#include "tools/rc/script.h"

namespace rc {

// Reads and compiles the script at path; fails with CompileError.
Script CompileScriptFile(const std::string& path);

// The same for a script already in memory; files it names are looked up
// relative to baseDirectory.
Script CompileScript(std::string_view source, const std::string& file,
                     const std::string& baseDirectory);

}  // namespace rc
