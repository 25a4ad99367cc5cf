// tessarom: writes a DOS batch file for every Fractint PAR file asked for,
// with one Fractint line per entry, and NEWPARS.BAT, which calls them all.
#include <memory>

#include "platform/line_console.h"
#include "platform/program_arguments.h"
#include "platform/program_shell.h"
#include "platform/program_version.h"
#include "tessarom/command_line.h"
#include "tessarom/flow.h"

int main(int systemArgc, char** systemArgv) {
    platform::ProgramArguments arguments(systemArgc, systemArgv);  // UTF-8 words
    const int argc = arguments.argc();
    char** const argv = arguments.argv();
    if (platform::asksForVersion(argc, argv))
        return platform::printVersion("tessarom");
    if (platform::asksForHelp(argc, argv))
        return platform::printHelp("tessarom", tessarom::usageText());
    return platform::runProgram(platform::lineProgramShell("tessarom"), [&] {
        // The run state holds the 1000-entry PAR file list: kept off the stack.
        auto state = std::make_unique<tessarom::RunState>();
        state->words = tessarom::commandLineWords(argc, argv);
        platform::LineConsole console;
        tessarom::runTessarom(*state, console);
        return 0;
    });
}
