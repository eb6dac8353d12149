// How the resource compiler stops at the first error: the error travels to
// main, which prints it as "file:line: message" and leaves no output behind.
#pragma once

#include <string>
#include <utility>

namespace rc {

struct CompileError {
  std::string file;
  int line = 0;
  std::string message;
};

[[noreturn]] inline void Fail(const std::string& file, int line, std::string message) {
  throw CompileError{file, line, std::move(message)};
}

}  // namespace rc
