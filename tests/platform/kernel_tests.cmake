saldora_add_test(clock_test
  SOURCES clock_test.cpp
  LIBRARIES platform)
saldora_add_test(file_test
  SOURCES file_test.cpp
  LIBRARIES platform)
saldora_add_test(charset_test
  SOURCES charset_test.cpp
  LIBRARIES platform)
saldora_add_test(profile_test
  SOURCES profile_test.cpp
  LIBRARIES platform)
saldora_add_test(instance_lock_test
  SOURCES instance_lock_test.cpp
  LIBRARIES platform)
saldora_add_test(format_test
  SOURCES format_test.cpp
  LIBRARIES platform)
saldora_add_test(compiled_format_test
  SOURCES compiled_format_test.cpp
  LIBRARIES platform)
