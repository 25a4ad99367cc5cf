# Where the written batch files run: DOSBox's COMMAND.COM and Wine's cmd.exe,
# headless, with stub programs in place of Fractint and korvane.
#
# Included from tests/CMakeLists.txt, so everything here is visible to every
# test folder:
#   - target `runtime_harness` (C++): link it and include
#     "runtimes/runtime_harness.h" to run a command line in either interpreter
#     and read back the stubs' log (runInDosBox, runInWineCmd);
#   - runtime_tests(TARGET dos|cmd): discover_gtests with the labels
#     `slow` and `dos` or `cmd`; for `cmd` also the Wine prefix fixture and
#     the lock that keeps Wine runs from overlapping;
#   - add_cmd_test(NAME COMMAND...) / add_dos_test(...): a plain ctest (a shell
#     test, say) with the same properties;
#   - the variables below, for scripts that call the pieces themselves.
#
# The slow tests run in `ctest` as a whole; `ctest -LE slow` leaves them out.

option(RUNTIME_TESTS "Run the written batch files in DOSBox and Wine's cmd" ON)

set(RUNTIMES_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RUNTIMES_DOSBOX_RUN ${RUNTIMES_SOURCE_DIR}/dosbox-run.sh)
set(RUNTIMES_WINE_CMD_RUN ${RUNTIMES_SOURCE_DIR}/wine-cmd-run.sh)
set(RUNTIMES_WINE_PREFIX_SETUP ${RUNTIMES_SOURCE_DIR}/wine-prefix-setup.sh)
# FRACTINT.COM and KORVANE.COM (NASM), FRACTINT.EXE and KORVANE.EXE (MinGW).
set(RUNTIMES_DOS_STUB_DIR ${CMAKE_BINARY_DIR}/runtimes/dos)
set(RUNTIMES_WINDOWS_STUB_DIR ${CMAKE_BINARY_DIR}/runtimes/windows)
# A FRACTINT.COM that also saves its picture (SAVENAME=NAME makes NAME.GIF),
# alone in its folder: a stand-in for a user's Fractint folder.
set(RUNTIMES_PICTURE_STUB ${CMAKE_BINARY_DIR}/runtimes/dos-pictures/FRACTINT.COM)
# Made once per build folder by the test `wine_prefix` (fixture `wine_prefix`).
set(RUNTIMES_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)

if(RUNTIME_TESTS)
  find_program(NASM_PROGRAM nasm)
  find_program(DOSBOX_PROGRAM dosbox)
  find_program(WINE_PROGRAM wine)
  find_program(MINGW_C_COMPILER x86_64-w64-mingw32-gcc)
  foreach(needed NASM_PROGRAM DOSBOX_PROGRAM WINE_PROGRAM MINGW_C_COMPILER)
    if(NOT ${needed})
      message(FATAL_ERROR "${needed} not found: install the packages of "
                          "scripts/test-packages.txt, or configure with -DRUNTIME_TESTS=OFF")
    endif()
  endforeach()
endif()

function(runtime_tests target kind)
  if(kind STREQUAL "dos")
    set(extra "")
  elseif(kind STREQUAL "cmd")
    set(extra FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_server)
  else()
    message(FATAL_ERROR "runtime_tests: kind is dos or cmd, not ${kind}")
  endif()
  discover_gtests(${target} TEST_LIST ${target}_tests PROPERTIES TIMEOUT 900 ${extra})
  # A list cannot pass through gtest_discover_tests' PROPERTIES: the two labels
  # are set by a script that ctest reads after the discovered tests.
  set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${labels_script}
       "foreach(test IN LISTS ${target}_tests)\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"slow;${kind}\")\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
endfunction()

function(add_dos_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS "slow;dos" TIMEOUT 900)
endfunction()

function(add_cmd_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS "slow;cmd" TIMEOUT 900
                       FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_server
                       ENVIRONMENT "WINEPREFIX=${RUNTIMES_WINE_PREFIX}")
endfunction()
