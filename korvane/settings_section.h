// The settings stage: korvane's defaults from the [KORVANE] section of
// SSTOOLS.INI in the current folder.
#pragma once

#include <string_view>

#include "korvane/run_state.h"

namespace korvane {

// Resets the run settings, shows the reading message, and applies the
// section's keys. A missing SSTOOLS.INI makes a plain run after a key; a file
// without the section ends the run with status 1.
void readSettingsFile(RunState& state);

// Every setting off or empty, nothing marked as given, no batch written yet.
void resetRunSettings(RunState& state);

// Applies one KEY=value line of the section; unknown keys change nothing.
void applySettingsLine(RunState& state, std::string_view line);

// Ends the run with status 1 and a window that says why when a word that
// goes into every Fractint line (MAP=, VIDEO= or /VIDEO, MAXITER=, SAVETIME=,
// SAVENAME=) holds a control character, which could cut the line short.
void refuseControlCharacters(const RunState& state);

// True for the section's header line: its first ten characters, upper-cased,
// are exactly "[KORVANE]".
bool isKorvaneHeader(std::string_view line);

}  // namespace korvane
