// Starting the programs the runner stands on (GNU parallel, korvane,
// ffmpeg, montage): the words as separate arguments, no shell between.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace render {

enum class ChildOutput { Shown, Hidden };

// Runs `arguments[0]` (looked up along PATH) in `folder` ("" for ours) and
// waits. Its exit status; 127 when it could not be started, 128 + N when
// signal N ended it. While it runs, SIGINT, SIGTERM and SIGHUP sent to the
// runner are passed on to it (GNU parallel then stops starting jobs).
int runChild(const std::vector<std::string>& arguments, const std::string& folder,
             ChildOutput output);

// Waits for the child `child` as runChild does, passing on the same signals;
// while it lives, `everyTick` (when given) is called about five times a
// second.
int waitChild(pid_t child, const std::function<void()>& everyTick = {});
// Runs it as runChild does with its standard output and error read into
// `output` (at most `limit` bytes kept), its input empty.
int runChildCaptured(const std::vector<std::string>& arguments, const std::string& folder,
                     std::string& output, std::size_t limit = 1 << 16);

// True when a program of that name is on the PATH.
bool onPath(const std::string& program);

}  // namespace render
