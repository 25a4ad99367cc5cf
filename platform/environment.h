// The process environment and the current folder, as the programs see them.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of an environment variable; nothing when it is not set.
std::optional<std::string> environmentVariable(const std::string& name);

// The current folder's path as the system names it ("" when it cannot be told).
std::string currentDirectory();

}  // namespace platform
