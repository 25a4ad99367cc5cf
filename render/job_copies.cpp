#include "render/job_copies.h"

#include <algorithm>

#include "platform/letter_case.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// The programs the lines call: no file of their names goes in, so that
// Fractint keeps its own settings and formulas (FRACTINT.CFG, FRACTINT.FRM).
constexpr const char* kCalledPrograms[] = {"FRACTINT", "KORVANE"};
// But korvane's done list, which a batch file run whole goes on writing
// (and which comes back whole into the collection), and PAR files, which
// lines name (@FRACTINT.PAR/ENTRY) and no DOS runs.
constexpr const char* kDoneList = "KORVANE.DUN";
constexpr const char* kParExtension = ".PAR";

bool dosCouldRun(const std::string& upperName, bool wholeBatch) {
    fs::path name(upperName);
    std::string extension = name.extension().string();
    if (extension == ".COM" || extension == ".EXE" || (extension == ".BAT" && !wholeBatch))
        return true;
    for (const char* program : kCalledPrograms) {
        if (name.stem() == program && upperName != kDoneList && extension != kParExtension)
            return true;
    }
    return false;
}

bool inside(const fs::path& folder, const fs::path& path) {
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && rest != path.end();
}

}  // namespace

std::string keptOutOfJobs(const fs::path& collection, const fs::path& file, bool wholeBatch) {
    std::string name = file.filename().string();
    // Hidden names are the runner's own (and no DOS names).
    if (name.empty() || name[0] == '.')
        return "a hidden file";
    if (dosCouldRun(platform::upperCase(name), wholeBatch))
        return "a program DOS could run";
    std::error_code error;
    fs::path target = fs::canonical(file, error);
    if (error)
        return "a link that leads nowhere";
    if (!inside(fs::canonical(collection, error), target))
        return "a link that leads out of the folder";
    if (!fs::is_regular_file(target, error))
        return "not a file";
    return "";
}

}  // namespace render
