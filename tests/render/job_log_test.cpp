// GNU parallel's job log as the runner keeps it: what parallel can read,
// and a broken log set aside and rebuilt from the jobs' own results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/job_log.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kHeader =
    "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand\n";
const std::string kDone = "1\t:\t1702900000.123\t     2.504\t0\t0\t0\t0\trender-job jobs/0001\n";
// Exit value -1 with signal 15 is a job that was killed; such a line must still count as readable.
const std::string kKilled = "2\t:\t1702900001.5\t0.2\t0\t0\t-1\t15\trender-job jobs/0002\n";

struct LogCase {
    const char* name;
    std::string text;
    bool readable;
};

TEST(JobLog, ReadableOnlyAsParallelWritesIt) {
    const LogCase cases[] = {
        {"empty", "", true},
        {"header only", kHeader, true},
        {"a done and a killed job", kHeader + kDone + kKilled, true},
        {"the last line cut short", kHeader + kDone + kKilled.substr(0, 20), false},
        {"two writers' lines run together", kHeader + kDone.substr(0, 15) + kKilled, false},
        {"a second header", kHeader + kDone + kHeader, false},
        {"a job beyond the list", kHeader + "9" + kDone.substr(1), false},
        {"no header", kDone, false},
    };
    // 3 is the number of jobs in the list. Putting 9 in place of the leading 1 of kDone names a
    // job past it, which spoils the log although the line itself is well formed.
    for (const auto& c : cases)
        EXPECT_EQ(render::jobLogReadable(c.text, 3), c.readable) << c.name;
}

TEST(JobLog, ABrokenLogIsKeptAndRebuiltWithTheDoneJobsOnly) {
    ScratchDir scratch;
    render::JobStore store(fs::current_path());
    fs::create_directories(store.root());
    // The stream is a temporary, so the file is closed and complete when the statement ends,
    // before repairJobLog reads it.
    std::ofstream(store.jobList()) << "jobs/0001\njobs/0003\njobs/0004\n";
    for (int number : {1, 3, 4})
        fs::create_directories(store.jobFolder(number));
    // Job 3 is done, job 4 failed, and job 1 has no result although the old log lists it as
    // finished.
    std::ofstream(store.jobFolder(3) / "result") << "status=done\nlevel=0\n";
    std::ofstream(store.jobFolder(4) / "result") << "status=failed\nlevel=1\n";
    const std::string broken = kHeader + kDone + "garbage";
    std::ofstream(store.jobLog()) << broken;

    ASSERT_TRUE(render::repairJobLog(store));
    EXPECT_EQ(ScratchDir::read(store.jobLog().string() + ".broken"), broken);
    // Seq is the place in the job list, not the job's number: jobs/0003 is the second line and
    // gets 2. Jobs 1 and 4 get no line, as neither has status=done.
    EXPECT_EQ(ScratchDir::read(store.jobLog().string()),
              kHeader + "2\t:\t0\t0\t0\t0\t0\t0\tjobs/0003\n");
    EXPECT_FALSE(render::repairJobLog(store)) << "the rebuilt log reads as broken";
}

}  // namespace
