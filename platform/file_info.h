// Size and time of a file, for listings in the manner of DOS DIR.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace platform {

struct FileInfo {
    std::uint64_t size = 0;
    std::tm modified{};  // local time
    bool isDirectory = false;
};

std::optional<FileInfo> fileInfo(const std::string& hostPath);

}  // namespace platform
