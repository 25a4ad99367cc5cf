// tessarom: writes a DOS batch file for every Fractint PAR file asked for,
// with one Fractint line per entry, and NEWPARS.BAT, which calls them all.
#include <cstdio>
#include <exception>
#include <memory>

#include "command_line.h"
#include "flow.h"
#include "platform/line_console.h"
#include "platform/program_exit.h"
#include "platform/program_version.h"
#include "platform/terminal.h"

namespace {

int run(int argc, char** argv) {
    // The run state holds the 1000-entry PAR file list: kept off the stack.
    auto state = std::make_unique<tessarom::RunState>();
    state->words = tessarom::commandLineWords(argc, argv);
    platform::LineConsole console;
    try {
        tessarom::runTessarom(*state, console);
    } catch (const platform::ProgramExit& exit) {
        return exit.status;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv))
        return platform::printVersion("tessarom");
    platform::terminal::installBreakHandlers();
    int status = 0;
    try {
        status = run(argc, argv);
    } catch (const platform::RunTimeError& error) {
        platform::terminal::restore();
        platform::printRuntimeError(error);
        return error.number;
    } catch (const std::exception& failure) {
        platform::terminal::restore();
        std::fprintf(stderr, "tessarom: %s\n", failure.what());
        return 1;
    }
    platform::terminal::restore();
    return status;
}
