/*
 * Runs a command under a guard process forked from the caller, which forks the command in turn and
 * outlives it until nothing is left below. The guard takes its signals by waiting for them rather
 * than through handlers, so they must be blocked before the first fork and unblocked again in the
 * command's process. What is left to stop is found by reading the process table anew, since jobs
 * may fork or end at any moment.
 */
#include "render/job_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fstream>
#include <map>
#include <set>

#include "render/child_process.h"

namespace render {

namespace {

struct ProcessEntry {
    pid_t parent = 0;
    pid_t group = 0;
};

// A snapshot: a process that ends before its stat file is read is left out, and without /proc the
// table is empty.
std::map<pid_t, ProcessEntry> processTable() {
    std::map<pid_t, ProcessEntry> table;
    DIR* proc = opendir("/proc");
    if (!proc)
        return table;
    while (dirent* entry = readdir(proc)) {
        // Names that are no numbers give 0 and are skipped.
        pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text;
        std::getline(stat, text);
        // "PID (NAME) STATE PARENT GROUP ...": the name may hold anything.
        auto close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0, group = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %ld %ld", &state, &parent, &group) == 3)
            table[pid] = {static_cast<pid_t>(parent), static_cast<pid_t>(group)};
    }
    closedir(proc);
    return table;
}

std::set<pid_t> descendants(pid_t root) {
    auto table = processTable();
    std::set<pid_t> found{root};
    // Passes repeat until one adds nothing, as a child may have a lower number than its parent.
    // With root 10, 30 below 10 and 20 below 30, the first pass finds 30 and the second 20.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, entry] : table) {
            if (found.count(entry.parent) && found.insert(pid).second)
                grew = true;
        }
    }
    found.erase(root);
    return found;
}

void reapAll() {
    // Ended children stay in /proc until they are waited for; stopAll would go on counting them.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// Sends `signal` to every process below this one and to their groups
// (a job's group is its own; this process's group is the runner's).
void signalAll(int signal) {
    auto table = processTable();
    pid_t ours = getpgrp();
    for (pid_t pid : descendants(getpid())) {
        pid_t group = table.count(pid) ? table[pid].group : 0;
        if (group > 0 && group != ours)
            kill(-group, signal);
        kill(pid, signal);
    }
}

void pause(long milliseconds) {
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000};
    // nanosleep puts the time left into `wait`, so an interrupted pause goes on instead of
    // starting over.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

// Stops everything below: SIGTERM, a few seconds to end, then SIGKILL.
void stopAll() {
    signalAll(SIGTERM);
    // At most 60 rounds of 50 ms, about 3 seconds.
    for (int tries = 0; tries < 60 && !descendants(getpid()).empty(); ++tries) {
        pause(50);
        reapAll();
    }
    // The table is read again each round, which catches processes forked after the last one.
    while (!descendants(getpid()).empty()) {
        signalAll(SIGKILL);
        pause(20);
        reapAll();
    }
}

[[noreturn]] void guard(const std::vector<std::string>& arguments, const std::string& folder,
                        int lock, pid_t runner, const sigset_t& watched) {
    // Set before the fork: orphaned jobs then become children of this process and stay findable by
    // descendants.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only later deaths. SIGTERM is blocked here, so it stays pending
    // until the loop below takes it.
    if (getppid() != runner)
        kill(getpid(), SIGTERM);  // the runner died before it could be watched
    pid_t parallel = fork();
    if (parallel == 0) {
        // The signal mask survives execvp; left blocked, parallel would not get SIGTERM. The death
        // signal is not inherited over fork and is set again.
        sigprocmask(SIG_UNBLOCK, &watched, nullptr);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        fcntl(lock, F_SETFD, 0);  // parallel and every job hold the run's lock
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // Stands when the fork failed: the loop is skipped and the exit status is 127.
    int status = 127 << 8;
    bool stopping = false;
    timespec stoppedAt{};
    while (parallel > 0) {
        siginfo_t info{};
        timespec tick{0, 100000000};
        // Waits up to 100 ms; SIGCHLD ends the wait early.
        int signal = sigtimedwait(&watched, &info, &tick);
        pid_t ended;
        // Adopted orphans are reaped here too; the loop stops at parallel so that `status` keeps
        // its result.
        while ((ended = waitpid(-1, &status, WNOHANG)) > 0 && ended != parallel) {
        }
        if (ended == parallel)
            break;
        if (signal == SIGTERM || signal == SIGINT || signal == SIGHUP) {
            // parallel stops its jobs on its own first (its --termseq).
            kill(parallel, signal);
            // Later signals are passed on but do not extend the time before SIGKILL.
            if (!stopping)
                clock_gettime(CLOCK_MONOTONIC, &stoppedAt);
            stopping = true;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (stopping && now.tv_sec - stoppedAt.tv_sec > 10)
            kill(parallel, SIGKILL);
    }
    stopAll();
    if (WIFEXITED(status))
        _exit(WEXITSTATUS(status));
    // Ended by SIGKILL (9), parallel gives 137.
    _exit(128 + WTERMSIG(status));
}

}  // namespace

int runGuarded(const std::vector<std::string>& arguments, const std::string& folder, int lock,
               const std::function<void()>& everyTick) {
    sigset_t watched;
    sigemptyset(&watched);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&watched, signal);
    sigset_t before;
    // Signals arriving before the guard waits stay pending for it. The caller's own mask comes
    // back after the fork.
    sigprocmask(SIG_BLOCK, &watched, &before);
    pid_t runner = getpid();
    pid_t guardProcess = fork();
    if (guardProcess == 0)
        guard(arguments, folder, lock, runner, watched);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (guardProcess < 0)
        return 127;
    return waitChild(guardProcess, everyTick);
}

}  // namespace render
