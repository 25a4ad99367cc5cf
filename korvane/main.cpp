// korvane: writes a DOS batch file that renders entries of a Fractint
// parameter file unattended.
#include <memory>
#include <string>
#include <vector>

#include "korvane/flow.h"
#include "korvane/usage_screen.h"
#include "platform/program_arguments.h"
#include "platform/program_shell.h"
#include "platform/program_version.h"
#include "platform/text_screen.h"

int main(int systemArgc, char** systemArgv) {
    platform::ProgramArguments arguments(systemArgc, systemArgv);  // UTF-8 words
    const int argc = arguments.argc();
    char** const argv = arguments.argv();
    if (platform::asksForVersion(argc, argv))
        return platform::printVersion("korvane");
    if (platform::asksForHelp(argc, argv))
        return platform::printHelp("korvane", korvane::usageText());
    const platform::ProgramShell shell{"korvane", platform::textscreen::begin,
                                       platform::textscreen::end};
    return platform::runProgram(shell, [&] {
        std::vector<std::string> parameters(argv + 1, argv + argc);
        // The run state is large (the done table): kept off the stack.
        auto state = std::make_unique<korvane::RunState>();
        korvane::runMainFlow(*state, parameters);  // ends by a ProgramExit
        return 0;
    });
}
