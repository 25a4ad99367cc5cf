// The environment of a tessarom run on a plain machine: no SSTOOLS.INI along
// the PATH and no command interpreter in COMSPEC, so the run takes no settings
// and lists the folder itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Environment = std::vector<std::pair<std::string, std::string>>;

inline const Environment kPlainMachine = {{"PATH", ""}, {"COMSPEC", ""}};

}  // namespace testsupport
