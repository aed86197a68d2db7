# Starts the built program offscreen from an empty working folder and checks that it shows its
# main window and ends cleanly.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen VELTRANE_EXIT_WHEN_SHOWN=1 ${PROGRAM}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 120)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the program ended with ${result}")
endif()
if(NOT output MATCHES "main window shown: 1 \"[^\"]+\" 800x")
  message(FATAL_ERROR "the program did not show its main window")
endif()
