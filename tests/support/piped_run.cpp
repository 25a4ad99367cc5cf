/*
 * Starts a program with its standard streams on pipes, feeds it the input and collects both
 * outputs, the exit status and the peak memory. Launch builds the argument and environment arrays
 * before the fork, so the child only sets up its streams, signal and folder before exec. One poll
 * loop then serves all the pipes together, because a program stuck on a full output pipe would
 * stop reading its input.
 */
#include "support/piped_run.h"

#include "support/windows_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace testsupport {
namespace detail {

Launch::Launch(const std::string& program, const std::vector<std::string>& args,
               std::string workingDirectory,
               std::vector<std::pair<std::string, std::string>> environment)
    : workingDirectory_(std::move(workingDirectory)) {
    argStrings_ = launchWords(program, args);
    // A first word other than the program itself is taken to mean that a launcher was put in
    // front.
    underWine_ = argStrings_.front() != program;
    // The same terminal manners wherever the tests run: a UTF-8 locale and
    // colours, unless the test asks otherwise.
    bool localeGiven = false;
    for (const auto& [name, value] : environment)
        localeGiven |= name == "LC_ALL";
    if (!localeGiven)
        environment.emplace_back("LC_ALL", "C.UTF-8");
    if (underWine_)
        adaptEnvironmentForWine(environment);
    // An inherited variable gives way to one the test sets, so no name is passed on with two
    // values.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        std::string entry = *variable;
        std::string name = entry.substr(0, entry.find('='));
        if (name == "NO_COLOR" || name == "LANG" || name.rfind("LC_", 0) == 0)
            continue;
        bool overridden = false;
        for (const auto& [setName, value] : environment)
            overridden |= setName == name;
        if (!overridden)
            envStrings_.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        envStrings_.push_back(name + "=" + value);
    // The arrays point into argStrings_ and envStrings_, so both must be complete here: a later
    // push_back could move the texts. The closing null pointers are what exec needs to find the
    // end.
    for (auto& text : argStrings_)
        argv_.push_back(text.data());
    argv_.push_back(nullptr);
    for (auto& text : envStrings_)
        envp_.push_back(text.data());
    envp_.push_back(nullptr);
}

void Launch::execInChild() const {
    // The test may ignore SIGPIPE; an ignored signal would stay ignored across exec.
    signal(SIGPIPE, SIG_DFL);
    if (!workingDirectory_.empty() && chdir(workingDirectory_.c_str()) != 0) {
        std::perror(workingDirectory_.c_str());
        _exit(127);
    }
    // Returns only on failure. A bare program name is looked up in the test's own PATH, not in the
    // one in envp_. _exit keeps the child from flushing stdio buffers copied from the test.
    execvpe(argv_[0], argv_.data(), envp_.data());
    std::perror(argv_[0]);
    _exit(127);
}

// A death by signal becomes 128 plus the signal's number, as in shells: SIGKILL (9) gives 137.
int statusFromWait(int waitStatus) {
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}

}  // namespace detail

namespace {

// A piped run that has not ended after this long is stopped and reported as -1.
constexpr auto kPipedRunLimit = std::chrono::seconds(60);

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

// Status -1 also stands for a failed pipe or fork, with the reason in err. SIGPIPE stays ignored
// in the test process afterwards.
PipedResult runPiped(const std::string& program, const std::vector<std::string>& args,
                     std::string_view input, const std::string& workingDirectory,
                     std::vector<std::pair<std::string, std::string>> environment) {
    // A program that ends before reading all its input must not kill the test.
    signal(SIGPIPE, SIG_IGN);
    detail::Launch launch(program, args, workingDirectory, environment);
    int inPipe[2], outPipe[2], errPipe[2];
    // Close-on-exec matters for the child's copy of the input's write end: holding it, the program
    // would never see its input end. The descriptors made by dup2 don't inherit the flag.
    if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
        pipe2(errPipe, O_CLOEXEC) != 0) {
        return {-1, "", std::string("pipe: ") + std::strerror(errno)};
    }
    pid_t pid = fork();
    if (pid < 0)
        return {-1, "", std::string("fork: ") + std::strerror(errno)};
    if (pid == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        launch.execInChild();
    }
    // While the parent held these write ends, its reads could never report end of file.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // POLLOUT promises room for some bytes only; a blocking write of a long input could stall
    // while the outputs fill up.
    setNonBlocking(inPipe[1]);

    PipedResult result{-1, "", ""};
    std::size_t written = 0;
    int inFd = inPipe[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    int outFds[2] = {outPipe[0], errPipe[0]};
    std::string* sinks[2] = {&result.out, &result.err};
    auto deadline = std::chrono::steady_clock::now() + kPipedRunLimit;
    bool timedOut = false;
    // Under Wine, helper processes that outlive the program may hold its
    // output pipes open: the run also ends when the program has ended and
    // its output is read.
    bool ended = false;
    int waitStatus = 0;
    rusage usage{};
    while (outFds[0] >= 0 || outFds[1] >= 0) {
        // poll ignores negative descriptors and gives them revents 0, so a closed stream simply
        // stays here as -1.
        pollfd fds[3] = {{outFds[0], POLLIN, 0}, {outFds[1], POLLIN, 0}, {inFd, POLLOUT, 0}};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        const bool endSeen = !ended && wait4(pid, &waitStatus, WNOHANG, &usage) == pid;
        ended = ended || endSeen;
        // Waits 100 ms at most, so that the program's end is noticed even if the pipes stay open.
        // After that end it doesn't wait at all, and the first pass with nothing ready leaves the
        // loop.
        int ready = poll(fds, 3, ended ? 0 : static_cast<int>(std::min<long>(left.count(), 100)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (ended && ready == 0))
            break;
        for (int i = 0; i < 2; ++i) {
            if (outFds[i] < 0 || fds[i].revents == 0)
                continue;
            char chunk[4096];
            ssize_t got = read(outFds[i], chunk, sizeof chunk);
            if (got > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(outFds[i]);
                outFds[i] = -1;
            }
        }
        if (inFd >= 0 && fds[2].revents != 0) {
            ssize_t sent = write(inFd, input.data() + written, input.size() - written);
            if (sent > 0)
                written += static_cast<std::size_t>(sent);
            // EAGAIN and EINTR are tried again; another error, such as EPIPE, gives up the rest of
            // the input. Closing after the last byte is what shows the program its end of input.
            if ((sent < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    for (int fd : {outFds[0], outFds[1], inFd}) {
        if (fd >= 0)
            close(fd);
    }
    if (timedOut)
        kill(pid, SIGKILL);
    // Reaps the child unless the loop already did, and fills usage for the peak memory.
    while (!ended && wait4(pid, &waitStatus, 0, &usage) < 0 && errno == EINTR) {
    }
    result.peakKilobytes = usage.ru_maxrss;
    result.status = timedOut ? -1 : detail::statusFromWait(waitStatus);
    if (launch.underWine())
        result.err = withoutWineMessages(std::move(result.err));
    return result;
}

}  // namespace testsupport
