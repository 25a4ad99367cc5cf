/*
 * Turns a run-time error into one line on stderr: printRuntimeError ends with a newline what
 * runtimeErrorReport builds, and that takes its closing words from describe.
 */
#include "platform/dos_error.h"

#include <cstdio>
#include <string>

#include "platform/program_exit.h"

namespace platform::dos_error {

std::string_view describe(int number) {
    switch (number) {
        case kFileNotFound:
            return "file not found";
        case kPathNotFound:
            return "path not found";
        case kTooManyOpenFiles:
            return "too many open files";
        case kAccessDenied:
            return "access denied";
        case kDiskReadError:
            return "disk read error";
        case kDiskWriteError:
            return "disk write error";
        case kInvalidNumericFormat:
            return "invalid numeric format";
        case kDivisionByZero:
            return "division by zero";
        case kFloatingPointOverflow:
            return "floating point overflow";
        default:
            // Any other number still gets a word, so the report's parentheses are never empty.
            return "error";
    }
}

}  // namespace platform::dos_error

namespace platform {

std::string runtimeErrorReport(const RunTimeError& error) {
    char number[16];
    // Zero-padded to three digits: 5 gives "005", 200 stays "200".
    std::snprintf(number, sizeof number, "%03d", error.number);
    std::string report = "Runtime error ";
    report += number;
    // With an empty text the colon goes too: "Runtime error 002 (file not found)".
    if (!error.what.empty()) {
        report += ": ";
        report += error.what;
    }
    report += " (";
    report += dos_error::describe(error.number);
    report += ")";
    return report;
}

void printRuntimeError(const RunTimeError& error) {
    std::string line = runtimeErrorReport(error) + "\n";
    // Written by length, not as a format, so a percent sign in the text prints as it is.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
