/*
 * Checks the log GNU parallel keeps of its jobs and, when it cannot be read, builds a new one from
 * the job list and the stored results. The log's sequence numbers are positions in the job list,
 * so both the check and the rebuilding depend on that list.
 */
#include "render/job_log.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace render {

namespace {

constexpr const char* kHeader =
    "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand";

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The job list's lines ("jobs/0003"), one per job in parallel's order.
std::vector<std::string> jobListLines(const JobStore& store) {
    std::ifstream in(store.jobList());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

bool jobLogReadable(const std::string& text, int jobs) {
    // Parallel pads its numbers with blanks (a runtime of "     7.162").
    static const std::regex kLine(R"((\d+)\t[^\t]+(\t *-?[0-9.]+){6}\t[^\n]*)");
    if (text.empty())
        return true;  // parallel writes its header into an empty log
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader)
        return false;
    std::smatch match;
    // One line that does not fit, or a sequence number outside 1 to `jobs`, condemns the whole
    // log.
    while (std::getline(lines, line)) {
        if (!std::regex_match(line, match, kLine))
            return false;
        long sequence = std::stol(match[1].str());
        if (sequence < 1 || sequence > jobs)
            return false;
    }
    // getline hides a missing last newline, the mark of a line cut short.
    return text.back() == '\n';
}

bool repairJobLog(const JobStore& store) {
    fs::path log = store.jobLog();
    std::vector<std::string> jobs = jobListLines(store);
    // No log at all needs no repair.
    if (!fs::exists(log) || jobLogReadable(fileText(log), static_cast<int>(jobs.size())))
        return false;
    fs::rename(log, fs::path(log.string() + ".broken"));
    std::ofstream rebuilt(log.string() + ".new");
    rebuilt << kHeader << '\n';
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // "jobs/0003" gives 3, the result's number; the row's sequence is the place in the list
        // instead.
        int number = std::atoi(jobs[i].substr(jobs[i].rfind('/') + 1).c_str());
        if (store.result(number).done)
            rebuilt << i + 1 << "\t:\t0\t0\t0\t0\t0\t0\t" << jobs[i] << '\n';
    }
    // Closed before the rename, so that the log's name never stands for a half-written file.
    rebuilt.close();
    fs::rename(log.string() + ".new", log);
    return true;
}

}  // namespace render
