/*
 * Follows the job log by its byte offset and turns each complete new line into a job number
 * through the job list. The list is read once, at construction, so a watch has to be made after
 * the wave's jobs are listed and before parallel starts.
 */
#include "render/job_watch.h"

#include <charconv>
#include <fstream>

namespace fs = std::filesystem;

namespace render {

JobWatch::JobWatch(const JobStore& store) : log_(store.jobLog().string()) {
    std::ifstream list(store.jobList());
    // The number is what follows the last slash: jobs/0012 gives 12.
    for (std::string line; std::getline(list, line);)
        listed_.push_back(std::atoi(line.substr(line.rfind('/') + 1).c_str()));
    std::error_code error;
    offset_ = fs::exists(log_, error) ? fs::file_size(log_, error) : 0;
    if (error)
        offset_ = 0;
}

std::vector<int> JobWatch::ended() {
    std::vector<int> numbers;
    std::error_code error;
    std::uintmax_t size = fs::file_size(log_, error);
    if (error || size <= offset_)
        return numbers;
    std::ifstream log(log_, std::ios::binary);
    log.seekg(static_cast<std::streamoff>(offset_));
    std::string grown(size - offset_, '\0');
    log.read(grown.data(), static_cast<std::streamsize>(grown.size()));
    grown.resize(static_cast<std::size_t>(log.gcount()));
    // Moves on by the bytes really read, so that a short read is made up for at the next call.
    offset_ += grown.size();
    partial_ += grown;
    std::size_t start = 0;
    for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos;
         start = end + 1) {
        // "SEQ\tHOST\t...": the header and anything else without a place is
        // no job.
        int place = 0;
        auto [stop, failure] =
            std::from_chars(partial_.data() + start, partial_.data() + end, place);
        if (failure == std::errc() && stop < partial_.data() + end && *stop == '\t' && place >= 1 &&
            static_cast<std::size_t>(place) <= listed_.size())
            numbers.push_back(listed_[static_cast<std::size_t>(place) - 1]);
    }
    // What follows the last newline stays for the next call, which appends the rest of that line.
    partial_.erase(0, start);
    return numbers;
}

}  // namespace render
