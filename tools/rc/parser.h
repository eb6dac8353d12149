// Reading a resource script into a Script: the statements, the names it
// defines, the scripts and headers it includes, and the icon, cursor and
// custom resource files it names (read relative to the script's folder).
// An included file is looked for beside its includer, then in each of
// includeFolders in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/script.h"

namespace rc {

// Reads and compiles the script at path; fails with CompileError.
Script CompileScriptFile(const std::string& path, const std::vector<std::string>& includeFolders = {});

// The same for a script already in memory; files it names are looked up
// relative to baseDirectory.
Script CompileScript(std::string_view source, const std::string& file,
                     const std::string& baseDirectory, const std::vector<std::string>& includeFolders = {});

}  // namespace rc
