// Before the first job of a run: does the renderer start at all? One start
// of FRACTINT.EXE in DOSBox, or of the native command, instead of a failed
// job per picture that never says Fractint did not run (the job script's
// --check-renderer says how it tells).
#pragma once

#include <filesystem>
#include <string>

namespace render {

struct RendererCall {
    std::string fractintFolder;  // DOSBox's Fractint, or
    std::string native;          // the native command
    bool unixPort = false;
    bool noSandbox = false;
};

// "" when the renderer starts; otherwise the one line that says it does not,
// with what DOSBox or the program printed. `scratch` is an empty folder
// to try it in, removed after.
std::string rendererProblem(const std::filesystem::path& worker, const RendererCall& call,
                            const std::filesystem::path& scratch);

}  // namespace render
