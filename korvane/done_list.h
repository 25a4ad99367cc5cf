// The done list KORVANE.DUN: one line NAME=PICTURE per rendered entry, only
// ever added to. Also the checks of the two files named on the command line.
#pragma once

#include <string>
#include <string_view>

#include "korvane/file_names.h"
#include "korvane/run_state.h"
#include "platform/text.h"

namespace korvane {

// Takes the PAR and batch file names (the last two parameters), ends the run
// with status 1 when the PAR file is missing, and creates an empty done list
// when there is none.
void checkInputFiles(RunState& state);

// Reads the done list into the done table; past 1000 lines the table wraps
// around, so it holds the last 1000.
void loadDoneList(RunState& state);

// The /D mode: appends the entry named by the second parameter unless it is
// listed already, shows the result and ends the run with status 1.
[[noreturn]] void recordDone(RunState& state);

// True when a name of the done list (upper-cased) stands for the entry
// (upper-cased): both agree in the 18 characters by which Fractint knows an
// entry, or the listed name has exactly the 15 characters that older runs
// kept and the entry's name begins with them.
bool namesSameEntry(std::string_view listedName, std::string_view entryName);

// The done-list line for an entry: the name, "=" and the name of its picture:
// `pictureName`, or where that is empty the name's first 8 characters.
std::string doneLine(std::string_view entryName, std::string_view pictureName = {});

// The upper-cased name of a done-list line, its picture name in `picture`. A
// line splits at its first "=" (splitKeyValue), but a line as doneLine writes
// it splits where it was joined, so that a name holding "=" (bif=sinpi) is
// found again: after the "=" that its first 8 characters follow, else at the
// last "=" (a picture name holds none).
std::string doneListName(std::string_view line, platform::Text<25>& picture);

}  // namespace korvane
