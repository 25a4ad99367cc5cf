// Files as the tests make and read them: a file's bytes and the names in a
// folder. Header only, so that the platform tests built for Windows have it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Every byte of a file; "" when there is none to read.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes or replaces the file with exactly these bytes.
inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The names of the files and folders in `folder`, sorted: to show that a run
// made or left nothing else.
inline std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A whole GIF89a picture (one 1 x 1 image, the trailer last) whose logical
// screen is `width` x `height`: by default what video=SF5 gives.
inline std::string wholeGif(int width = 640, int height = 480) {
    std::string bytes = "GIF89a";
    for (int word : {width, height}) {
        bytes += static_cast<char>(word & 0xff);
        bytes += static_cast<char>(word >> 8);
    }
    bytes += std::string("\x80\x00\x00", 3) + std::string(6, '\x10');  // two colours
    bytes += std::string(",\0\0\0\0\1\0\1\0\0", 10) + std::string("\x02\x02\x44\x01\x00;", 6);
    return bytes;
}

}  // namespace testsupport
