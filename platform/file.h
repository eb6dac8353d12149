// File services of the kernel layer. A file handle is a file descriptor of the
// host; positions and lengths are 32-bit, as the old interface has them.
#pragma once

#include <cstdint>

namespace platform {

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// Origins of _llseek.
inline constexpr int FILE_BEGIN = 0;
inline constexpr int FILE_CURRENT = 1;
inline constexpr int FILE_END = 2;

// Moves the file position and returns the new one, or HFILE_ERROR when the
// handle cannot be sought or the position does not fit in 32 bits.
int32_t _llseek(HFILE file, int32_t offset, int origin);

}  // namespace platform
