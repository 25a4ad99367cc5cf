// fractint-render's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace render {

struct Options {
    std::string folder;                   // the collection: batch file, PAR files, pictures
    std::string batch;                    // the batch file's name in it
    std::vector<std::string> parameters;  // the batch file's %1 ...
    std::string fractintFolder;           // FRACTINT.EXE's folder (DOSBox)
    std::string native;                   // a renderer run instead of DOSBox
    int jobs = 0;                         // job slots; 0: one per core
    std::string sshLoginFile;
    std::string ssh;
    int retries = 0;
    int timeout = 0;  // seconds per job; 0: no limit
    std::string video;
    int rate = 25;
    bool strict = false;  // a picture that lacks a formula, map, IFS or L-system file fails
    bool help = false;
    bool version = false;
};

// The options, or nothing with `error` set to the reason.
std::optional<Options> readOptions(const std::vector<std::string>& words, std::string& error);

extern const char* const kUsage;

}  // namespace render
