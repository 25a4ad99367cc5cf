// GNU parallel run so that its jobs never outlive the run: a guard process
// between the runner and parallel adopts every process the jobs leave
// (a child subreaper), and when the run ends for any reason (parallel's
// end, a signal passed on by the runner, or the runner's own death) it
// stops parallel and then every process left below it, with their groups.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace render {

// Runs `arguments` (GNU parallel's command) in `folder` under the guard and
// waits; `lock` is the run's lock, handed on to parallel and its jobs. The
// status as runChild answers it. `everyTick` is called while it runs, as
// waitChild calls it.
int runGuarded(const std::vector<std::string>& arguments, const std::string& folder, int lock,
               const std::function<void()>& everyTick = {});

}  // namespace render
