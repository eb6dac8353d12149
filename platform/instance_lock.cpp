// The instance lock: flock on a per-user file, held by an open descriptor.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

namespace platform {

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

std::string InstanceLock::LockPath(const char* programName) {
  std::string name = programName != nullptr && *programName != '\0' ? programName : "instance";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/" + name + ".lock";
  // /tmp is shared by all users: the user's number keeps their locks apart.
  return "/tmp/" + name + "-" + std::to_string(geteuid()) + ".lock";
}

bool InstanceLock::TryLock(const char* programName) {
  if (Held()) return true;
  const std::string path = LockPath(programName);
  // No following of links: in a shared folder another user could otherwise
  // aim the lock at a file of theirs.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  struct stat status {};
  // A lock file that another user made could be held by them to keep the
  // program from ever counting as first; it is not ours to trust.
  if (fstat(fd, &status) != 0 || status.st_uid != geteuid()) {
    close(fd);
    return true;
  }
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const bool taken = errno == EWOULDBLOCK;
    close(fd);
    return !taken;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  // Closing the last descriptor of the open file drops the lock; the file
  // stays, so that the next instance locks the same one.
  close(fd_);
  fd_ = -1;
}

}  // namespace platform
