#include "tessarom/batch_file_writer.h"

#include <optional>
#include <vector>

#include "platform/batch_safety.h"
#include "platform/dos_error.h"
#include "platform/dos_search.h"
#include "platform/gif_picture.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "platform/text.h"
#include "tessarom/code_name.h"
#include "tessarom/gif_names.h"
#include "tessarom/startup_file.h"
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
    // Entries Fractint cannot be sent to by their names, with the reason.
    std::vector<std::pair<std::string, platform::NoLineReason>> unreachable;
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
// run's running number, else the name the batch files in the folder give the
// entry, else one from the entry's name, distinct within the run and from the
// names they give other entries.
std::string nextGifName(RunState& state, const ParFileInHand& par, const std::string& entryName) {
    ++state.gifNumber;
    if (!state.codeName.empty())
        return gifBaseName(state.codeName.view(), state.gifNumber);
    const std::string key = gifNameKey(
        platform::batchLineText(par.parFileName, state.interpreter) + "/" +
        platform::batchLineText(platform::fractintEntryReference(entryName), state.interpreter));
    return state.gifNames.giveTo(key, gifNameFromEntry(entryName));
}

// The command file of a batch file's startup parameters, written at the
// first line that is too long for DOS with the words in it.
class StartupFile {
  public:
    StartupFile(const RunState& state, const ParFileInHand& par)
        : words_(state.startupParms.view()), baseName_(par.baseName) {}

    // The words that stand for the startup parameters in a long line:
    // " @NAME.ARG", or nothing when the file could not be written.
    std::optional<std::string> reference() {
        if (!tried_) {
            tried_ = true;
            name_ = startupFileName(baseName_);
            error_ = name_ ? writeStartupFile(*name_, baseName_ + ".BAT", words_)
                           : platform::dos_error::kAccessDenied;
        }
        if (error_ != 0)
            return std::nullopt;
        return " @" + *name_;
    }
    // 0, or why the file could not be written.
    int error() const { return error_; }
    // The file's name, or NAME.ARG when every name was a file of the user's.
    std::string name() const { return name_.value_or(baseName_ + ".ARG"); }

  private:
    std::string_view words_;
    std::string baseName_;
    bool tried_ = false;
    std::optional<std::string> name_;
    int error_ = 0;
};

EntryLine entryLine(const RunState& state, const ParFileInHand& par, StartupFile& startupFile,
                    const std::string& entryName, const std::string& gifName) {
    // An empty or cut GIF (a killed render) is no picture: its line stays.
    const bool pictureExists = platform::wholeGifIn(
        "", gifName + ".GIF", platform::standardVideoSize(state.videoMode.view()));
    std::string tail = fractintCommandTail(state.videoMode.view(), par.parFileName, entryName,
                                           state.startupParms.view(), gifName, state.interpreter);
    // Startup words that would pass DOS's limit reach Fractint through the
    // command file, whole.
    if (tail.size() > kDosCommandTailLimit) {
        if (const std::optional<std::string> file = startupFile.reference())
            tail = fractintCommandTail(state.videoMode.view(), par.parFileName, entryName, *file,
                                       gifName, state.interpreter);
    }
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
                           platform::DosTextWriter& batch, StartupFile& startupFile) {
    const bool singleFile = state.parCount == 1;
    BatchTally tally;
    platform::ParEntryReader entries(par.file);
    while (const std::optional<platform::ParEntry> entry = entries.next()) {
        if (entry->kind != platform::EntryKind::picture)
            continue;
        // The batch lines name entries in capitals, as Fractint compares them.
        const std::string entryName = platform::upperCase(entry->name);
        if (entry->noLine == platform::NoLineReason::emptyName) {
            ++tally.noEntry;
            continue;
        }
        if (entry->noLine != platform::NoLineReason::none) {
            tally.unreachable.emplace_back(entryName, entry->noLine);
            continue;
        }
        // The line holds the reference alone.
        if (platform::isUnsafeBatchName(platform::fractintEntryReference(entryName))) {
            tally.unsafe.push_back(entryName);
            ++state.unsafeCount;
            continue;
        }
        ++tally.entryCount;
        const EntryLine line =
            entryLine(state, par, startupFile, entryName, nextGifName(state, par, entryName));
        if (line.remark) {
            ++state.remCount;
        } else if (line.tooLongForDos) {
            ++tally.longLines;  // DOS cuts it: no picture is counted for it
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
    for (const auto& [name, reason] : tally.unreachable) {
        console.writeLine("Entry " + name +
                          " left out: " + std::string(platform::noLineReasonText(reason)) + ".");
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
        console.writeLine("DOS cuts such a line at the limit: Fractint may make no picture.");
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
                                std::string_view entryName, std::string_view startupWords,
                                std::string_view gifName, platform::BatchInterpreter interpreter) {
    return " VIDEO=" + std::string(videoMode) + " @" +
           platform::batchLineText(parFileName, interpreter) + "/" +
           platform::batchLineText(platform::fractintEntryReference(entryName), interpreter) +
           std::string(startupWords) +
           " BATCH=YES SAVENAME=" + platform::batchLineText(gifName, interpreter);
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
    StartupFile startupFile(state, par);
    const BatchTally tally = writeEntryLines(state, console, par, batch, startupFile);
    batch.writeLine(":END");
    // Lines that name a command file that is not there would lose their
    // startup parameters: the batch file is written whole or not at all.
    if (startupFile.error() != 0)
        batch.discard();
    const int closeError = startupFile.error() != 0 ? 0 : batch.close();
    // A read that fails part-way leaves the batch file short of entries: it is
    // reported and not called, as a batch file that could not be written.
    const int readError = par.file.close();

    if (singleFile) {
        console.writeLine();
    } else {
        console.eraseLine();
    }
    if (startupFile.error() != 0) {
        countFailedBatch(state, console,
                         "Can't write " + startupFile.name() + described(startupFile.error()) +
                             ", which holds the startup parameters: " + batName + " not written.");
        return;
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
