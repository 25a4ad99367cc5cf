# Turns one scdoc source into a manual page and its copy compressed for
# installing: scdoc reads stdin and writes stdout, which a build rule cannot
# redirect portably.
#   cmake -DSCDOC=... -DGZIP=... -DSOURCE=page.1.scd -DPAGE=page.1 -P run_scdoc.cmake
# gives page.1 and page.1.gz (gzip -9n: no name or time stamp inside, so the
# same source always gives the same bytes).
get_filename_component(page_dir ${PAGE} DIRECTORY)
file(MAKE_DIRECTORY ${page_dir})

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

run_into(${PAGE} ${SCDOC} INPUT_FILE ${SOURCE})
run_into(${PAGE}.gz ${GZIP} -9n -c ${PAGE})
