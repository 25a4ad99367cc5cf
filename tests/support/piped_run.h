// A program run with its input from a pipe and its output captured: what a
// user sees when the answers come from a file and the output goes to a log.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct PipedResult {
    int status;  // the exit status, 128+signal, or -1 when the run was stopped for taking too long
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the program's peak resident memory
};

// Runs `program` with `args` in `workingDirectory` (empty: the current folder),
// stdin fed `input` and then closed, `environment` set on top of the test's own
// (in which the locale is LC_ALL=C.UTF-8 and NO_COLOR is unset, unless
// `environment` sets them).
PipedResult runPiped(const std::string& program, const std::vector<std::string>& args,
                     std::string_view input, const std::string& workingDirectory,
                     std::vector<std::pair<std::string, std::string>> environment = {});

namespace detail {
// What a child needs to start the program, built before fork so that the
// child only changes folder and execs.
class Launch {
  public:
    // `program` may be started under Wine (support/windows_launch.h).
    Launch(const std::string& program, const std::vector<std::string>& args,
           std::string workingDirectory,
           std::vector<std::pair<std::string, std::string>> environment);
    [[noreturn]] void execInChild() const;
    bool underWine() const { return underWine_; }

  private:
    bool underWine_ = false;
    std::vector<std::string> argStrings_, envStrings_;
    std::vector<char*> argv_, envp_;
    std::string workingDirectory_;
};
// Turns a waitpid status into the exit status or 128+signal.
int statusFromWait(int waitStatus);
}  // namespace detail

}  // namespace testsupport
