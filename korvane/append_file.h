// Opening a text file for adding lines at its end.
#pragma once

#include <string_view>

#include "platform/dos_files.h"

namespace korvane {

// Opens the file for adding (a Ctrl-Z within its last 128 bytes is cut off
// first). When its text stops in the middle of a line, as a file edited by
// hand may, that line is ended first, so the first line added is never glued
// onto it. Answers 0 or the DOS error number.
int openForAddingLines(platform::DosTextWriter& file, std::string_view dosName);

}  // namespace korvane
