# Cross build for 64-bit Windows on a Linux machine with MinGW-w64 (Debian
# package g++-mingw-w64-x86-64-posix: the variant with POSIX threads, which
# std::thread needs). Every program is linked statically: one .exe each, no
# DLL beside it. Tests of the cross build run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest starts every cross-built test program under Wine, headless and quiet,
# in a Wine prefix of the build folder (the tests' fixture makes it once).
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix ${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh)

# GCC 12 reports overlapping copies inside std::string at -O3 that cannot
# happen (GCC bug 105329); only this compiler's release builds show it.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
