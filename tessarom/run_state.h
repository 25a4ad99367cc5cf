// The run state of tessarom: one record, owned by main and handed to every
// step by reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/batch_safety.h"
#include "platform/text.h"
#include "tessarom/gif_names.h"

namespace tessarom {

using platform::Text;

inline constexpr int kMaxParFiles = 1000;
inline constexpr int kParEntryWidth = 16;

// The video mode that leaves the choice to the batch file's first parameter.
inline constexpr std::string_view kVideoModeParameter = "%1";

// What the writing phase counts, for the summary: one record, which the phase
// starts afresh as a whole. 32 bits, since one run may write 100,000 entries.
struct RunCounts {
    std::int32_t batCount = 0;
    std::int32_t entryTotal = 0;
    std::int32_t remCount = 0;
    // Entries left out because their names would break a batch file (< > | or
    // a control character), Fractint lines longer than DOS hands a program,
    // batch files that could not be created or written, and whether
    // NEWPARS.BAT could not be.
    std::int32_t unsafeCount = 0;
    // Header lines that name no entry (separator lines, headers that begin
    // with a blank or "{"), and entries Fractint cannot reach because an
    // earlier entry of the file shares the first 18 characters of the name.
    std::int32_t noEntryCount = 0;
    std::int32_t unreachableCount = 0;
    std::int32_t longLineCount = 0;
    std::int32_t failedBatCount = 0;
    bool newParsFailed = false;
};

// The counts are the state's own fields (state.batCount): counts() is the record.
struct RunState : RunCounts {
    // The command-line words, in order (word 1 at index 0).
    std::vector<std::string> words;

    std::array<Text<kParEntryWidth>, kMaxParFiles> parList;  // entries 1..1000 at 0..999
    std::int16_t parCount = 0;
    std::int16_t existCount = 0;
    Text<255> parSpec;
    bool indirect = false;
    Text<255> indirectName;
    std::int16_t optionCount = 0;
    Text<255> videoMode;
    Text<255> codeName;
    // 32 bits: a run of 100,000 entries goes on counting past 32767.
    std::int32_t gifNumber = 0;
    // Not cut at a fixed width: a Windows command line holds at most 32767
    // characters, and every word reaches Fractint whole (startup_file.h).
    Text<32767> startupParms;
    bool overwrite = false;
    bool overwriteGiven = false;
    Text<255> batFileName;
    // More PAR files were found than the list holds; only the first 1000 are batched.
    bool parListCut = false;

    RunCounts& counts() { return *this; }
    // Which interpreter runs the batch files: how "&" and "^" are written (key INTERPRETER=).
    platform::BatchInterpreter interpreter = platform::defaultBatchInterpreter();
    // PAR files named as a program the batch files call, and the batch file each got instead.
    std::vector<std::string> renamedBatches;
    // The picture names given from entry names in this run: distinct over
    // every batch file of the run.
    EntryGifNames gifNames;

    bool interactive() const { return static_cast<int>(words.size()) == optionCount; }
    // The batch files take the video mode as their first parameter.
    bool videoFromParameter() const { return videoMode.view() == kVideoModeParameter; }
};

}  // namespace tessarom
