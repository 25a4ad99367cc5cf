// korvane: writes a DOS batch file that renders entries of a Fractint
// parameter file unattended.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "flow.h"
#include "platform/program_exit.h"
#include "platform/program_version.h"
#include "platform/text_screen.h"

int main(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv))
        return platform::printVersion("korvane");
    platform::textscreen::begin();
    std::vector<std::string> parameters(argv + 1, argv + argc);
    // The run state is large (the done table): kept off the stack.
    auto state = std::make_unique<korvane::RunState>();
    try {
        korvane::runMainFlow(*state, parameters);
    } catch (const platform::ProgramExit& exit) {
        platform::textscreen::end();
        return exit.status;
    } catch (const platform::RunTimeError& error) {
        platform::textscreen::end();
        platform::printRuntimeError(error);
        return error.number;
    } catch (const std::exception& failure) {
        platform::textscreen::end();
        std::fprintf(stderr, "korvane: %s\n", failure.what());
        return 1;
    }
}
