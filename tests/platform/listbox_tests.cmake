saldora_add_test(listbox_test
  SOURCES listbox_test.cpp dir_list_test.cpp
  LIBRARIES platform)
