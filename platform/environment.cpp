/*
 * Copies environment values and the working folder out of the C library's buffers into strings
 * that the caller owns.
 */
#include "platform/environment.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

std::optional<std::string> environmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::string currentDirectory() {
    std::vector<char> buffer(4096);
    // A path longer than the buffer fails too and gives "".
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return {};
    return std::string(buffer.data());
}

}  // namespace platform
