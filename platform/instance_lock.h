// Telling whether the program already runs for this user: the first instance
// holds an exclusive lock on a file of the program's name, and later ones
// find it taken. The host releases the lock when the holder ends, however it
// ends, so a crash leaves no stale "running" mark behind.
#pragma once

#include <string>

namespace platform {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;

  // Takes the lock of the program; true when this is the first instance.
  // When no lock file can be made at all the answer is true as well, without
  // holding anything: a program that cannot tell must still start.
  bool TryLock(const char* programName);

  // Lets the lock go, so that a later instance counts as the first.
  void Release();

  // Whether this object holds the lock.
  bool Held() const { return fd_ >= 0; }

  // The file locked for a program: in $XDG_RUNTIME_DIR, else in /tmp with the
  // user's number in its name.
  static std::string LockPath(const char* programName);

 private:
  int fd_ = -1;
};

}  // namespace platform
