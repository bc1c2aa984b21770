# Runs a program of the build and keeps what it prints in a file; a failure stops the build.
#   cmake -DPROGRAM=... -DARGUMENT=... -DOUTPUT=... -P WriteProgramOutput.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} ${ARGUMENT}
                OUTPUT_FILE ${OUTPUT}.part
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} failed (${status})")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
