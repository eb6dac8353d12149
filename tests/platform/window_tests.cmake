saldora_add_test(window_system_test
  SOURCES window_system_test.cpp window_reentry_test.cpp region_test.cpp cell_surface_test.cpp
  LIBRARIES platform)

include(control_tests.cmake)
include(listbox_tests.cmake)
include(menu_tests.cmake)
include(dialog_tests.cmake)
include(terminal_tests.cmake)
