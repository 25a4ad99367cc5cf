// The options stage: the command-line options override the settings section.
#pragma once

#include "korvane/run_state.h"

namespace korvane {

// Applies every parameter that equals an option, in order. "/?" shows the
// usage screen and "/D" as the first parameter records the entry named by the
// second in the done list; both end the run. Clears the settings message.
void applyOptions(RunState& state);

// The run-setting part of the options: applies parameter number `index`
// (1-based) when it equals one of them. Returns false for "/?" and for "/D"
// as the first parameter, which the caller handles.
bool applySettingOption(RunState& state, int index);

// A /D run: "/D" as the first parameter. It runs inside an unattended batch.
bool isDoneRun(const RunState& state);

}  // namespace korvane
