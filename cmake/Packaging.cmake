# The Debian package of the four programs, KORVANE.COM, the manual pages and
# the bash completion:
#   cmake --build build --target package     (or: cd build && cpack -G DEB)
# gives build/fractint-batch-tools_VERSION_ARCH.deb. Its library dependencies
# are worked out by dpkg-shlibdeps from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fractint-batch-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The korvane, tessarom and quindola developers")
set(CPACK_PACKAGE_CONTACT "Fractint batch tools maintainers <maintainers@fractint-batch-tools.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file makers for rendering with Fractint")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "korvane, tessarom and quindola write MS-DOS batch files that run the\n"
    "fractal program Fractint unattended (batch=yes), so that a collection of\n"
    "parameter (PAR) files turns into GIF pictures overnight in DOSBox, FreeDOS\n"
    "or a Windows command interpreter. korvane batches the entries of one PAR\n"
    "file and keeps a list of those done, tessarom writes one batch file per PAR\n"
    "file, and quindola writes a zoom sequence. They run in a terminal with the\n"
    "look and keys of the DOS colour text screen. KORVANE.COM, korvane's done-list\n"
    "recorder for DOS, lets the batch files keep the done list in DOS too.\n"
    "fractint-render renders the pictures of such a batch file, each in its own\n"
    "DOSBox, on every core and on other machines over ssh (GNU parallel), and\n"
    "goes on after a stop; it ends with a report page and, if asked, a video.\n"
    "Fractint is not included.")
set(CPACK_STRIP_FILES ON)  # the build keeps its debug information, the package does not
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # NAME_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# fractint-render runs its jobs under GNU parallel, each in a bubblewrap
# sandbox; DOSBox runs DOS Fractint, xvfb (with xauth) gives Fractint's Unix
# port a display, rsync and ssh reach other machines, ffmpeg makes videos,
# ImageMagick the contact sheet.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "parallel, bubblewrap")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox, xvfb, xauth")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "rsync, openssh-client, ffmpeg, imagemagick")

# Debian keeps a package's licence in /usr/share/doc/PACKAGE/copyright and
# its changelog, compressed, beside it; the lintian overrides say why lintian's
# remarks that do not apply are kept.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
find_program(GZIP_PROGRAM gzip REQUIRED)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -DGZIP=${GZIP_PROGRAM} -DSOURCE=${PROJECT_SOURCE_DIR}/packaging/changelog
          -DOUTPUT=${changelog} -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
          ${PROJECT_SOURCE_DIR}/cmake/run_into.cmake
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
# The table of Fractint's video keys, which fractint-batch-tools(7) and
# korvane's "no video mode" window point to.
install(FILES ${PROJECT_SOURCE_DIR}/doc/video-keys.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${CPACK_PACKAGE_NAME})

# bash completion: one script for the four programs, installed under each
# program's name, as bash-completion looks a command's completion up by it.
foreach(program korvane tessarom quindola fractint-render)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/bash-completion/fractint-batch-tools.bash
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME ${program})
endforeach()

include(CPack)
