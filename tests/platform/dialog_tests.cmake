saldora_add_test(dialog_test
  SOURCES dialog_test.cpp message_box_test.cpp
  LIBRARIES platform)
