// The end of a run: the summary on the terminal and the report page in the
// collection, render-report.html, with a contact sheet made by ImageMagick's
// montage where it is installed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/job_store.h"
#include "render/progress.h"

namespace render {

struct RunCounts {
    int made = 0;  // done, in this run or an earlier one
    int madeThisRun = 0;
    int failed = 0;
    int notRun = 0;   // never ended (a run stopped before them)
    int skipped = 0;  // already there, or a remark
};

// The counts by what is in the collection; `live` while the run goes on (a
// job that started and has no result yet is not run yet, not failed).
RunCounts countRun(const std::vector<JobRecord>& table, const JobStore& store, double runStart,
                   bool live = false);

// The pictures that lack a file Fractint renders without (a wrong picture
// then), one a line under a heading; "" when none does.
std::string lackingText(const std::vector<JobRecord>& table);

// The summary's lines: counts, each failure with its level and reason, the
// pictures that lack a file, the time and the pictures an hour.
std::string summaryText(const std::vector<JobRecord>& table, const JobStore& store,
                        const RunCounts& counts, double seconds);

// Writes render-report.html anew, whole (a browser sees the old page or the
// new one): while the run goes on (`finished` false) after each picture, its
// head saying "running" with the progress and the page reloading itself;
// at the end "finished" ("stopped" when jobs did not end), with
// render-sheet.png where montage is there.
// Answers the report's path.
std::filesystem::path writeReport(const std::filesystem::path& collection,
                                  const std::string& batchName, const std::vector<JobRecord>& table,
                                  const JobStore& store, const RunCounts& counts,
                                  const Progress& progress, bool finished);

}  // namespace render
