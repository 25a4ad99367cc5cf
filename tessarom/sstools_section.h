// Tessarom's defaults from the [TESSAROM] section of SSTOOLS.INI, found in the
// current directory or along the PATH, shown on the screen and stored in the
// run state before the command line is looked at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

struct SettingsFileLocation {
    std::string shownDirectory;  // the search-list element as the user wrote it ("." for here)
    std::string hostPath;        // the file on the disk, in its own letter case
};

// The first regular file named SSTOOLS.INI (any letter case) along the search
// list: the current folder, then `pathFolders` (the folders of PATH). Folders
// and other non-regular entries of that name are passed over; an empty
// element ends the search.
std::optional<SettingsFileLocation> findSettingsFile(const std::vector<std::string>& pathFolders);

// Reads the [TESSAROM] section of the file found, shows its values and stores
// them. Never stops the run: a file that cannot be read or lacks the section
// is reported and the run goes on with what it has.
void readSettingsFile(const SettingsFileLocation& location, RunState& state,
                      platform::LineConsole& console);

// Both of the above with the PATH of the environment; nothing is written when
// no SSTOOLS.INI is found.
void readSettingsSection(RunState& state, platform::LineConsole& console);

}  // namespace tessarom
