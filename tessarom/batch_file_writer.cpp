#include "tessarom/batch_file_writer.h"

#include <optional>
#include <vector>

#include "platform/batch_safety.h"
#include "platform/dos_error.h"
#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "platform/text.h"
#include "tessarom/code_name.h"
#include "tessarom/entry_headers.h"
#include "tessarom/gif_names.h"
#include "tessarom/text_rules.h"
#include "tessarom/version.h"

namespace tessarom {
namespace {

constexpr std::string_view kStopOnError = "@IF ERRORLEVEL 2 GOTO END";
constexpr int kLastDotColumn = 78;

void normaliseStartupParms(RunState& state) {
    std::string trimmed = trimText(state.startupParms.view());
    if (!trimmed.empty())
        state.startupParms = " " + trimmed;
}

// What the entries of one PAR file came to: the report after its batch file
// and the run's counters are made of it.
struct BatchTally {
    std::int32_t entryCount = 0;  // lines written
    std::int32_t longLines = 0;   // lines longer than DOS hands a program
    std::int32_t noEntry = 0;     // header lines that name no entry
    std::vector<std::string> unsafe;
    std::vector<std::string> unreachable;
};

// One entry's line: a remark when its picture exists already.
struct EntryLine {
    std::string text;
    bool remark = false;
    bool tooLongForDos = false;
};

std::string described(int dosError) {
    return " (" + std::string(platform::dos_error::describe(dosError)) + ")";
}

// The GIF name of the next entry that gets a line: from the code name and the
// run's running number, else from the entry's name, unique within the PAR file.
std::string nextGifName(RunState& state, EntryGifNames& gifNames, const std::string& entryName) {
    ++state.gifNumber;
    return state.codeName.empty() ? gifNames.give(gifNameFromEntry(entryName))
                                  : gifBaseName(state.codeName.view(), state.gifNumber);
}

EntryLine entryLine(const RunState& state, const ParFileInHand& par, const std::string& entryName,
                    const std::string& gifName) {
    const bool pictureExists = platform::dosEntryExists(gifName + ".GIF");
    const std::string tail =
        fractintCommandTail(state.videoMode.view(), par.parFileName, entryName,
                            state.startupParms.view(), gifName, state.interpreter);
    return {(pictureExists ? "rem FRACTINT" : "FRACTINT") + tail, pictureExists,
            tail.size() > kDosCommandTailLimit};
}

// A single PAR file shows each line as it is written; several show a dot per
// entry, as far as the line reaches.
void showProgress(platform::LineConsole& console, bool singleFile, const std::string& line) {
    if (singleFile) {
        console.writeLine(" " + line);
    } else if (console.column() <= kLastDotColumn) {
        console.write("\xFA");
    }
}

void writeBatchHeader(platform::DosTextWriter& batch, const RunState& state,
                      const ParFileInHand& par) {
    // A "%" in a PAR file's name is doubled like one in an entry name.
    batch.writeLine("@rem  Fractint batch file for " +
                    platform::escapeBatchPercent(par.parFileName) + " (created with Tessarom " +
                    std::string(kVersion) + ")");
    batch.writeLine(" ");
    if (state.videoFromParameter())
        writeVideoModeGuard(batch);
}

// A line and the stop on error after it for every entry that can be batched;
// the others are counted by why they were left out.
BatchTally writeEntryLines(RunState& state, platform::LineConsole& console, ParFileInHand& par,
                           platform::DosTextWriter& batch) {
    const bool singleFile = state.parCount == 1;
    BatchTally tally;
    EntryGifNames gifNames;
    platform::ReachableEntries reachable;
    EntryHeaders headers(par.file);
    while (const std::optional<std::string> entryName = headers.next()) {
        if (platform::namesNoEntry(*entryName)) {
            ++tally.noEntry;
            continue;
        }
        if (platform::isUnsafeBatchName(*entryName)) {
            tally.unsafe.push_back(*entryName);
            ++state.unsafeCount;
            continue;
        }
        if (!reachable.firstWithReference(*entryName)) {
            tally.unreachable.push_back(*entryName);
            continue;
        }
        ++tally.entryCount;
        const EntryLine line =
            entryLine(state, par, *entryName, nextGifName(state, gifNames, *entryName));
        if (line.remark) {
            ++state.remCount;
        } else if (line.tooLongForDos) {
            ++tally.longLines;
        }
        batch.writeLine(line.text);
        batch.writeLine(kStopOnError);
        showProgress(console, singleFile, line.text);
    }
    return tally;
}

// What the console says after a batch file: the entries left out and why, and
// the lines DOS would cut.
void reportLeftOut(platform::LineConsole& console, const ParFileInHand& par,
                   const std::string& batName, const BatchTally& tally) {
    for (const std::string& name : tally.unsafe) {
        console.writeLine("Entry " + name + " left out: " + platform::unsafeCharacterList(", ") +
                          " or a control character in its name.");
    }
    for (const std::string& name : tally.unreachable) {
        console.writeLine("Entry " + name +
                          " left out: an earlier entry shares its first 18 characters.");
    }
    if (tally.noEntry > 0) {
        console.writeLine((tally.noEntry == 1 ? "One header line"
                                              : std::to_string(tally.noEntry) + " header lines") +
                          " of " + par.parFileName + " name no entry: no FRACTINT line for them.");
    }
    if (tally.longLines > 0) {
        console.writeLine("Warning: " +
                          (tally.longLines == 1 ? "one line of " + batName + " is"
                                                : std::to_string(tally.longLines) + " lines of " +
                                                      batName + " are") +
                          " too long for DOS (over 126 characters).");
        console.writeLine("DOS drops the startup parameters that lie past the limit.");
    }
}

// A batch file that could not be written whole is reported, and neither
// counted nor called from NEWPARS.BAT.
void countFailedBatch(RunState& state, platform::LineConsole& console, const std::string& why) {
    console.reportLine(why);
    ++state.failedBatCount;
}

// NAME.BAT as the lines and the screen name it: in the CP437 form of the
// batch file's own base name (a PAR file named as a called program gets
// another one). It has that form, since the PAR file's name has.
std::string batNameInLines(const ParFileInHand& par) {
    return platform::batchFormOfHostName(par.baseName).value_or(par.baseName) + ".BAT";
}

void addNewParsCall(platform::DosTextWriter& newPars, const std::string& batName) {
    newPars.writeLine("CALL " + platform::escapeBatchPercent(batName) + " " +
                      std::string(kVideoModeParameter));
    newPars.writeLine(kStopOnError);
}

void addToRunCounters(RunState& state, const BatchTally& tally) {
    state.noEntryCount += tally.noEntry;
    state.unreachableCount += static_cast<std::int32_t>(tally.unreachable.size());
    state.longLineCount += tally.longLines;
    state.entryTotal += tally.entryCount;
    ++state.batCount;
}

}  // namespace

std::string fractintCommandTail(std::string_view videoMode, std::string_view parFileName,
                                std::string_view entryName, std::string_view startupParms,
                                std::string_view gifName, platform::BatchInterpreter interpreter) {
    const std::string entry =
        "VIDEO=" + std::string(videoMode) + " @" +
        platform::batchLineText(parFileName, interpreter) + "/" +
        platform::batchLineText(platform::fractintEntryReference(entryName), interpreter);
    const std::string unattended =
        " BATCH=YES SAVENAME=" + platform::batchLineText(gifName, interpreter);
    std::string tail = " " + entry + std::string(startupParms) + unattended;
    // DOS drops what lies past its limit: the words that keep the run
    // unattended and name its picture go first then.
    if (tail.size() > kDosCommandTailLimit)
        tail = " " + entry + unattended + std::string(startupParms);
    return tail;
}

void writeVideoModeGuard(platform::DosTextWriter& file) {
    file.writeLine("@IF \"" + std::string(kVideoModeParameter) + "\" == \"\" GOTO NOVIDEO");
    file.writeLine("@GOTO START");
    file.writeLine(":NOVIDEO");
    file.writeLine("@ECHO Please enter a video mode (e.g. SF5) as command line parameter.");
    file.writeLine("@GOTO END");
    file.writeLine(":START");
}

void writeBatchFile(RunState& state, platform::LineConsole& console, ParFileInHand& par,
                    platform::DosTextWriter* newPars) {
    normaliseStartupParms(state);
    state.batFileName = par.baseName + ".BAT";
    const std::string batName = state.batFileName.str();
    const bool singleFile = state.parCount == 1;

    platform::DosTextWriter batch;
    if (int error = batch.create(batName); error != 0) {
        countFailedBatch(state, console,
                         "Can't create " + batNameInLines(par) + described(error) + ".");
        return;
    }
    if (singleFile)
        console.writeLine();

    writeBatchHeader(batch, state, par);
    const BatchTally tally = writeEntryLines(state, console, par, batch);
    batch.writeLine(":END");
    const int closeError = batch.close();
    // A read that fails part-way leaves the batch file short of entries: it is
    // reported and not called, as a batch file that could not be written.
    const int readError = par.file.close();

    if (singleFile) {
        console.writeLine();
    } else {
        console.eraseLine();
    }
    if (closeError != 0) {
        countFailedBatch(state, console,
                         "Error writing " + batNameInLines(par) + described(closeError) + ".");
        return;
    }
    if (readError != 0) {
        countFailedBatch(state, console,
                         "Error reading " + par.parFileName + described(readError) + ": " +
                             batNameInLines(par) + " is incomplete.");
        return;
    }
    if (!singleFile) {
        console.writeLine(batNameInLines(par));
        if (newPars != nullptr)
            addNewParsCall(*newPars, batNameInLines(par));
    }
    reportLeftOut(console, par, batNameInLines(par), tally);
    addToRunCounters(state, tally);
}

}  // namespace tessarom
