#include "platform/program_version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {

bool asksForVersion(int argc, const char* const* argv) {
    return argc > 1 && std::string_view(argv[1]) == "--version";
}

int printVersion(std::string_view programName) {
    std::string line = std::string(programName) + " " + FRACTINT_TOOLS_VERSION + "\n";
    if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%.*s: cannot write the version (%s)\n",
                     static_cast<int>(programName.size()), programName.data(),
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace platform
