// The scan of the PAR file: every picture entry that Fractint finds is shown, looked up in the done
// list, asked about where the settings say so, and chosen entries go into the selection table in
// file order.
#pragma once

#include <string_view>

#include "korvane/run_state.h"
#include "platform/text.h"

namespace korvane {

// Fills the selection table from the PAR file; the key "!" at a question ends
// the run with status 1, before anything is written.
void scanParameterFile(RunState& state);

}  // namespace korvane
