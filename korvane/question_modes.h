// The question modes: how the scan treats an entry, chosen alike by the
// settings section (ASK=, SKIPQUES=) and by the options (/ASK, /SO, /SB, /SU,
// /SN). Each mode sets the same flags whichever way it was chosen.
#pragma once

#include "korvane/run_state.h"

namespace korvane {

enum class QuestionMode {
    kAskEveryEntry,    // ASK=Y, /ASK: every entry is asked about
    kAskIfDone,        // SKIPQUES=OFF, /SO: an entry in the done list is asked about
    kBatchDone,        // SKIPQUES=BATCH, /SB: an entry in the done list is batched unasked
    kLeaveOutDone,     // SKIPQUES=UNBATCH, /SU: an entry in the done list is left out unasked
    kBatchWithoutGif,  // SKIPQUES=NOGIF, /SN: an entry is batched when its GIF is missing
};

void applyQuestionMode(RunSettings& settings, QuestionMode mode);

}  // namespace korvane
