// Whether one entry of the scan is asked about and whether it goes into the
// batch: a pure function of the run settings and of what is known about that
// entry alone (its done-list record, its picture, the key read for its own
// question). Nothing about one entry changes the choice for another.
#pragma once

#include "korvane/run_state.h"

namespace korvane {

struct EntryFacts {
    bool inDoneList = false;      // a done-list record names the entry
    bool pictureMissing = false;  // its picture file is not in the folder
};

// The entry gets a question: always under ASK, else when the done-list check
// finds it and the questions are not skipped. An entry whose missing picture
// decides it (noGif) is never asked.
bool entryIsAsked(const RunSettings& settings, const EntryFacts& entry);

// The entry is chosen. `answer` is the key read for its own question (0 when
// it was not asked): "Y" or "y" chooses it.
bool entryIsChosen(const RunSettings& settings, const EntryFacts& entry, char answer);

}  // namespace korvane
