// How far a run has come, in one home for the three places that tell it:
// the line per finished picture (or the terminal's status line), the head of
// the report page while it fills in, and --status. The run's own record,
// .fractint-render/run, holds what they need beside the jobs' results: when
// the run began, how many jobs it runs, its process and, once over, its end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/job_store.h"

namespace render {

struct RunRecord {
    double started = 0;   // seconds since 1970
    int total = 0;        // the jobs this run runs
    long pid = 0;         // the runner's
    double finished = 0;  // 0 while it runs (or when it was stopped)
};

struct Progress {
    int total = 0;
    int made = 0;    // jobs of this run done
    int failed = 0;  // jobs of this run ended otherwise
    double started = 0;
    double now = 0;
    bool over = false;  // a run that ended or was stopped: no end to expect

    int finished() const { return made + failed; }
    // Finished pictures an hour, so far.
    double perHour() const;
    // When the last job should end, at the pace so far (seconds since 1970);
    // nothing before the first job ended or after the last.
    std::optional<double> expectedEnd() const;
};

// "3 of 880 done (2 made, 1 failed), 486 an hour, the end about 04:12".
std::string progressText(const Progress& progress);

// The line of a finished picture: "[3/880] SAH003.GIF made in 7.4 s (486 an
// hour, the end about 04:12)", or "... failed: level 1: REASON (...)".
std::string pictureLine(const Progress& progress, const JobRecord& record, const JobResult& result);

// Where the lines go: on standard output one line per finished picture
// when it is no terminal (a log); on a terminal one status line redrawn in
// place, failures kept above it; nothing with --quiet.
class ProgressDisplay {
  public:
    explicit ProgressDisplay(bool quiet);
    void started(const Progress& progress);
    void picture(const Progress& progress, const JobRecord& record, const JobResult& result);
    // Clears the status line, so that the summary starts on a line of its own.
    void end();

  private:
    void statusLine(const std::string& text);
    bool quiet_;
    bool terminal_;
    bool shown_ = false;  // a status line is on the screen
};

void writeRunRecord(const JobStore& store, const RunRecord& record);
std::optional<RunRecord> readRunRecord(const JobStore& store);

// The progress of the run of `record`, from the jobs' results: a job counts
// once it ended after the run began.
Progress progressOf(const RunRecord& record, const std::vector<JobRecord>& table,
                    const JobStore& store, double now);

// --status FOLDER: the run there told in one line on stdout ("running since
// 22:31: ...", "finished at ...", "stopped at ..."); 0, or 2 with a message
// when no run was ever made there.
int tellStatus(const std::string& folder);

double secondsSince1970();

// A time span as the summary and the lines give it: "7.4 s", "3 min 12 s",
// "2 h 5 min".
std::string duration(double seconds);

}  // namespace render
