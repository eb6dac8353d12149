// Fuzzes the resource compiler with any script text. A script either
// compiles, and then its module must be written out, or stops with a
// compile error that names a line of the script; nothing else may escape.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/temporary_folder.h"
#include "tools/rc/diagnostics.h"
#include "tools/rc/emit.h"
#include "tools/rc/parser.h"

namespace {

// The folder that names in the script are looked up in: empty, so that an
// included file or an icon is always missing, unless named by a full path.
const std::string& EmptyFolder() {
  static const test_support::TemporaryFolder folder("resource_script_fuzzer");
  if (!folder.ok()) std::abort();
  static const std::string path = folder.path().string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  // A full path may name any file; a device would be read or waited on
  // for ever, which is no fault of the compiler's.
  if (script.find("/dev") != script.npos || script.find("/proc") != script.npos ||
      script.find("/sys") != script.npos) {
    return 0;
  }
  try {
    const rc::Script compiled = rc::CompileScript(script, "fuzz.rc", EmptyFolder());
    const std::string module = rc::EmitModule(compiled, "fuzz::kResources", "fuzz.rc");
    if (module.empty()) std::abort();
  } catch (const rc::CompileError& error) {
    if (error.line < 0 || error.message.empty()) std::abort();
  }
  return 0;
}
