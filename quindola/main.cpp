// quindola: asks for the corners of a start view and of a target view of the
// Mandelbrot set and for a number of steps, and writes quindola.bat with one
// Fractint line per view on the way from the start view to the target view.
#include <string_view>
#include <vector>

#include "platform/program_arguments.h"
#include "platform/program_shell.h"
#include "platform/program_version.h"
#include "quindola/command_line.h"
#include "quindola/flow.h"

int main(int systemArgc, char** systemArgv) {
    platform::ProgramArguments arguments(systemArgc, systemArgv);  // UTF-8 words
    const int argc = arguments.argc();
    char** const argv = arguments.argv();
    if (platform::asksForVersion(argc, argv))
        return platform::printVersion("quindola");
    if (platform::asksForHelp(argc, argv))
        return platform::printHelp("quindola", quindola::usageText());
    return platform::runProgram(platform::lineProgramShell("quindola"), [&] {
        quindola::runQuindola(std::vector<std::string_view>(argv + 1, argv + argc));
        return 0;
    });
}
