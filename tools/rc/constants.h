// The named constants a resource script may use without defining them: the
// style bits, dialog ids and virtual keys of the platform's headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<int64_t> BuiltInConstant(std::string_view name);

}  // namespace rc
