// What Fractint itself reads from SSTOOLS.INI: its own section "[fractint]",
// whose keys act as if they were given on its command line.
#pragma once

#include <string_view>

namespace platform {

// True when the file (a DOS name, found without regard to letter case) has a
// "[fractint]" section with a "video=" key of some value. DOS Fractint in
// batch mode makes no picture without a video mode: a batch line that gives
// none relies on this key.
bool fractintSectionGivesVideoMode(std::string_view settingsFile);

}  // namespace platform
