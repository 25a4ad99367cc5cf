# run_into(OUTPUT COMMAND...): runs COMMAND with its standard output into the
# file OUTPUT, which appears only whole (a build rule cannot redirect a
# program's output portably). For the scripts run with cmake -P.
function(run_into output)
  execute_process(
    COMMAND ${ARGN}
    OUTPUT_FILE ${output}.tmp
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${output}.tmp)
    message(FATAL_ERROR "${ARGN} failed: ${errors}")
  endif()
  file(RENAME ${output}.tmp ${output})
endfunction()
