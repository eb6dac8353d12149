# cmake -DOUTPUT=file -DINPUTS="a.rc;b.rc" -P join_scripts.cmake
# Writes the scripts one after the other into OUTPUT.
set(text "")
foreach(input IN LISTS INPUTS)
  file(READ "${input}" part)
  string(APPEND text "${part}\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
