# Kernel services: clock, files, profiles, character sets, instances, the
# formatting of texts, the running program's name.
target_sources(platform PRIVATE
  charset.cpp
  clock.cpp
  file.cpp
  format.cpp
  instance_lock.cpp
  profile.cpp
  program_name.cpp
)
