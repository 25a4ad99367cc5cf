#include "flow.h"

#include <string>

#include "command_line.h"
#include "listing_and_summary.h"
#include "overwrite_decision.h"
#include "par_file_list.h"
#include "prompts.h"
#include "sstools_section.h"
#include "writing_phase.h"

namespace tessarom {

void writeBanner(platform::LineConsole& console) {
    console.writeLine();
    console.writeLine("Tessarom " + std::string(kVersion) +
                      " generates batch files for Fractint PAR files.");
    console.writeLine("May your day be as colourful as your fractals!");
}

void runTessarom(RunState& state, platform::LineConsole& console) {
    writeBanner(console);
    checkUsageRequest(state, console);
    refuseControlCharacters(state, console);
    readSettingsSection(state, console);
    examineOptionWord(state, console);
    getParFilePattern(state, console);
    decideOverwrite(state, console);
    takeSettingsWords(state, console);
    askStartupParameters(state, console);
    askCodeName(state, console);
    askVideoMode(state, console);
    writeBatchFiles(state, console);
    listBatchFiles(state, console);
    writeSummary(state, console);
}

}  // namespace tessarom
