#include "batch_file_writer.h"

#include <vector>

#include "code_name.h"
#include "flow.h"
#include "gif_names.h"
#include "platform/batch_safety.h"
#include "platform/dos_error.h"
#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "platform/text.h"
#include "text_rules.h"

namespace tessarom {
namespace {

constexpr std::string_view kStopOnError = "@IF ERRORLEVEL 2 GOTO END";
constexpr std::size_t kMaxLineLength = 255;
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
    bool inEntry = false;

    // A "%" in a PAR file's name is doubled like one in an entry name.
    const std::string parFileName = platform::escapeBatchPercent(par.parFileName);
    batch.writeLine("@rem  Fractint batch file for " + parFileName + " (created with Tessarom " +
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
        if (platform::isUnsafeBatchName(entryName)) {
            leftOut.push_back(entryName);
            ++state.unsafeCount;
            continue;
        }
        ++entryCount;
        ++state.gifNumber;
        std::string gifName = state.codeName.empty()
                                  ? entryGifNames.give(gifNameFromEntry(entryName))
                                  : gifBaseName(state.codeName.view(), state.gifNumber);

        const bool pictureExists = platform::dosEntryExists(gifName + ".GIF");
        std::string fractintLine = pictureExists ? "rem FRACTINT " : "FRACTINT ";
        const std::size_t commandStart = fractintLine.size() - 1;
        fractintLine += "VIDEO=" + state.videoMode.str() + " @" + parFileName + "/" +
                        platform::escapeBatchPercent(entryName) + state.startupParms.str() +
                        " BATCH=YES SAVENAME=" + gifName;
        if (fractintLine.size() > kMaxLineLength)
            fractintLine.resize(kMaxLineLength);
        if (pictureExists) {
            ++state.remCount;
        } else if (fractintLine.size() - commandStart > kDosCommandTailLimit) {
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
    if (!singleFile) {
        console.writeLine(batName);
        if (newPars != nullptr) {
            newPars->writeLine("CALL " + platform::escapeBatchPercent(batName) + " %1");
            newPars->writeLine(kStopOnError);
        }
    }
    for (const std::string& name : leftOut) {
        console.writeLine("Entry " + name +
                          " left out: <, >, | or a control character in its name.");
    }
    if (longLines > 0) {
        console.writeLine("Warning: " +
                          (longLines == 1
                               ? "one line of " + batName + " is"
                               : std::to_string(longLines) + " lines of " + batName + " are") +
                          " too long for DOS (over 126 characters).");
    }
    state.longLineCount += longLines;
    state.entryTotal += entryCount;
    ++state.batCount;
}

}  // namespace tessarom
