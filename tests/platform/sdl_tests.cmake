# The desktop window's front end: its input translator on SDL events built by
# hand, without a display.
saldora_add_test(sdl_input_test
  SOURCES sdl_input_test.cpp
  LIBRARIES platform_sdl)

# What the pointer shows, for the front ends that draw it themselves.
saldora_add_test(pointer_cursor_test
  SOURCES pointer_cursor_test.cpp
  LIBRARIES platform)
