// File services over POSIX descriptors.
#include "platform/file.h"

#include <unistd.h>

#include <cstdint>

namespace platform {

int32_t _llseek(HFILE file, int32_t offset, int origin) {
  int whence;
  switch (origin) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return HFILE_ERROR;
  }
  if (file < 0) return HFILE_ERROR;
  off_t position = lseek(file, offset, whence);
  if (position < 0 || position > INT32_MAX) return HFILE_ERROR;
  return static_cast<int32_t>(position);
}

}  // namespace platform
