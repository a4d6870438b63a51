# Renders the manual page PAGE with man's warnings on; any warning fails.
execute_process(COMMAND man --warnings -l -Tutf8 ${PAGE}
  OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}: ${result}\n${warnings}")
endif()
