// Writing a compiled script as C++ that defines one platform::ResourceModule.
#pragma once

#include <string>

#include "tools/rc/script.h"

namespace rc {

// Whether a module name is a C++ name, optionally qualified ("app::kResources").
bool ValidModuleName(const std::string& name);

// The whole generated source; script names the source in its first comment.
std::string EmitModule(const Script& script, const std::string& moduleName,
                       const std::string& scriptName);

}  // namespace rc
