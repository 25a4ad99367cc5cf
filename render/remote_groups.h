// Pictures for other machines go in groups: one GNU parallel job carries
// several pictures there, so that a job's transfers and connections are
// paid once for the group. A group is a folder of the run's folder,
// .fractint-render/remote/GGGG, holding a copy of each member's job folder
// (its line, the files of its own) and their order; it is sent whole, its
// members run one after another (render-group), and it comes back whole,
// each member's result and picture then moved into its own job folder,
// where the runner reads them as it reads any job's. The groups are made
// anew by each run from the jobs not done, so a run killed, or a machine
// lost, costs only the groups that had not come back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/batch_plan.h"
#include "render/job_store.h"

namespace render {

struct PendingJob {
    int number = 0;
    std::vector<int> needs;  // the pending jobs whose pictures it loads
};

// The pictures of one group when the user names none: about four groups a
// job slot (so that the slots share the work evenly to the end, and a
// machine that drops out loses little), and at most 10 pictures a group.
int picturesPerJob(int pending, int slots);

// The pending jobs, in the batch file's order, cut into groups of at most
// `perJob` pictures, in that order. Jobs tied by `needs` go into one group,
// in the batch file's order, however many they are.
std::vector<std::vector<int>> formGroups(const std::vector<PendingJob>& pending, int perJob);

struct RemoteFolders {
    explicit RemoteFolders(const JobStore& store);
    std::filesystem::path groups;  // remote/: a folder per group
    std::filesystem::path base;    // remote-base/: the files many members share
    std::filesystem::path list;    // remote.list: the groups, one a line, for parallel
    std::filesystem::path log;     // remote.joblog: parallel's job log of this run's groups
};

// The jobs of the table that are still to run, with the pictures each
// loads that another of them makes (from the plan, when it is the table's).
std::vector<PendingJob> pendingJobs(const JobStore& store, const std::vector<JobRecord>& table,
                                    const BatchPlan& plan);

// Writes the groups' folders and their list (a member that loads a picture
// another member makes is told to take that member's new picture). Answers
// the number of groups.
int stageGroups(const JobStore& store, const std::vector<JobRecord>& table,
                const std::vector<std::vector<int>>& groups,
                const std::vector<PendingJob>& pending);

// Moves every result and picture that came back in a group into its job's
// folder (the result last, so that a result there says its picture is
// there too), and removes the groups. A job done keeps what it has.
void collectGroups(const JobStore& store);

}  // namespace render
