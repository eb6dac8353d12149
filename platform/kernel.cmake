# Kernel services: clock, files, profiles, character sets, instances.
target_sources(platform PRIVATE
  charset.cpp
  clock.cpp
  file.cpp
  instance_lock.cpp
  profile.cpp
)
