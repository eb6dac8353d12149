# The resource calls over a module compiled from resources/test.rc, and the
# resource compiler itself.
saldora_add_test(resource_test
  SOURCES resource_test.cpp
  LIBRARIES platform)
saldora_add_resources(TARGET resource_test SCRIPT resources/test.rc MODULE test::kResources)

saldora_add_test(rc_compiler_test
  SOURCES rc_compiler_test.cpp
  LIBRARIES saldora_rc_core)
target_compile_definitions(rc_compiler_test PRIVATE SALDORA_RC_PATH="$<TARGET_FILE:saldora_rc>")
add_dependencies(rc_compiler_test saldora_rc)
