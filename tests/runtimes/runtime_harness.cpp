#include "runtimes/runtime_harness.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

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
        path_ = pattern;
        for (const auto& entry : fs::directory_iterator(stubDir))
            fs::copy_file(entry.path(), path_ / entry.path().filename());
        for (const auto& program : setup.extraTools)
            fs::copy_file(program, path_ / program.filename(),
                          fs::copy_options::overwrite_existing);
        for (const auto& [name, digits] : setup.levels)
            std::ofstream(path_ / (name + ".LVL"), std::ios::binary) << digits;
    }
    ~ToolsFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

    std::vector<std::string> calls() const {
        std::ifstream in(path_ / "CALLS.LOG", std::ios::binary);
        const std::string log(std::istreambuf_iterator<char>(in), {});
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(log.substr(start, end - start));
        if (start < log.size())
            lines.push_back(log.substr(start));
        return lines;
    }

  private:
    fs::path path_;
};

BatchRun run(const char* script, const fs::path& stubDir, const fs::path& folder,
             const std::string& commandLine, const RuntimeSetup& setup,
             std::vector<std::pair<std::string, std::string>> environment) {
    ToolsFolder tools(stubDir, setup);
    PipedResult result = runPiped(script,
                                  {"-t", std::to_string(setup.timeoutSeconds), folder.string(),
                                   tools.path().string(), commandLine},
                                  "", "", std::move(environment));
    return BatchRun{result.status, result.out, result.err, tools.calls()};
}

}  // namespace

BatchRun runInDosBox(const fs::path& folder, const std::string& commandLine,
                     const RuntimeSetup& setup) {
    return run(RUNTIMES_DOSBOX_RUN, RUNTIMES_DOS_STUB_DIR, folder, commandLine, setup, {});
}

BatchRun runInWineCmd(const fs::path& folder, const std::string& commandLine,
                      const RuntimeSetup& setup) {
    return run(RUNTIMES_WINE_CMD_RUN, RUNTIMES_WINDOWS_STUB_DIR, folder, commandLine, setup,
               {{"WINEPREFIX", RUNTIMES_WINE_PREFIX}});
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testsupport
