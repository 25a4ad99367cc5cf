/*
 * Runs a program's body between the shell's begin and end calls and maps its return value or
 * exception to an exit status. The handlers only note the status and what to report; printing
 * waits until end has run.
 */
#include "platform/program_shell.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "platform/break_signals.h"
#include "platform/program_exit.h"
#include "platform/terminal.h"

namespace platform {

ProgramShell lineProgramShell(std::string_view name) {
    return {name, break_signals::install, terminal::restore};
}

int runProgram(const ProgramShell& shell, const std::function<int()>& body) {
    shell.begin();
    int status = 0;
    // A copy that outlives the handler, since the caught object is gone by the time the report is
    // printed.
    std::optional<RunTimeError> runtimeError;
    std::string report;
    try {
        status = body();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const RunTimeError& error) {
        status = error.number;
        runtimeError = error;
    } catch (const std::exception& failure) {
        status = 1;
        report = std::string(shell.name) + ": " + failure.what();
    }
    shell.end();
    if (runtimeError)
        printRuntimeError(*runtimeError);
    if (!report.empty())
        std::fprintf(stderr, "%s\n", report.c_str());
    return status;
}

}  // namespace platform
