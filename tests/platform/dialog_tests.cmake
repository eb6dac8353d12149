saldora_add_test(dialog_test
  SOURCES dialog_test.cpp message_box_test.cpp
  LIBRARIES platform)

saldora_add_test(wsprintf_test
  SOURCES wsprintf_test.cpp
  LIBRARIES platform)
