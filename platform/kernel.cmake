# Kernel services: clock, files, profiles, character sets, instances, the
# formatting of texts.
target_sources(platform PRIVATE
  charset.cpp
  clock.cpp
  file.cpp
  format.cpp
  instance_lock.cpp
  profile.cpp
)
