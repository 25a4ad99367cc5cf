// The jobs that end while GNU parallel runs, as they end: parallel writes a
// line to its job log (the job's place in the job list first) once a job is
// over, its picture moved into the collection or sent back. The watch
// reads what the log grew by since it last looked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/job_store.h"

namespace render {

class JobWatch {
  public:
    // Watches from the log as it is now: what earlier runs logged is old.
    explicit JobWatch(const JobStore& store);

    // The numbers of the jobs that ended since the last call, in the order
    // they ended.
    std::vector<int> ended();

  private:
    std::string log_;
    std::vector<int> listed_;  // job numbers, by their place in the job list
    std::uintmax_t offset_ = 0;
    std::string partial_;  // a line parallel has not finished writing
};

}  // namespace render
