# The window model, drawing, the look and the headless driver.
target_sources(platform PRIVATE
  region.cpp
  cell_surface.cpp
  damage_surface.cpp
  cell_look.cpp
  gdi.cpp
  window_system.cpp
  window_tree.cpp
  window_placement.cpp
  window_queue.cpp
  window_input.cpp
  window_paint.cpp
  window_focus.cpp
  window_scroll_bars.cpp
  window_tracking.cpp
  headless.cpp
  key_typing.cpp
  controls.cpp
)
include(buttons.cmake)
include(listbox.cmake)
include(menus.cmake)
include(dialogs.cmake)
include(terminal.cmake)
