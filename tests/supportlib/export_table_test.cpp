// The library exports exactly the names of its ordinal table, unmangled.
#include "supportlib/export_table.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// Runs nm through the shell and keeps the first field of each output line. If the pipe cannot be
// opened, or nm prints nothing, the set comes back empty, which the caller must treat as a failed
// listing.
std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
  const std::string command = std::string(NM_PROGRAM) + " -D --defined-only --format=posix '" +
                              library + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::set<std::string> names;
  if (!pipe) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::string text(line);
    // The posix format puts the name first, so cutting at the first space drops type, value and
    // size.
    names.insert(text.substr(0, text.find(' ')));
  }
  return names;
}

std::set<std::string> TableNames() {
  std::set<std::string> names;
  for (const auto& entry : sdrlib::kExportTable) names.emplace(entry.name);
  return names;
}

TEST(ExportTable, LibraryExportsExactlyTheTable) {
  const std::set<std::string> exported = DefinedDynamicSymbols(SDRLIB11_PATH);
  ASSERT_FALSE(exported.empty()) << "could not list the symbols of " << SDRLIB11_PATH;
  EXPECT_EQ(exported, TableNames());
}

TEST(ExportTable, EveryNameResolvesAtLoadTime) {
  // RTLD_NOW binds undefined functions during dlopen, so a missing dependency fails here and not
  // at a later call.
  std::unique_ptr<void, int (*)(void*)> library(dlopen(SDRLIB11_PATH, RTLD_NOW | RTLD_LOCAL),
                                                dlclose);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const auto& entry : sdrlib::kExportTable) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    EXPECT_NE(dlsym(library.get(), name.c_str()), nullptr);
  }
  // The mangled name of an internal C++ function, sdrlib::ParseZoneRule(const char*), must stay
  // hidden.
  EXPECT_EQ(dlsym(library.get(), "_ZN6sdrlib13ParseZoneRuleEPKc"), nullptr);
}

}  // namespace
