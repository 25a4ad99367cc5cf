// Writes the batch file of one PAR file: a Fractint line per entry, named GIF
// files, remark lines for pictures that exist, and the CALL lines of
// NEWPARS.BAT.
#pragma once

#include <string>
#include <string_view>

#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/line_console.h"
#include "tessarom/run_state.h"

namespace tessarom {

using platform::kDosCommandTailLimit;

struct ParFileInHand {
    platform::DosTextReader& file;  // open for reading
    std::string parFileName;        // NAME.PAR as it goes into the batch lines (CP437)
    std::string baseName;           // NAME as on the disk
};

// Writes NAME.BAT for the PAR file in hand and updates the counters of the
// run. `newPars` is the open NEWPARS.BAT, or null when there is none.
void writeBatchFile(RunState& state, platform::LineConsole& console, ParFileInHand& par,
                    platform::DosTextWriter* newPars);

// The command tail of an entry's Fractint line (from its first blank): the
// video mode, "@PARFILE/ENTRY" (the first 18 characters of the name), the
// startup words (the normalised startup parameters, or " @NAME.ARG" of the
// command file that holds them when they would pass DOS's limit),
// " BATCH=YES SAVENAME=" and the picture name.
std::string fractintCommandTail(std::string_view videoMode, std::string_view parFileName,
                                std::string_view entryName, std::string_view startupWords,
                                std::string_view gifName, platform::BatchInterpreter interpreter);

// The six lines that stop a batch when no video mode was given as %1.
void writeVideoModeGuard(platform::DosTextWriter& file);

}  // namespace tessarom
