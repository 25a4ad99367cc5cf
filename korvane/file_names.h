// The files korvane reads and writes in the current folder besides the two
// named on its command line.
#pragma once

#include <string_view>

namespace korvane {

// The done list: one line NAME=PICTURE per rendered entry.
inline constexpr std::string_view kDoneListFile = "KORVANE.DUN";

// The settings file, whose [KORVANE] section holds korvane's defaults.
inline constexpr std::string_view kSettingsFile = "SSTOOLS.INI";

}  // namespace korvane
