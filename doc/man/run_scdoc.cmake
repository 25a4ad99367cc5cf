# Turns one scdoc source into a manual page: scdoc reads stdin and writes
# stdout, which a build rule cannot redirect portably.
#   cmake -DSCDOC=... -DSOURCE=page.1.scd -DPAGE=page.1 -P run_scdoc.cmake
get_filename_component(page_dir ${PAGE} DIRECTORY)
file(MAKE_DIRECTORY ${page_dir})
execute_process(
  COMMAND ${SCDOC}
  INPUT_FILE ${SOURCE}
  OUTPUT_FILE ${PAGE}.tmp
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${PAGE}.tmp)
  message(FATAL_ERROR "scdoc failed on ${SOURCE}: ${errors}")
endif()
file(RENAME ${PAGE}.tmp ${PAGE})
