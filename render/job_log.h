// GNU parallel's job log is the runner's: parallel stops on a log it cannot
// read, so a broken one (cut short, garbled) is set aside for reading and
// rebuilt from the jobs' own results before parallel sees it.
#pragma once

#include <string>

#include "render/job_store.h"

namespace render {

// Whether `text` is a job log as parallel writes it, for a job list of
// `jobs` lines: its header, then whole lines of nine fields, numbers where
// parallel reads numbers.
bool jobLogReadable(const std::string& text, int jobs);

// Checks the store's job log; a broken one is renamed joblog.broken and a
// new one written in which exactly the jobs whose results say done are done.
// Answers true when it rebuilt the log.
bool repairJobLog(const JobStore& store);

}  // namespace render
