// quindola: asks for the corners of a start view and of a target view of the
// Mandelbrot set and for a number of steps, and writes quindola.bat with one
// Fractint line per view on the way from the start view to the target view;
// with /G the views zoom by a steady ratio.
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/file_info.h"
#include "platform/line_console.h"
#include "platform/program_arguments.h"
#include "platform/program_exit.h"
#include "platform/program_shell.h"
#include "platform/program_version.h"
#include "quindola/batch_size.h"
#include "quindola/command_line.h"
#include "quindola/dialogue.h"
#include "quindola/zoom_sequence.h"

namespace {

constexpr std::string_view kBatchFileName = "quindola.bat";

int run(bool geometric, platform::DosTextWriter& batchFile,
        std::optional<platform::LineConsole>& console) {
    // The file comes first: when it cannot be made, no question is asked.
    if (int error = batchFile.create(kBatchFileName)) {
        throw platform::RunTimeError{error, "cannot create quindola.bat"};
    }
    console.emplace();
    quindola::ZoomRun zoom;
    zoom.geometric = geometric;
    quindola::runDialogue(*console, zoom);
    quindola::computeDeltas(zoom);
    if (zoom.geometric)
        zoom.axes = quindola::planGeometricZoom(zoom.start, zoom.target);
    quindola::refuseWhatCannotBeWritten(zoom, platform::freeDiskSpace("."));
    quindola::writeLines(zoom, [&](std::string_view line) {
        if (int error = batchFile.writeLine(line)) {
            throw platform::RunTimeError{error, "cannot write quindola.bat"};
        }
    });
    if (int error = batchFile.close()) {
        throw platform::RunTimeError{error, "cannot write quindola.bat"};
    }
    return 0;
}

}  // namespace

int main(int systemArgc, char** systemArgv) {
    platform::ProgramArguments arguments(systemArgc, systemArgv);  // UTF-8 words
    const int argc = arguments.argc();
    char** const argv = arguments.argv();
    if (platform::asksForVersion(argc, argv))
        return platform::printVersion("quindola");
    if (platform::asksForHelp(argc, argv))
        return platform::printHelp("quindola", quindola::usageText());
    const bool geometric =
        quindola::asksForGeometricZoom(std::vector<std::string_view>(argv + 1, argv + argc));
    return platform::runProgram(platform::lineProgramShell("quindola"), [&] {
        platform::DosTextWriter batchFile;
        std::optional<platform::LineConsole> console;
        try {
            return run(geometric, batchFile, console);
        } catch (...) {
            // A run that fails writes nothing: an earlier quindola.bat stays as it was.
            batchFile.discard();
            throw;
        }
    });
}
