// A run on other machines (--sshloginfile): the jobs not done go in groups
// (remote_groups) over one ssh connection per machine (ssh_master), the
// files they share sent once to each machine (base_files), all of it
// under GNU parallel as this machine's jobs are.
#pragma once

#include <string>
#include <vector>

#include "render/batch_plan.h"
#include "render/job_store.h"

namespace render {

struct MachinesRun {
    std::string sshLoginFile;
    std::string ssh;                     // the user's --ssh, or ""
    int perJob = 0;                      // pictures a group; 0: picturesPerJob's
    int jobs = 0;                        // -j: slots of a machine that names none
    int tries = 1;                       // --retries: a failed picture's tries
    bool bar = false;                    // parallel's progress bar
    std::vector<std::string> groupCall;  // render-group and render-job's options
};

// Runs the table's jobs that are not done on the machines, and brings their
// results into the job folders. A machine that cannot be reached is left
// out, with why; with none left, the groups run here. Answers parallel's
// status (128 + N when signal N stopped the run).
int runOnMachines(const MachinesRun& settings, const JobStore& store,
                  const std::vector<JobRecord>& table, const BatchPlan& plan, int lock);

}  // namespace render
