# Turns one scdoc source into a manual page and its copy compressed for
# installing: scdoc reads stdin and writes stdout.
#   cmake -DSCDOC=... -DGZIP=... -DSOURCE=page.1.scd -DPAGE=page.1 -P run_scdoc.cmake
# gives page.1 and page.1.gz (gzip -9n: no name or time stamp inside, so the
# same source always gives the same bytes).
get_filename_component(page_dir ${PAGE} DIRECTORY)
file(MAKE_DIRECTORY ${page_dir})

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/run_into.cmake)

run_into(${PAGE} ${SCDOC} INPUT_FILE ${SOURCE})
run_into(${PAGE}.gz ${GZIP} -9n -c ${PAGE})
