/*
 * Turns the run's record and the jobs' results into the counts, pace and expected end that people
 * read. During a run, ProgressDisplay prints each picture's line from a Progress it is handed; for
 * --status, tellStatus reads the record and the job table, has progressOf count and progressText
 * word the answer. Both ways end in paceText, so they give the pace alike. ProgressDisplay
 * remembers whether a status line stands on the screen, so end() belongs after the last picture
 * and before other output.
 */
#include "render/progress.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "platform/file_replacement.h"

namespace fs = std::filesystem;

namespace render {

namespace {

fs::path recordFile(const JobStore& store) {
    return store.root() / "run";
}

// A moment of this day as "04:12", of another as "Tue 04:12" (local time).
std::string clockTime(double seconds, double now) {
    std::time_t at = static_cast<std::time_t>(seconds);
    std::time_t today = static_cast<std::time_t>(now);
    std::tm local{}, localToday{};
    localtime_r(&at, &local);
    localtime_r(&today, &localToday);
    // The day of the year alone repeats every year, so the year is compared too.
    bool sameDay = local.tm_yday == localToday.tm_yday && local.tm_year == localToday.tm_year;
    char text[32];
    std::strftime(text, sizeof text, sameDay ? "%H:%M" : "%a %H:%M", &local);
    return text;
}

// "486 an hour, the end about 04:12", the end left out once it is there.
std::string paceText(const Progress& progress) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.0f an hour", progress.perHour());
    std::string text = rate;
    if (auto end = progress.expectedEnd())
        text += ", the end about " + clockTime(*end, progress.now);
    return text;
}

// A job for a whole batch file has no picture name, so its entry stands in.
std::string nameOf(const JobRecord& record) {
    return record.picture.empty() ? record.entry + " (the whole batch file)" : record.picture;
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it exists but
// belongs to another user. The test for pid > 0 comes first because kill takes 0 and negative
// numbers as process groups.
bool processLives(long pid) {
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

double secondsSince1970() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string duration(double seconds) {
    // Rounded before the unit is chosen, so 59.7 becomes "1 min 0 s" and not "59.7 s". From an
    // hour up the seconds are dropped: 7512 gives "2 h 5 min".
    long whole = std::lround(seconds);
    char text[48];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld h %ld min", whole / 3600, whole % 3600 / 60);
    else if (whole >= 60)
        std::snprintf(text, sizeof text, "%ld min %ld s", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// Measured by the clock and not by the jobs' own times, so parallel jobs raise it: 3 finished
// after 24 seconds give 450 an hour. With no time elapsed it is 0, which avoids a division by
// zero.
double Progress::perHour() const {
    double elapsed = now - started;
    return elapsed > 0 ? finished() * 3600.0 / elapsed : 0.0;
}

std::optional<double> Progress::expectedEnd() const {
    if (over || finished() == 0 || finished() >= total)
        return std::nullopt;
    // The average time per finished job, failed ones included, is applied to the rest. With 3 of
    // 880 finished after 24 seconds, that is 8 seconds each and 877 * 8 = 7016 seconds from now.
    // The test above keeps finished() from being 0 here.
    double each = (now - started) / finished();
    return now + each * (total - finished());
}

std::string progressText(const Progress& progress) {
    return std::to_string(progress.finished()) + " of " + std::to_string(progress.total) +
           " done (" + std::to_string(progress.made) + " made, " + std::to_string(progress.failed) +
           " failed), " + paceText(progress);
}

std::string pictureLine(const Progress& progress, const JobRecord& record,
                        const JobResult& result) {
    std::string line = "[" + std::to_string(progress.finished()) + "/" +
                       std::to_string(progress.total) + "] " + nameOf(record) + " ";
    if (result.done)
        line += "made in " + duration(result.seconds);
    else
        line += "failed: level " + std::to_string(result.level) + ": " + result.message;
    return line + " (" + paceText(progress) + ")";
}

ProgressDisplay::ProgressDisplay(bool quiet) : quiet_(quiet), terminal_(isatty(STDOUT_FILENO)) {}

// Returns to the line's start, clears it and writes without a newline, so the next call overwrites
// it; hence the explicit flush.
void ProgressDisplay::statusLine(const std::string& text) {
    winsize size{};
    // One column stays free at the right edge. If the width can't be read, or is 0 or 1, 79
    // characters are used.
    std::size_t width =
        ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1 ? size.ws_col - 1u : 79u;
    // Cut to the width, so that it never wraps and is redrawn in place.
    std::cout << "\r\033[K" << text.substr(0, width) << std::flush;
    shown_ = true;
}

void ProgressDisplay::started(const Progress& progress) {
    if (!quiet_ && terminal_)
        statusLine("[0/" + std::to_string(progress.total) + "] started");
}

void ProgressDisplay::picture(const Progress& progress, const JobRecord& record,
                              const JobResult& result) {
    if (quiet_)
        return;
    std::string line = pictureLine(progress, record, result);
    if (!terminal_) {
        std::cout << line << std::endl;  // a line in the log as it happens
        return;
    }
    // A failure gets a line of its own ending in a newline, which later redraws don't touch. The
    // cursor is then on a fresh line, where statusLine draws the same text again as the current
    // status.
    if (!result.done) {
        std::cout << "\r\033[K" << line << "\n";
        shown_ = false;
    }
    statusLine(line);
}

// Does nothing when no status line stands, so a quiet run or a log gets no control characters, and
// a second call is harmless.
void ProgressDisplay::end() {
    if (shown_)
        std::cout << "\r\033[K" << std::flush;
    shown_ = false;
}

void writeRunRecord(const JobStore& store, const RunRecord& record) {
    // Whole or not at all: --status may read it at any moment.
    char text[160];
    // The keys must match those readRunRecord looks for. A `finished` of 0 marks a run that has
    // not recorded its end.
    std::snprintf(text, sizeof text, "started=%.3f\ntotal=%d\npid=%ld\nfinished=%.3f\n",
                  record.started, record.total, record.pid, record.finished);
    platform::replaceWhole(recordFile(store).string(), text);
}

// Lines without "=" are skipped and keys not in the record are ignored, while fields with no line
// keep their defaults. A known key whose value is no number discards the whole record. A file that
// is absent or has no usable line gives nothing.
std::optional<RunRecord> readRunRecord(const JobStore& store) {
    std::ifstream in(recordFile(store));
    RunRecord record;
    bool any = false;
    for (std::string line; std::getline(in, line);) {
        auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        try {
            if (key == "started")
                record.started = std::stod(value);
            else if (key == "total")
                record.total = std::stoi(value);
            else if (key == "pid")
                record.pid = std::stol(value);
            else if (key == "finished")
                record.finished = std::stod(value);
            any = true;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!any)
        return std::nullopt;
    return record;
}

// The total comes from the record, not from the table, which can also list jobs this run did not
// need to run. `over` is left false for the caller to set.
Progress progressOf(const RunRecord& record, const std::vector<JobRecord>& table,
                    const JobStore& store, double now) {
    Progress progress;
    progress.total = record.total;
    progress.started = record.started;
    progress.now = now;
    for (const auto& job : table) {
        if (job.state != RecordState::Job && job.state != RecordState::WholeBatch)
            continue;
        JobResult result = store.result(job.number);
        // A result that ended before this run began belongs to an earlier one and would inflate
        // the counts and the pace.
        if (!result.present || result.ended < record.started)
            continue;
        ++(result.done ? progress.made : progress.failed);
    }
    return progress;
}

int tellStatus(const std::string& folder) {
    JobStore store(fs::absolute(folder));
    std::vector<JobRecord> table;
    auto record = readRunRecord(store);
    if (!record || !store.readTable(table)) {
        std::cerr << "fractint-render: no run in " << folder << "\n";
        return 2;
    }
    double now = secondsSince1970();
    // A `finished` of 0 is not enough, since a runner that was killed leaves it so; its process
    // must exist as well.
    bool running = record->finished == 0 && processLives(record->pid);
    // For a run stopped without recording its end, the latest job result serves as the end.
    // Starting from the run's start ignores older results, and if no job ended the span is simply
    // 0.
    double last = record->started;
    if (!running) {
        for (const auto& job : table) {
            JobResult result = store.result(job.number);
            if (result.present && result.ended > last)
                last = result.ended;
        }
    }
    // Once the run is over, its pace is measured up to its end and not up to now, so asking days
    // later gives the same numbers.
    double until = running ? now : record->finished > 0 ? record->finished : last;
    Progress progress = progressOf(*record, table, store, until);
    progress.over = !running;
    if (running)
        std::cout << "running since " << clockTime(record->started, now) << ": "
                  << progressText(progress) << "\n";
    else
        std::cout << (record->finished > 0 ? "finished at " : "stopped at ")
                  << clockTime(until, now) << ", after " << duration(until - record->started)
                  << ": " << progressText(progress) << "\n";
    return 0;
}

}  // namespace render
