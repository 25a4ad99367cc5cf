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
    bool noSandbox = false;               // jobs run without bubblewrap's sandbox
    std::string renderer;                 // xfractint, other or "": its name tells
    int jobs = 0;                         // job slots; 0: one per core
    std::string sshLoginFile;
    std::string ssh;
    int perJob = 0;  // pictures in one job for other machines; 0: the runner's choice
    int retries = 0;
    int timeout = 0;  // seconds per job; 0: no limit
    std::string video;
    int rate = 25;
    bool strict = false;       // a picture that lacks a formula, map, IFS or L-system file fails
    bool show = false;         // --show: the pictures' parameters
    bool showAsPar = false;    // --par: as PAR entries
    bool checkOnly = false;    // --check: list the stale pictures, render nothing
    bool redoStale = false;    // render the stale pictures again
    bool pictureCheck = true;  // read each new picture's parameters before it moves in
    bool quiet = false;        // no progress lines, only the summary
    std::string statusFolder;  // --status: the run in this folder, told
    std::vector<std::string> verify;    // the jobs' own call: JOB_DIR PICTURE
    std::vector<std::string> wholeGif;  // the jobs' own call: PICTURE VIDEO_KEY (may be empty)
    std::vector<std::string> pictures;  // --show's pictures
    bool help = false;
    bool version = false;
};

// The options, or nothing with `error` set to the reason.
std::optional<Options> readOptions(const std::vector<std::string>& words, std::string& error);

extern const char* const kUsage;

}  // namespace render
