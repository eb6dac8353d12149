// saldora_rc: compiles a resource script (UTF-8) into a C++ source that
// defines one platform::ResourceModule with every text in Windows-1252.
//
//   saldora_rc --module NAME --output FILE.cpp [--depfile FILE.d] [-I FOLDER]... SCRIPT.rc
//
// Each -I FOLDER is searched, in order, for a file that the script includes
// and that is not beside the file including it.
//
// On an error it prints "file:line: message", exits with 1 and leaves
// neither the output nor the depfile behind, so a failed build cannot pick
// up stale resources.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/rc/diagnostics.h"
#include "tools/rc/emit.h"
#include "tools/rc/parser.h"

namespace {

namespace fs = std::filesystem;

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s --module NAME --output FILE.cpp [--depfile FILE.d] [-I FOLDER]... SCRIPT.rc\n",
               program);
  return 2;
}

// Make's quoting, which Ninja reads too.
std::string DepfilePath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

bool WriteFile(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) fs::remove(temporary, error);
  return !error;
}

void RemoveOutputs(const std::string& output, const std::string& depfile) {
  std::error_code ignored;
  fs::remove(output, ignored);
  if (!depfile.empty()) fs::remove(depfile, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  std::string module;
  std::string output;
  std::string depfile;
  std::string script;
  std::vector<std::string> includeFolders;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-I" && i + 1 < argc) {
      includeFolders.emplace_back(argv[++i]);
    } else if ((arg == "--module" || arg == "--output" || arg == "-o" || arg == "--depfile") && i + 1 < argc) {
      std::string& target = arg == "--module" ? module : arg == "--depfile" ? depfile : output;
      target = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && script.empty()) {
      script = arg;
    } else {
      return Usage(argv[0]);
    }
  }
  if (module.empty() || output.empty() || script.empty()) return Usage(argv[0]);
  if (!rc::ValidModuleName(module)) {
    std::fprintf(stderr, "%s: \"%s\" is not a C++ name\n", argv[0], module.c_str());
    RemoveOutputs(output, depfile);
    return 2;
  }

  try {
    const rc::Script compiled = rc::CompileScriptFile(script, includeFolders);
    if (!WriteFile(output, rc::EmitModule(compiled, module, script))) {
      std::fprintf(stderr, "%s: cannot write the output\n", output.c_str());
      RemoveOutputs(output, depfile);
      return 1;
    }
    if (!depfile.empty()) {
      std::string rule = DepfilePath(output) + ":";
      rule += " " + DepfilePath(fs::absolute(script).lexically_normal().string());
      for (const std::string& file : compiled.filesRead) rule += " \\\n  " + DepfilePath(file);
      if (!WriteFile(depfile, rule + "\n")) {
        std::fprintf(stderr, "%s: cannot write the depfile\n", depfile.c_str());
        RemoveOutputs(output, depfile);
        return 1;
      }
    }
  } catch (const rc::CompileError& error) {
    if (error.line > 0) {
      std::fprintf(stderr, "%s:%d: %s\n", error.file.c_str(), error.line, error.message.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", error.file.c_str(), error.message.c_str());
    }
    RemoveOutputs(output, depfile);
    return 1;
  }
  return 0;
}
