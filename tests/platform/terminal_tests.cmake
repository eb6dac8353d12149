saldora_add_test(terminal_test
  SOURCES terminal_input_test.cpp terminal_output_test.cpp terminal_environment_test.cpp key_typing_test.cpp
  LIBRARIES platform)
