# Runs the game binary and checks its exit code exactly, so a crash or a sanitizer report (which exit
# with codes of their own) never passes for the expected failure.
#   cmake -DEXE=... -DARGS="a;b" -DCODE=2 -P expect_exit.cmake
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "${CODE}")
  message(FATAL_ERROR "game exited with '${rc}', expected ${CODE}\n${out}\n${err}")
endif()
