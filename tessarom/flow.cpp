/*
 * Carries one run through its steps in a fixed order, with a single RunState passed from step to
 * step as the only link between them. Steps that take settings from the file and the option word
 * come before the questions, which are put only for what is still open.
 */
#include "tessarom/flow.h"

#include <string>

#include "tessarom/command_line.h"
#include "tessarom/listing_and_summary.h"
#include "tessarom/overwrite_decision.h"
#include "tessarom/par_file_list.h"
#include "tessarom/prompts.h"
#include "tessarom/sstools_section.h"
#include "tessarom/version.h"
#include "tessarom/writing_phase.h"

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
    // Building the PAR file list also counts the batch files that exist, and the overwrite
    // decision below relies on that count.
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
