# Compresses one file for installing, as Debian policy asks of a package's
# documents: gzip -9n, no name or time stamp inside, so that the same source
# always gives the same bytes.
#   cmake -DGZIP=... -DSOURCE=file -DOUTPUT=file.gz -P gzip_file.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_into.cmake)
run_into(${OUTPUT} ${GZIP} -9n -c ${SOURCE})
