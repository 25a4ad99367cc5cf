// One runner per collection while any job of its run lives: an flock on
// the collection's folder, taken by the runner and inherited by GNU
// parallel and every job script, so that it outlives a runner killed before
// its jobs ended.
#pragma once

#include <filesystem>
#include <string>

namespace render {

// Takes the lock on `folder`: answers its descriptor (close-on-exec; the
// job guard hands it on), or -1 with `refusal` set when another runner
// works there. When the runner that took it is gone and only its jobs hold
// it, says so on stderr and waits for them to end.
int takeRunLock(const std::filesystem::path& folder, std::string& refusal);

}  // namespace render
