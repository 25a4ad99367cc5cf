// Runs of korvane's scan and writer and of tessarom's writer over a PAR file
// in the current folder, and what the batch files they write hold.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/par_entries.h"
#include "tessarom/run_state.h"

struct Written {
    std::string batchFile;                          // empty when none was written
    std::map<platform::NoLineReason, int> leftOut;  // the entries without a line, by reason
};

// korvane PAR BAT with SAVENAME=PARNAME: every entry chosen.
Written korvaneRun(const std::string& parFile, const std::string& batFile);

// tessarom's writer for NAME.PAR in a run of `state` (video mode SF5); the
// reasons as its screen reports them.
Written tessaromRun(tessarom::RunState& state, const std::string& baseName);

// The words after `prefix` in a batch file (up to a blank or the line end),
// in order; upper-cased when `upper`.
std::vector<std::string> wordsAfter(const std::string& batchFile, const std::string& prefix,
                                    bool upper);
