saldora_add_test(clock_test
  SOURCES clock_test.cpp
  LIBRARIES platform)
