#include "tessarom/writing_phase.h"

#include <optional>
#include <string>

#include "platform/batch_safety.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "platform/text.h"
#include "tessarom/batch_file_writer.h"
#include "tessarom/gif_names.h"
#include "tessarom/par_file_list.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

constexpr std::string_view kNewParsName = "NEWPARS.BAT";

// FRACTINT.PAR's batch file cannot be FRACTINT.BAT, which every "FRACTINT" line would run:
// it gets the name the rule gives, unless a PAR file of that name is there to own it.
bool takeNameBesideProgram(RunState& state, platform::LineConsole& console,
                           const std::string& parName, std::string& baseName) {
    const std::string program = platform::upperCase(baseName);
    const std::string batBase = platform::upperCase(platform::batchBaseNameBesideProgram(baseName));
    const std::string why = program + ".BAT would catch every " + program + " call";
    if (platform::dosEntryExists(batBase + ".PAR")) {
        console.writeLine(parName + " left out: " + why + ",");
        console.writeLine("and " + batBase + ".BAT belongs to " + batBase + ".PAR.");
        ++state.failedBatCount;
        return false;
    }
    const std::string renamed = parName + " gets " + batBase + ".BAT: " + why + ".";
    console.writeLine(renamed);
    state.renamedBatches.push_back(renamed);
    baseName = batBase;
    return true;
}

// Hands one PAR file to the writer when its batch file is missing or may be
// written again. A PAR file that cannot be read (a folder of that name, say)
// gets no batch file; the user is told.
void batchOneParFile(RunState& state, platform::LineConsole& console, const std::string& parName,
                     platform::DosTextWriter* newPars, bool newParsOpenOrTried) {
    std::string baseName = parName.substr(0, parName.find('.'));
    // NEWPARS.PAR's own batch file would replace the open NEWPARS.BAT, which
    // would then call itself.
    if (newParsOpenOrTried && platform::upperCase(baseName) == "NEWPARS") {
        console.writeLine(parName + " left out: its batch file would replace NEWPARS.BAT.");
        ++state.failedBatCount;
        return;
    }
    // Its name goes into every line of its batch file and into the CALL line.
    if (platform::isUnsafeBatchName(parName)) {
        console.writeLine(parName + " left out: " + platform::unsafeCharacterList(", ") +
                          " or a control character in its name.");
        ++state.failedBatCount;
        return;
    }
    // DOS opens a device of that name, not a file: CON.BAT is the console.
    if (platform::isDosDeviceName(baseName)) {
        console.writeLine(parName + " left out: " + platform::upperCase(baseName) +
                          " is a DOS device name, so " + platform::upperCase(baseName) +
                          ".BAT could be no file.");
        ++state.failedBatCount;
        return;
    }
    const std::optional<std::string> parNameInLines = platform::batchFormOfHostName(parName);
    if (!parNameInLines) {
        console.writeLine(platform::cp437::fromUtf8(parName) +
                          " left out: its name has a character that code page 437 lacks.");
        ++state.failedBatCount;
        return;
    }
    // cmd.exe reads a CALL line twice, so no escape carries "&" or "^" through NEWPARS.BAT.
    if (state.interpreter == platform::BatchInterpreter::kCmd &&
        parName.find_first_of("&^") != std::string::npos) {
        console.writeLine(parName + " left out: cmd.exe cannot CALL a name holding & or ^.");
        ++state.failedBatCount;
        return;
    }
    if (platform::namesCalledProgram(baseName) &&
        !takeNameBesideProgram(state, console, parName, baseName))
        return;
    if (platform::dosEntryExists(baseName + ".BAT") && !state.overwrite)
        return;
    platform::DosTextReader reader;
    if (int error = reader.open(parName); error != 0) {
        console.reportLine("Can't open " + parName + " (" +
                           std::string(platform::dos_error::describe(error)) +
                           "): no batch file written.");
        ++state.failedBatCount;
        return;
    }
    ParFileInHand par{reader, *parNameInLines, baseName};
    writeBatchFile(state, console, par, newPars);
    reader.close();
}

}  // namespace

void writeBatchFiles(RunState& state, platform::LineConsole& console) {
    state.counts() = RunCounts{};
    state.renamedBatches.clear();
    state.gifNames.clear();
    recordEarlierGifNames(state.gifNames, state.interpreter);

    const bool severalFiles = state.parCount > 1;
    platform::DosTextWriter newParsFile;
    platform::DosTextWriter* newPars = nullptr;
    if (severalFiles) {
        if (int error = newParsFile.create(kNewParsName); error != 0) {
            console.reportLine("Can't create NEWPARS.BAT (" +
                               std::string(platform::dos_error::describe(error)) + ").");
            state.newParsFailed = true;
        } else {
            newPars = &newParsFile;
            newPars->writeLine("@rem  This batch can be used to call the latest batch files");
            newPars->writeLine("@rem  that were generated by Tessarom.");
            newPars->writeLine("");
            if (state.videoFromParameter())
                writeVideoModeGuard(*newPars);
        }
    }

    if (state.indirect) {
        for (std::int16_t i = 0; i < state.parCount; ++i) {
            auto& entry = state.parList[static_cast<std::size_t>(i)];
            entry = trimText(entry.view()) + ".PAR";
            batchOneParFile(state, console, entry.str(), newPars, severalFiles);
        }
    } else {
        // Directory order, as the search gives it; no more files than the list holds.
        platform::DosDirectorySearch search;
        std::int16_t handed = 0;
        for (bool found = search.findFirst(state.parSpec.view(), platform::attribute::kAny);
             found && handed < state.parCount; found = search.findNext(), ++handed) {
            batchOneParFile(state, console, search.current().name, newPars, severalFiles);
        }
    }

    if (newPars != nullptr && state.batCount == 0) {
        // Nothing new to call: a NEWPARS.BAT already there stays as it was.
        newPars->discard();
    } else if (newPars != nullptr) {
        newPars->writeLine(":END");
        if (int error = newPars->close(); error != 0) {
            console.reportLine("Error writing NEWPARS.BAT (" +
                               std::string(platform::dos_error::describe(error)) + ").");
            state.newParsFailed = true;
        }
    }
}

}  // namespace tessarom
