/*
 * Recognises the two words by looking at argv[1] alone, and prints the answers through one shared
 * routine that turns a failed write to stdout into status 1.
 */
#include "platform/program_version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {
namespace {

bool firstArgumentIs(int argc, const char* const* argv, std::string_view word) {
    // argc is tested first, because argv[1] is a null pointer when no argument was given.
    return argc > 1 && std::string_view(argv[1]) == word;
}

int printText(std::string_view programName, std::string_view text, const char* what) {
    // The flush is part of the test: stdout may be buffered, so a full disk can show up only when
    // the bytes leave the buffer.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%.*s: cannot write the %s (%s)\n",
                     static_cast<int>(programName.size()), programName.data(), what,
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

bool asksForVersion(int argc, const char* const* argv) {
    return firstArgumentIs(argc, argv, "--version");
}

bool asksForHelp(int argc, const char* const* argv) {
    return firstArgumentIs(argc, argv, "--help");
}

int printVersion(std::string_view programName) {
    std::string line = std::string(programName) + " " + FRACTINT_TOOLS_VERSION + "\n";
    return printText(programName, line, "version");
}

int printHelp(std::string_view programName, std::string_view usageText) {
    return printText(programName, usageText, "usage");
}

}  // namespace platform
