#include "runtimes/runtime_harness.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "support/files.h"
#include "support/piped_run.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// A tools folder for one run: the stubs, their levels, the extra programs.
class ToolsFolder {
  public:
    ToolsFolder(const fs::path& stubDir, const RuntimeSetup& setup) {
        std::string pattern = (fs::temp_directory_path() / "runtime-tools.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a tools folder");
        // mkdtemp writes the real name over the X's in the string, so the path is taken only after
        // the call.
        path_ = pattern;
        for (const auto& entry : fs::directory_iterator(stubDir))
            fs::copy_file(entry.path(), path_ / entry.path().filename());
        // The extra programs are copied after the stubs and may overwrite them, so a setup can
        // replace a stub by a program of the same file name.
        for (const auto& program : setup.extraTools)
            fs::copy_file(program, path_ / program.filename(),
                          fs::copy_options::overwrite_existing);
        // A level entry of FRACTINT with "12" becomes the file FRACTINT.LVL, holding those two
        // digits, beside the stubs.
        for (const auto& [name, digits] : setup.levels)
            writeBytes(path_ / (name + ".LVL"), digits);
        fs::create_directory(outputFolder());
    }
    ~ToolsFolder() {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        fs::remove_all(outputFolder(), ignored);
    }
    const fs::path& path() const { return path_; }
    // Beside the tools, not in them: the runner's own output.
    fs::path outputFolder() const {
        return path_.parent_path() / (path_.filename().string() + ".out");
    }

    std::vector<std::string> calls() const {
        const std::string log = readBytes(path_ / "CALLS.LOG");
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(log.substr(start, end - start));
        // A last line without its line end is kept, so an incomplete log entry still shows.
        if (start < log.size())
            lines.push_back(log.substr(start));
        return lines;
    }

  private:
    fs::path path_;
};

// Runs the script with its output into files (no time limit of our own: the
// script stops the interpreter after its -t seconds).
PipedResult runScript(const char* script, const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& environment,
                      const fs::path& outputFolder) {
    const fs::path out = outputFolder / "script.out";
    const fs::path err = outputFolder / "script.err";
    std::vector<std::string> words = {script};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, which must stay unchanged until execv has read
    // them; execv finds the end of the list by the null pointer.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The variables are set in the child only, so the test process and later runs keep their
        // own environment.
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        const int in = open("/dev/null", O_RDONLY);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execv(script, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffered output that the
        // child inherited from the test process.
        _exit(127);
    }
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    return PipedResult{detail::statusFromWait(waitStatus), readBytes(out), readBytes(err)};
}

constexpr const char* kWineFailedStart = ": Wine failed to start it";

// Wine's cmd says "Can't recognize 'LINE' ..." also when Wine fails to start
// a program that it found: where the line's program lies in the tools folder,
// the errors say so, so that a failed start is never read as a line that
// names no program.
std::string launchFailuresNoted(const std::string& errors, const fs::path& tools) {
    const std::string kStart = "Can't recognize '";
    std::string noted = errors;
    for (std::size_t at = errors.find(kStart); at != std::string::npos;
         at = errors.find(kStart, at + 1)) {
        const std::size_t wordStart = at + kStart.size();
        std::string program =
            errors.substr(wordStart, errors.find_first_of(" '", wordStart) - wordStart);
        for (char& c : program)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!program.empty() && fs::exists(tools / (program + ".EXE")))
            noted += "(" + program + ".EXE lies in the tools folder" + kWineFailedStart + ")\n";
    }
    return noted;
}

BatchRun run(const char* script, const fs::path& stubDir, const fs::path& folder,
             const std::string& commandLine, const RuntimeSetup& setup,
             std::vector<std::pair<std::string, std::string>> environment) {
    ToolsFolder tools(stubDir, setup);
    std::vector<std::string> args = {"-t", std::to_string(setup.timeoutSeconds)};
    if (setup.dosCall)
        args.push_back("-call");
    for (const std::string& word : {folder.string(), tools.path().string(), commandLine})
        args.push_back(word);
    PipedResult result = runScript(script, args, environment, tools.outputFolder());
    std::string errors = launchFailuresNoted(result.err, tools.path());
    // Status 124 is read as the time limit having been reached, and the errors then say so in
    // words.
    if (result.status == 124)
        errors += "(the run was stopped after " + std::to_string(setup.timeoutSeconds) + " s)\n";
    // The log is read while tools still exists; its destructor runs only after this result is
    // built.
    return BatchRun{result.status, result.out, errors, tools.calls()};
}

}  // namespace

BatchRun runInDosBox(const fs::path& folder, const std::string& commandLine,
                     const RuntimeSetup& setup) {
    return run(RUNTIMES_DOSBOX_RUN, RUNTIMES_DOS_STUB_DIR, folder, commandLine, setup, {});
}

// A start that Wine failed is Wine's fault, seen on a busy machine, not the
// line's: the run is made again, up to twice, from the folder as it was.
BatchRun runInWineCmd(const fs::path& folder, const std::string& commandLine,
                      const RuntimeSetup& setup) {
    constexpr int kTries = 3;
    const fs::path before =
        fs::temp_directory_path() / ("wine-run-folder." + std::to_string(getpid()) + "." +
                                     std::to_string(std::hash<std::string>{}(folder.string())));
    fs::remove_all(before);
    fs::copy(folder, before, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    BatchRun result;
    for (int tryNumber = 1; tryNumber <= kTries; ++tryNumber) {
        result = run(RUNTIMES_WINE_CMD_RUN, RUNTIMES_WINDOWS_STUB_DIR, folder, commandLine, setup,
                     {{"WINEPREFIX", RUNTIMES_WINE_PREFIX}});
        if (result.errors.find(kWineFailedStart) == std::string::npos || tryNumber == kTries)
            break;
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        fs::copy(before, folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    fs::remove_all(before);
    return result;
}

}  // namespace testsupport
