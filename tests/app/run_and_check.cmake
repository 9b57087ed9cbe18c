# Runs the game binary with the given arguments and checks its state dump.
#   cmake -DEXE=... -DARGS="a;b" -DDUMP=path -DEXPECT="regex;regex" -P run_and_check.cmake
execute_process(COMMAND ${EXE} ${ARGS} --dump-state ${DUMP} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${out}\n${err}")
endif()
file(READ ${DUMP} dump)
foreach(pattern ${EXPECT})
  string(REGEX MATCH "${pattern}" found "${dump}")
  if(NOT found)
    message(FATAL_ERROR "state dump ${DUMP} does not match '${pattern}'\n${err}")
  endif()
endforeach()
