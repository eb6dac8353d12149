# saldora_add_resources(TARGET target SCRIPT file.rc MODULE name)
#
# Compiles a resource script with saldora_rc at build time and adds the
# generated source, which defines the platform::ResourceModule `name`
# (possibly qualified, as saldora::kResources), to target. A script includes
# other scripts and the program's headers by their paths from the project's
# root (#include "resources/file_dialogs.rc"), or beside itself. The
# compiler writes a depfile, so a change of the script or of any file it
# includes or reads compiles the resources again.
function(saldora_add_resources)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;SCRIPT;MODULE" "")
  if(NOT ARG_TARGET OR NOT ARG_SCRIPT OR NOT ARG_MODULE)
    message(FATAL_ERROR "saldora_add_resources needs TARGET, SCRIPT and MODULE")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "saldora_add_resources: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(script "${ARG_SCRIPT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(stem "${ARG_SCRIPT}" NAME_WE)
  string(MAKE_C_IDENTIFIER "${ARG_MODULE}" module_file)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources")
  set(output "${folder}/${stem}_${module_file}.cpp")
  file(MAKE_DIRECTORY "${folder}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND saldora_rc --module "${ARG_MODULE}" --output "${output}" --depfile "${output}.d"
            -I "${PROJECT_SOURCE_DIR}" "${script}"
    DEPENDS saldora_rc "${script}"
    DEPFILE "${output}.d"
    COMMENT "Compiling resources ${ARG_SCRIPT}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE "${output}")
endfunction()
