// Whether the jobs' sandbox (bubblewrap, see sandbox.sh) can be made on
// this machine, tried the way every job makes it.
#pragma once

#include <filesystem>
#include <string>

namespace render {

// "" when the job script `worker` can make its sandbox here; otherwise the
// reason, in bubblewrap's words when it gave one.
std::string sandboxProblem(const std::filesystem::path& worker);

}  // namespace render
