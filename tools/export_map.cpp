// Writes the linker version script of the support library from its export
// table, so that the list of exported names is kept in one place.
#include <cstdio>

#include "supportlib/export_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs("/* Generated from supportlib/export_table.h; do not edit. */\n{\n  global:\n", out);
  for (const auto& entry : sdrlib::kExportTable) {
    std::fprintf(out, "    %.*s;\n", static_cast<int>(entry.name.size()), entry.name.data());
  }
  std::fputs("  local:\n    *;\n};\n", out);
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
