/*
 * Takes one run from the raw command line to its exit status. The stages share a single RunState:
 * the parameters are copied into it first, then settings, options, file names and the done list
 * are filled in, and finally either the menu or the scan supplies the entries that writeBatch
 * turns into the batch file. Control never comes back to the caller, since each path ends the run.
 */
#include "korvane/flow.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "korvane/batch_writer.h"
#include "korvane/console.h"
#include "korvane/done_list.h"
#include "korvane/entry_menu.h"
#include "korvane/options.h"
#include "korvane/palette.h"
#include "korvane/parameter_scan.h"
#include "korvane/run_end.h"
#include "korvane/screen_toolkit.h"
#include "korvane/settings_section.h"
#include "korvane/title.h"
#include "korvane/usage_screen.h"
#include "platform/batch_safety.h"
#include "platform/environment.h"
#include "platform/letter_case.h"
#include "platform/random_source.h"

namespace korvane {
namespace {

constexpr Attribute kTitleAttribute = palette::kWhiteOnBlue;
constexpr int kMessageRow = 13;

void seedRandomNumbers() {
    platform::random::seedFromClock();
    // A fixed draw replaces the clock's only if the whole value is a number from 0 to 32767: "12"
    // counts, while "12x", "-1" or an empty value leaves the clock seed in force.
    if (auto fixed = platform::environmentVariable(kFixedDrawVariable)) {
        char* end = nullptr;
        long value = std::strtol(fixed->c_str(), &end, 10);
        if (end != fixed->c_str() && *end == '\0' && value >= 0 && value <= 32767) {
            platform::random::setFixedDraw(static_cast<int>(value));
        }
    }
}

// More parameters than the table holds: nothing is guessed (the file names
// are the last two, the options would have to be cut), the run stops.
[[noreturn]] void stopOnTooManyParameters(RunState& state) {
    state.messageLine1 =
        "Too many parameters: korvane takes at most " + std::to_string(kMaxParams) + "!";
    state.messageLine2 = " Nothing done. ";
    showMessageLines(state);
    finishRun(1);
}

}  // namespace

void captureParameters(RunState& state, const std::vector<std::string>& parameters) {
    // The cap keeps the 16-bit count from turning negative: 40000 parameters would become -25536
    // and meet the usage test instead of the refusal.
    std::size_t count =
        std::min<std::size_t>(parameters.size(), std::numeric_limits<std::int16_t>::max());
    state.paramCount = static_cast<std::int16_t>(count);
    for (std::size_t i = 0; i < state.params.size(); ++i) {
        state.params[i] = i < count ? std::string_view(parameters[i]) : std::string_view();
    }
    // Read from the parameter itself, because the table's copy is cut to 15 characters and longer
    // entry names would lose their end.
    state.doneEntryName = count >= 2 ? std::string_view(parameters[1]) : std::string_view();
    state.doneEntryNameIsOneWord = count >= 2 && platform::isBatchLineWord(parameters[1]);
    state.donePictureName = count >= 3 ? std::string_view(parameters[2]) : std::string_view();
}

void drawTitleBar() {
    fillRect(1, 1, 80, 1, kTitleAttribute);
    writeAt(27, 1, kTitleAttribute, kTitle);
}

void showMessageLines(const RunState& state) {
    showMessage(state.messageLine1, state.messageLine2, kMessageRow);
}

void runMainFlow(RunState& state, const std::vector<std::string>& parameters) {
    // Ctrl-Break is checked by the console from its start (main).
    seedRandomNumbers();
    setBackgroundColour(colour::kBlack);
    clearScreen();

    captureParameters(state, parameters);
    drawTitleBar();

    if (state.paramCount > kMaxParams)
        stopOnTooManyParameters(state);
    // The count is tested first, so the index of the next-to-last parameter, the PAR file, is at
    // least 1.
    if (state.paramCount < 2 || state.param(state.paramCount - 1).empty())
        showUsage();

    clearSelectionTable(state);
    // Order matters here: options come after the settings file, whose values are defaults, and
    // checkInputFiles creates a missing done list before loadDoneList opens it.
    readSettingsFile(state);
    applyOptions(state);
    refuseControlCharacters(state);
    checkInputFiles(state);
    loadDoneList(state);

    if (state.settings.menu) {
        runEntryMenu(state);
        // The menu leaves the screen cleared, so the bar is drawn again.
        drawTitleBar();
        if (state.lastKey == '!') {
            state.messageLine1 = "Writing " + platform::upperCase(state.batFileName.view()) +
                                 " using the given parameters";
            state.messageLine2 = " Please wait ... ";
            showMessageLines(state);
            writeBatch(state);
        } else {
            state.messageLine1 =
                "No entrys written into " + platform::upperCase(state.batFileName.view()) + "!";
            state.messageLine2 = " Thanks (anyway) for using Korvane! ";
            showMessageLines(state);
        }
        // Status 1 follows the menu whether or not a batch was written; only the scan path below
        // ends with 0.
        finishRun(1);
    }

    scanParameterFile(state);
    writeBatch(state);
    finishRun(0);
}

}  // namespace korvane
