// The lines at the top of a batch file written without a video mode: with no
// %1 it says what is missing and runs nothing.
#pragma once

#include <string>

inline const std::string kVideoGuard =
    "@IF \"%1\" == \"\" GOTO NOVIDEO\r\n"
    "@GOTO START\r\n"
    ":NOVIDEO\r\n"
    "@ECHO Please enter a video mode (e.g. SF5) as command line parameter.\r\n"
    "@GOTO END\r\n"
    ":START\r\n";
