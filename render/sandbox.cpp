/*
 * Runs the job script with --check-sandbox in a child process and turns its exit status and output
 * into an empty string or a one-line reason. The child's stdout and stderr share one pipe. The
 * parent reads that pipe to its end before it waits for the child, then answers with the last
 * line.
 */
#include "render/sandbox.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include "render/child_process.h"

namespace render {

std::string sandboxProblem(const std::filesystem::path& worker) {
    if (!onPath("bwrap"))
        return "bubblewrap is not installed (apt-get install bubblewrap)";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe to try it";
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return "the job script could not be started";
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(worker.c_str(), worker.c_str(), "--check-sandbox", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent holds this end open, read cannot answer 0 and the loop below would not end.
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    ssize_t count;
    // What it says is a line or two; more is not read.
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        // Output past the limit is still read, only dropped, so the child does not block on a full
        // pipe.
        if (said.size() < 4096)
            said.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return "";
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
        said.pop_back();
    auto lastLine = said.rfind('\n');
    std::string reason = lastLine == std::string::npos ? said : said.substr(lastLine + 1);
    return reason.empty() ? "bubblewrap failed" : reason;
}

}  // namespace render
