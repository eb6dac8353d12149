saldora_add_test(control_test
  SOURCES button_test.cpp edit_test.cpp control_screen_test.cpp cell_look_controls_test.cpp
  LIBRARIES platform)
