// korvane's usage screen: the table of options with their SSTOOLS.INI keys.
#pragma once

#include <string>

namespace korvane {

// Clears the screen, shows the option table in its frame, plays the usage
// tune, leaves the cursor at column 1 of row 24 and ends the run with 1.
[[noreturn]] void showUsage();

// The same table and lines as plain text (--help): the usage line first.
std::string usageText();

}  // namespace korvane
