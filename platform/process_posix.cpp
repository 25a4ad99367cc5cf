// Starting a program on a POSIX system: posix_spawnp, then waitpid.
#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

unsigned long currentProcessId() {
    return static_cast<unsigned long>(getpid());
}

bool processIsRunning(unsigned long id) {
    const auto pid = static_cast<pid_t>(id);
    if (pid <= 0 || static_cast<unsigned long>(pid) != id)
        return false;
    // Signal 0 only asks; EPERM means it runs under another user.
    return kill(pid, 0) == 0 || errno == EPERM;
}

std::optional<int> runProgram(const std::string& program,
                              const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return std::nullopt;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (WIFEXITED(status)) {
        // posix_spawnp reports a program that cannot be run through status 127.
        return WEXITSTATUS(status);
    }
    return 128 + WTERMSIG(status);
}

}  // namespace platform
