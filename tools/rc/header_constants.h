// The integer constants of a C++ header, for a script that includes the
// header the program itself compiles with: the ids then exist in one place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct HeaderConstant {
  std::string name;
  int64_t value = 0;
  int line = 0;
};

// Looks a name up among the constants known before the header.
using ConstantLookup = std::function<std::optional<int64_t>(const std::string&)>;

// Reads every declaration of the form
//     [inline] [static] constexpr TYPE NAME = VALUE;
// written on one line, where VALUE is a number (decimal or 0x, with an
// optional minus sign and the suffixes U and L) or the name of a constant,
// possibly qualified, that the header declared earlier or that known knows.
// A declaration whose value is a string is no id and is passed over. Lines
// without "constexpr" are not looked at; a constexpr line that is not such
// a declaration fails with CompileError, so that an id the compiler cannot
// follow is never silently missing.
std::vector<HeaderConstant> ReadHeaderConstants(std::string_view source, const std::string& file,
                                                const ConstantLookup& known);

}  // namespace rc
