#include "quindola/flow.h"

#include <optional>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/file_info.h"
#include "platform/line_console.h"
#include "platform/program_exit.h"
#include "quindola/batch_size.h"
#include "quindola/command_line.h"
#include "quindola/dialogue.h"
#include "quindola/entry_zoom.h"
#include "quindola/frame_names.h"
#include "quindola/zoom_sequence.h"

namespace quindola {
namespace {

constexpr std::string_view kBatchFileName = "quindola.bat";

// Everything the dialogue's answers decide before a line is written: the
// deltas, the axes of /G, the frames' names, and what cannot be written.
void planZoom(ZoomRun& zoom) {
    computeDeltas(zoom);
    if (zoom.options.geometric)
        zoom.axes = planGeometricZoom(zoom.start, zoom.target);
    refuseStepsOffTheWay(zoom);
    // Lines that cannot be counted are refused just below, as a full disk.
    if (const std::optional<std::uint64_t> lines = batchLineCount(zoom)) {
        zoom.frames =
            planFrameNames(zoom.options.frameName, firstFrame(zoom), firstFrame(zoom) + *lines - 1);
    }
    refuseWhatCannotBeWritten(zoom, platform::freeDiskSpace("."));
}

void writeZoom(const ZoomOptions& options, platform::DosTextWriter& batchFile,
               std::optional<platform::LineConsole>& console) {
    // The file comes first: when it cannot be made, no question is asked.
    if (int error = batchFile.create(kBatchFileName)) {
        throw platform::RunTimeError{error, "cannot create quindola.bat"};
    }
    console.emplace();
    ZoomRun zoom;
    zoom.options = options;
    runDialogue(*console, zoom);
    planZoom(zoom);
    writeLines(zoom, [&](std::string_view line) {
        if (int error = batchFile.writeLine(line)) {
            throw platform::RunTimeError{error, "cannot write quindola.bat"};
        }
    });
    if (int error = batchFile.close()) {
        throw platform::RunTimeError{error, "cannot write quindola.bat"};
    }
}

}  // namespace

void runQuindola(const std::vector<std::string_view>& words) {
    // Options that cannot be used end the run before the file is touched.
    const ZoomOptions options = readOptions(words);
    if (!options.entryReference.empty()) {
        runEntryZoom(options);
        return;
    }
    platform::DosTextWriter batchFile;
    std::optional<platform::LineConsole> console;
    try {
        writeZoom(options, batchFile, console);
    } catch (...) {
        // A run that fails writes nothing: an earlier quindola.bat stays as it was.
        batchFile.discard();
        throw;
    }
}

}  // namespace quindola
