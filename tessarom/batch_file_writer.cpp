#include "tessarom/batch_file_writer.h"

#include <vector>

#include "platform/batch_safety.h"
#include "platform/dos_error.h"
#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "platform/text.h"
#include "tessarom/code_name.h"
#include "tessarom/flow.h"
#include "tessarom/gif_names.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

constexpr std::string_view kStopOnError = "@IF ERRORLEVEL 2 GOTO END";
constexpr std::size_t kMaxLineLength = 255;  // of a PAR file line as read
constexpr int kLastDotColumn = 78;

void normaliseStartupParms(RunState& state) {
    std::string trimmed = trimText(state.startupParms.view());
    if (!trimmed.empty())
        state.startupParms = " " + trimmed;
}

// The entry's name: the text before the "{", trimmed, upper-cased and cut
// before its first blank.
std::string entryNameOf(std::string_view line, std::size_t bracePosition) {
    std::string name = trimText(platform::upperCase(line.substr(0, bracePosition)));
    return name.substr(0, name.find(' '));
}

bool isCommentLine(std::string_view line) {
    std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == ';';
}

}  // namespace

std::string fractintCommandTail(std::string_view videoMode, std::string_view parFileName,
                                std::string_view entryName, std::string_view startupParms,
                                std::string_view gifName) {
    const std::string entry =
        "VIDEO=" + std::string(videoMode) + " @" + platform::escapeBatchPercent(parFileName) + "/" +
        platform::escapeBatchPercent(platform::fractintEntryReference(entryName));
    const std::string unattended = " BATCH=YES SAVENAME=" + platform::escapeBatchPercent(gifName);
    std::string tail = " " + entry + std::string(startupParms) + unattended;
    // DOS drops what lies past its limit: the words that keep the run
    // unattended and name its picture go first then.
    if (tail.size() > kDosCommandTailLimit)
        tail = " " + entry + unattended + std::string(startupParms);
    return tail;
}

void writeVideoModeGuard(platform::DosTextWriter& file) {
    file.writeLine("@IF \"%1\" == \"\" GOTO NOVIDEO");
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
        console.writeLine("Can't create " + batName + " (" +
                          std::string(platform::dos_error::describe(error)) + ").");
        ++state.failedBatCount;
        return;
    }
    if (singleFile)
        console.writeLine();

    EntryGifNames entryGifNames;
    std::int32_t entryCount = 0;
    std::int32_t longLines = 0;
    std::vector<std::string> leftOut;
    std::vector<std::string> unreachable;
    std::int32_t noEntry = 0;
    platform::ReachableEntries reachable;
    bool inEntry = false;

    // A "%" in a PAR file's name is doubled like one in an entry name.
    batch.writeLine("@rem  Fractint batch file for " +
                    platform::escapeBatchPercent(par.parFileName) + " (created with Tessarom " +
                    std::string(kVersion) + ")");
    batch.writeLine(" ");
    const bool videoFromParameter = state.videoMode.view() == "%1";
    if (videoFromParameter)
        writeVideoModeGuard(batch);

    std::string line;
    while (par.file.readLine(line, kMaxLineLength)) {
        if (trimText(line).empty())
            continue;
        if (inEntry) {
            if (line.find('}') != std::string::npos)
                inEntry = false;
            continue;
        }
        // A ";" comment never opens an entry, whatever braces it holds.
        if (isCommentLine(line))
            continue;
        std::size_t brace = line.find('{');
        if (brace == std::string::npos)
            continue;
        // An entry opened and closed on one line is over at once.
        inEntry = line.find('}', brace) == std::string::npos;

        std::string entryName = entryNameOf(line, brace);
        if (platform::namesNoEntry(entryName)) {
            ++noEntry;
            continue;
        }
        if (platform::isUnsafeBatchName(entryName)) {
            leftOut.push_back(entryName);
            ++state.unsafeCount;
            continue;
        }
        if (!reachable.firstWithReference(entryName)) {
            unreachable.push_back(entryName);
            continue;
        }
        ++entryCount;
        ++state.gifNumber;
        std::string gifName = state.codeName.empty()
                                  ? entryGifNames.give(gifNameFromEntry(entryName))
                                  : gifBaseName(state.codeName.view(), state.gifNumber);

        const bool pictureExists = platform::dosEntryExists(gifName + ".GIF");
        const std::string tail = fractintCommandTail(state.videoMode.view(), par.parFileName,
                                                     entryName, state.startupParms.view(), gifName);
        const std::string fractintLine = (pictureExists ? "rem FRACTINT" : "FRACTINT") + tail;
        if (pictureExists) {
            ++state.remCount;
        } else if (tail.size() > kDosCommandTailLimit) {
            ++longLines;
        }
        batch.writeLine(fractintLine);
        batch.writeLine(kStopOnError);

        if (singleFile) {
            console.writeLine(" " + fractintLine);
        } else if (console.column() <= kLastDotColumn) {
            console.write("\xFA");
        }
    }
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
        console.writeLine("Error writing " + batName + " (" +
                          std::string(platform::dos_error::describe(closeError)) + ").");
        ++state.failedBatCount;
        return;
    }
    if (readError != 0) {
        console.writeLine("Error reading " + par.parFileName + " (" +
                          std::string(platform::dos_error::describe(readError)) + "): " + batName +
                          " is incomplete.");
        ++state.failedBatCount;
        return;
    }
    if (!singleFile) {
        console.writeLine(batName);
        if (newPars != nullptr) {
            newPars->writeLine("CALL " + platform::escapeBatchPercent(batName) + " %1");
            newPars->writeLine(kStopOnError);
        }
    }
    for (const std::string& name : leftOut) {
        console.writeLine("Entry " + name +
                          " left out: <, >, |, &, ^ or a control character in its name.");
    }
    for (const std::string& name : unreachable) {
        console.writeLine("Entry " + name +
                          " left out: an earlier entry shares its first 18 characters.");
    }
    if (noEntry > 0) {
        console.writeLine(
            (noEntry == 1 ? "One header line" : std::to_string(noEntry) + " header lines") +
            " of " + par.parFileName + " name no entry: no FRACTINT line for them.");
    }
    if (longLines > 0) {
        console.writeLine("Warning: " +
                          (longLines == 1
                               ? "one line of " + batName + " is"
                               : std::to_string(longLines) + " lines of " + batName + " are") +
                          " too long for DOS (over 126 characters).");
        console.writeLine("DOS drops the startup parameters that lie past the limit.");
    }
    state.noEntryCount += noEntry;
    state.unreachableCount += static_cast<std::int32_t>(unreachable.size());
    state.longLineCount += longLines;
    state.entryTotal += entryCount;
    ++state.batCount;
}

}  // namespace tessarom
