#include "render/job_copies.h"

#include <algorithm>

#include "platform/letter_case.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// The programs the lines call, found by DOS under any extension it runs.
constexpr const char* kCalledPrograms[] = {"FRACTINT", "KORVANE"};

bool dosCouldRun(const std::string& upperName, bool wholeBatch) {
    fs::path name(upperName);
    std::string extension = name.extension().string();
    if (extension == ".COM" || extension == ".EXE" || (extension == ".BAT" && !wholeBatch))
        return true;
    for (const char* program : kCalledPrograms) {
        if (name.stem() == program)
            return true;
    }
    return false;
}

bool inside(const fs::path& folder, const fs::path& path) {
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && rest != path.end();
}

}  // namespace

bool mayEnterJob(const fs::path& collection, const fs::path& file, bool wholeBatch) {
    std::string name = file.filename().string();
    // Hidden names are the runner's own (and no DOS names).
    if (name.empty() || name[0] == '.' || dosCouldRun(platform::upperCase(name), wholeBatch))
        return false;
    std::error_code error;
    fs::path target = fs::canonical(file, error);
    if (error || !fs::is_regular_file(target, error))
        return false;
    return inside(fs::canonical(collection, error), target);
}

}  // namespace render
