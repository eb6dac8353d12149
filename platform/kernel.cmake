# Kernel services: clock, files, profiles, character sets, instances.
target_sources(platform PRIVATE
  clock.cpp
  file.cpp
)
