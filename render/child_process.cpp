/*
 * Starts a program with fork and execvp, waits for its end and turns the wait status into one
 * number. Both ways of running share one routine, which differs only in where the child's output
 * goes and whether a pipe is drained before the wait. Each wait holds a guard object that puts the
 * child's pid in a global for the signal handler, so one child at a time can be served.
 */
#include "render/child_process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace render {

namespace {

volatile sig_atomic_t runningChild = 0;

// The test for a pid above 0 matters: kill with pid 0 would signal the runner's whole process
// group.
void passOn(int signal) {
    if (runningChild > 0)
        kill(runningChild, signal);
}

// While it lives, the signals that end a run are passed on to `child`.
class SignalsPassedOn {
  public:
    explicit SignalsPassedOn(pid_t child) {
        // Set before the handlers go in, so that the first signal they catch already finds its
        // child.
        runningChild = child;
        // Zeroed, so SA_RESTART is off: a caught signal breaks off read, waitpid and nanosleep
        // with EINTR, which the loops below allow for.
        struct sigaction action {};
        action.sa_handler = passOn;
        for (int i = 0; i < 3; ++i)
            sigaction(kSignals[i], &action, &before_[i]);
    }
    ~SignalsPassedOn() {
        runningChild = 0;
        for (int i = 0; i < 3; ++i)
            sigaction(kSignals[i], &before_[i], nullptr);
    }
    SignalsPassedOn(const SignalsPassedOn&) = delete;
    SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

  private:
    static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction before_[3];
};

int statusOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // For example, a child ended by SIGTERM (15) gives 143.
    return 128 + WTERMSIG(status);
}

// Starts the child with its output hidden, shown or into `captureFd`, and
// waits for it, reading `captureFd`'s other end `readFd` into `captured`.
int startAndWait(const std::vector<std::string>& arguments, const std::string& folder,
                 ChildOutput output, int captureFd, int readFd, std::string* captured,
                 std::size_t limit) {
    // Holds pointers into the strings of `arguments`, which must stay unchanged until execvp; the
    // closing null ends the list.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) {
        if (captureFd >= 0) {
            close(captureFd);
            close(readFd);
        }
        return 127;
    }
    if (child == 0) {
        // The child leaves by _exit, which neither runs the runner's exit handlers nor flushes its
        // copied stdio buffers a second time.
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(127);
        if (output == ChildOutput::Hidden || captureFd >= 0) {
            int null = open("/dev/null", O_RDWR);
            int into = captureFd >= 0 ? captureFd : null;
            dup2(null, STDIN_FILENO);
            dup2(into, STDOUT_FILENO);
            dup2(into, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // The parent's writing end has to go, or read would never see the end of the output and the
    // loop would hang.
    if (captureFd >= 0)
        close(captureFd);
    SignalsPassedOn passing(child);
    if (captured) {
        char buffer[4096];
        for (;;) {
            ssize_t got = read(readFd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            // Past the limit the bytes are still read but dropped, so the child never blocks on a
            // full pipe. With a limit of 65536 and 65000 kept, a read of 4096 adds 536.
            captured->append(buffer, std::min(static_cast<std::size_t>(got),
                                              limit - std::min(limit, captured->size())));
        }
        close(readFd);
    }
    return statusOf(child);
}

}  // namespace

int waitChild(pid_t child, const std::function<void()>& everyTick) {
    SignalsPassedOn passing(child);
    if (!everyTick)
        return statusOf(child);
    for (;;) {
        int status = 0;
        // WNOHANG answers 0 while the child runs, which leads on to the tick and the pause.
        pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (ended < 0 && errno != EINTR)
            return 127;
        everyTick();
        timespec pause{0, 200000000};
        nanosleep(&pause, nullptr);  // a signal cuts it short: looked at again at once
    }
}

int runChild(const std::vector<std::string>& arguments, const std::string& folder,
             ChildOutput output) {
    return startAndWait(arguments, folder, output, -1, -1, nullptr, 0);
}

int runChildCaptured(const std::vector<std::string>& arguments, const std::string& folder,
                     std::string& output, std::size_t limit) {
    output.clear();
    int ends[2];
    // Close-on-exec keeps the two pipe ends out of the started program; the copies dup2 makes for
    // its output lack that flag and stay open.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return 127;
    return startAndWait(arguments, folder, ChildOutput::Hidden, ends[1], ends[0], &output, limit);
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        auto end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + program;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
        // Steps past the colon, and past the size after the last folder, which ends the loop:
        // /usr/bin:/bin is searched from 0, then 9, then stops at 14.
        start = end + 1;
    }
    return false;
}

}  // namespace render
