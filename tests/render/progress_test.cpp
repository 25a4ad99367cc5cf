// The run's progress: the pace and the end it expects, and the jobs that
// ended read from parallel's job log as it grows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/job_watch.h"
#include "render/progress.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Checks the figures and text worked out from a run's counts and times, then a job log read piece
// by piece. The first two tests call functions on a hand-filled Progress. The last keeps one
// JobWatch while the log grows beneath it, so each expectation rests on the calls before it and
// their order matters.
TEST(Progress, PaceAndExpectedEnd) {
    struct Case {
        const char* name;
        render::Progress progress;
        double perHour;
        double end;  // 0: none expected
    } cases[] = {
        // 2 of 10 in 100 s: 50 s each, 8 left.
        {"two of ten", {10, 2, 0, 1000, 1100}, 72, 1500},
        {"failures count as ended", {10, 1, 1, 1000, 1100}, 72, 1500},
        {"none ended yet", {10, 0, 0, 1000, 1100}, 0, 0},
        {"all ended", {3, 2, 1, 1000, 1300}, 36, 0},
        {"stopped", {10, 2, 0, 1000, 1100, true}, 72, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.progress.perHour(), c.perHour) << c.name;
        auto end = c.progress.expectedEnd();
        // An end of 0 in the table means the optional must be empty.
        EXPECT_EQ(end.has_value(), c.end > 0) << c.name;
        // EXPECT_EQ lets the test go on after a mismatch, so an empty optional must not be
        // dereferenced here.
        if (end) {
            EXPECT_DOUBLE_EQ(*end, c.end) << c.name;
        }
    }
}

TEST(Progress, LineOfAPicture) {
    // 2 made and 1 failed give the 3 of [3/3]; 3 ended in 300 s make 36 an hour.
    render::Progress last{3, 2, 1, 1000, 1300};
    render::JobRecord record;
    record.picture = "SAH003.GIF";
    render::JobResult made;
    made.done = true;
    made.seconds = 7.44;
    EXPECT_EQ(render::pictureLine(last, record, made),
              "[3/3] SAH003.GIF made in 7.4 s (36 an hour)");
    render::JobResult failed;
    failed.level = 1;
    failed.message = "no picture SAH003.GIF was saved";
    EXPECT_EQ(render::pictureLine(last, record, failed),
              "[3/3] SAH003.GIF failed: level 1: no picture SAH003.GIF was saved (36 an hour)");
    EXPECT_EQ(render::progressText(last), "3 of 3 done (2 made, 1 failed), 36 an hour");
}

// Lines parallel appends, a line not yet whole, and what earlier runs logged.
TEST(JobWatch, TellsEachJobOnceItsLineIsWhole) {
    ScratchDir scratch;
    render::JobStore store(fs::current_path());
    fs::create_directories(store.root());
    // The numbers have gaps, so a Seq returned in place of the job's number would show: Seq 3 is
    // the third line, job 7.
    std::ofstream(store.jobList()) << "jobs/0002\njobs/0005\njobs/0007\n";
    const std::string header =
        "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand\n";
    // The temporary stream closes at the end of the statement, so this line is on disk before the
    // watch is made and counts as old.
    std::ofstream(store.jobLog()) << header << "1\t:\t1.0\t1.0\t0\t0\t1\t0\tjobs/0002\n";
    render::JobWatch watch(store);
    EXPECT_TRUE(watch.ended().empty()) << "an earlier run's line";
    auto append = [&](const std::string& text) {
        std::ofstream(store.jobLog(), std::ios::app) << text;
    };
    // One whole line and the start of another, cut inside its command: only job 7 may be told.
    append("3\t:\t2.0\t1.0\t0\t0\t0\t0\tjobs/0007\n1\t:\t2.1\t1.0\t0\t0\t0\t0\tjo");
    EXPECT_EQ(watch.ended(), std::vector<int>{7});
    // The rest of the cut line arrives. Seq 1 was also in the earlier run's line, yet job 2 is
    // told now.
    append("bs/0002\n");
    EXPECT_EQ(watch.ended(), std::vector<int>{2});
    EXPECT_TRUE(watch.ended().empty());
    // Seq 9 exceeds the list's three lines and is passed over, without holding up Seq 2 after it.
    append("9\t:\t3.0\t1.0\t0\t0\t0\t0\tjobs/0009\n2\t:\t3.0\t1.0\t0\t0\t0\t0\tjobs/0005\n");
    EXPECT_EQ(watch.ended(), std::vector<int>{5}) << "a place past the job list is no job";
}

}  // namespace
