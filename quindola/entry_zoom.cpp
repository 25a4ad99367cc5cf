/*
 * Runs the zoom into a PAR entry from its reference to the two finished files. The entry, its view
 * and its formula are read and checked first, then both output files are created, and only then
 * are the questions asked. The answers complete one EntryZoom, which planFrames checks and fills
 * in before any line is written. Failures travel as exceptions to runEntryZoom, which discards
 * both writers and passes the exception on.
 */
#include "quindola/entry_zoom.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/batch_safety.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/file_info.h"
#include "platform/line_console.h"
#include "platform/program_exit.h"
#include "quindola/batch_size.h"
#include "quindola/dialogue.h"
#include "quindola/entry_definitions.h"
#include "quindola/entry_frames.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

constexpr std::string_view kBatchFileName = "quindola.bat";

// For prompts and messages only; the frames use the digits worked out in planFrames.
std::string shortMagnification(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.7Lg", value);
    return text;
}

// The frames' file is written anew: the entry may not come from it.
void refuseFramesFileAsSource(const std::string& fileName) {
    platform::DosTextReader source, frames;
    // When either file cannot be opened there is nothing to compare: without a quindola.par, the
    // entry cannot come from it.
    if (source.open(fileName) != 0 || frames.open(kFramesFileName) != 0)
        return;
    std::error_code error;
    // Compares the files themselves rather than their names, so another spelling or path to
    // quindola.par is caught too. If the comparison itself fails it counts as "not the same" and
    // the run goes on.
    if (std::filesystem::equivalent(source.hostPath(), frames.hostPath(), error)) {
        refuse(shownFileName(fileName) + " is the frames' file " + std::string(kFramesFileName) +
               ", which this run writes anew");
    }
}

// The start magnification: an empty answer takes the type's whole view.
long double askStartMagnification(platform::LineConsole& console, long double wholeView) {
    console.write("Enter the starting magnification [" + shortMagnification(wholeView) + "] ");
    const std::optional<double> typed = readNumberOrNothing(console);
    if (!typed)
        return wholeView;
    // Written as "not above 0" so that a NaN is refused as well. The magnifications between the
    // ends are worked out from this value's logarithm, which needs it positive.
    if (!(*typed > 0))
        refuse("the starting magnification " + shortMagnification(*typed) + " is not above 0");
    return *typed;
}

// The entry and view must already be read: the heading shows them, and the type decides which
// starting magnification is offered.
void runDialogue(platform::LineConsole& console, EntryZoom& zoom) {
    console.clearScreen();
    // The console writes CP437, the code page of the entry's name.
    const std::string file = platform::batchFormOfHostName(zoom.entry.fileName)
                                 .value_or(shownFileName(zoom.entry.fileName));
    console.writeLine("Zoom into " + zoom.entry.entryName + " of " + file + ", type " +
                      std::string(zoom.view.type.name) + ", magnification " +
                      zoom.view.magnificationText);
    zoom.startMagnification =
        askStartMagnification(console, wholeViewMagnification(zoom.view.type));
    console.write("Enter the number of steps ");
    zoom.run.steps = readNumber(console);
}

// Everything the answers decide before a line is written.
void planFrames(EntryZoom& zoom) {
    ZoomRun& run = zoom.run;
    // Comes first because every frame's fraction is a division by the steps.
    if (run.steps == 0) {
        throw platform::RunTimeError{platform::dos_error::kDivisionByZero,
                                     "the number of steps is 0"};
    }
    refuseStepsOffTheWay(run);
    const std::optional<std::uint64_t> frames = batchLineCount(run);
    if (!frames) {
        throw platform::RunTimeError{platform::dos_error::kDiskWriteError,
                                     "so many steps are more frames than quindola can count"};
    }
    // Both ends of the range are included, hence the - 1: 10 frames from number 1 are 1 to 10.
    run.frames =
        planFrameNames(run.options.frameName.empty() ? kDefaultFrameName : run.options.frameName,
                       firstFrame(run), firstFrame(run) + *frames - 1);
    const std::uint64_t bytes = framesSizeBound(zoom, *frames);
    const std::optional<std::uint64_t> freeBytes = platform::freeDiskSpace(".");
    // When the free space is unknown this check is passed over, and a full disk shows up as a
    // failed write instead.
    if (freeBytes && bytes > *freeBytes) {
        throw platform::RunTimeError{platform::dos_error::kDiskWriteError,
                                     "the frames need up to " + std::to_string(bytes) +
                                         " bytes, the disk has " + std::to_string(*freeBytes) +
                                         " free"};
    }
    // Comes last because it goes through all frames up to 15 times; a count too large for the disk
    // has normally been refused by then.
    zoom.magnificationDigits = magnificationDigits(zoom);
}

void warnBeyondPrecision(platform::LineConsole& console, const EntryZoom& zoom) {
    // The start may be the deeper end, since a starting magnification above the entry's zooms
    // outwards.
    const long double deepest = std::max(zoom.startMagnification, zoom.view.magnification);
    if (zoomsWithArbitraryPrecision(zoom.view.type) || deepest <= kDoublePrecisionMagnification)
        return;
    console.reportLine("quindola: warning: Fractint draws type " +
                       std::string(zoom.view.type.name) +
                       " in double precision, which shows no more detail beyond magnification " +
                       shortMagnification(kDoublePrecisionMagnification) + "; this zoom reaches " +
                       shortMagnification(deepest));
}

// Turns a DOS error code into the exception that makes runEntryZoom discard the files; 0 means
// success.
void check(int error, std::string_view what) {
    if (error)
        throw platform::RunTimeError{error, std::string(what)};
}

// The command that renders the frames into a video, for a shell.
std::string videoCommand(const std::string& frameStem) {
    std::string name = frameStem + ".mp4";
    bool plain = true;
    for (char c : frameStem) {
        plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '-');
    }
    if (!plain)
        name = "'" + name + "'";  // a DOS name holds no "'"
    return "fractint-render --video " + name + " . " + std::string(kBatchFileName);
}

// The writers and the console belong to the caller, so they outlive an exception thrown here and
// the files can still be discarded.
void writeFrames(EntryZoom& zoom, platform::DosTextWriter& framesFile,
                 platform::DosTextWriter& batchFile,
                 std::optional<platform::LineConsole>& console) {
    // The files come first: when they cannot be made, no question is asked.
    check(batchFile.create(kBatchFileName), "cannot create quindola.bat");
    check(framesFile.create(kFramesFileName), "cannot create quindola.par");
    console.emplace();
    runDialogue(*console, zoom);
    planFrames(zoom);
    warnBeyondPrecision(*console, zoom);
    // The definitions go ahead of the entries, with an empty line to part them from the first
    // frame.
    if (!zoom.definitions.empty()) {
        for (const std::string& line : zoom.definitions)
            check(framesFile.writeLine(line), "cannot write quindola.par");
        check(framesFile.writeLine(""), "cannot write quindola.par");
    }
    // One pass fills both files, so each batch line is written right after the entry it calls,
    // with the same frame number.
    forEachFrame(zoom.run, [&](std::uint64_t frame, double t) {
        for (const std::string& line : frameEntryLines(zoom, frame, t))
            check(framesFile.writeLine(line), "cannot write quindola.par");
        check(framesFile.writeLine(""), "cannot write quindola.par");
        check(batchFile.writeLine(frameBatchLine(zoom, frame)), "cannot write quindola.bat");
    });
    // Closing can fail like any write, so the video command is shown only once both files have
    // closed without error.
    check(framesFile.close(), "cannot write quindola.par");
    check(batchFile.close(), "cannot write quindola.bat");
    console->writeLine("Render the frames into a video with:");
    console->writeLine(videoCommand(zoom.run.frames.stem));
}

}  // namespace

void runEntryZoom(const ZoomOptions& options) {
    EntryZoom zoom;
    // Fractint's reading of a PAR file ends an entry's name there.
    for (char c : options.frameName) {
        if (c == '(' || c == '{') {
            refuse(std::string("the frame name holds \"") + c +
                   "\", which ends an entry's name in a PAR file");
        }
    }
    // Drops the "@" that marks the reference; the caller comes here only when the reference is not
    // empty.
    const auto [fileName, entryName] = splitEntryReference(options.entryReference.substr(1));
    zoom.entry = readEntryCommands(fileName, entryName);
    zoom.view = readEntryView(zoom.entry);
    refuseFramesFileAsSource(fileName);
    // Read before quindola.par is created, like the entry itself, so a failure here leaves no
    // output file to discard.
    zoom.definitions = ownDefinitionLines(zoom.entry, zoom.view);
    zoom.run.options = options;
    // Set whatever the options say, because magnifications here go by a steady ratio and the run
    // is shared with functions that look at this flag.
    zoom.run.options.geometric = true;
    platform::DosTextWriter framesFile, batchFile;
    std::optional<platform::LineConsole> console;
    try {
        writeFrames(zoom, framesFile, batchFile, console);
    } catch (...) {
        // A run that fails writes nothing: earlier files stay as they were.
        framesFile.discard();
        batchFile.discard();
        throw;
    }
}

}  // namespace quindola
