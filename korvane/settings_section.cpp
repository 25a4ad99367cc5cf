/*
 * Fills the run settings from the [korvane] section of SSTOOLS.INI. readSettingsFile puts the
 * defaults back, looks for the header and hands each section line to applySettingsLine, which
 * splits it into key and value and sets the matching fields. Without the file the run goes on with
 * the plain flag set; without the header it ends with status 1. The reset wipes earlier choices,
 * so options have to be applied after the file is read.
 */
#include "korvane/settings_section.h"

#include <string>

#include "korvane/console.h"
#include "korvane/file_names.h"
#include "korvane/options.h"
#include "korvane/question_modes.h"
#include "korvane/run_end.h"
#include "korvane/screen_toolkit.h"
#include "korvane/text_helpers.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"

namespace korvane {
namespace {

constexpr std::size_t kSectionLineLength = 35;

bool beginsWithY(std::string_view value) {
    return !value.empty() && value.front() == 'Y';
}

}  // namespace

void resetRunSettings(RunState& state) {
    state.settings = RunSettings{};
    state.batchWritten = false;
}

// Ends the run with status 1 at the first value that holds a control character. It sees the
// settings as they stand at the call, so a value set later is not covered.
void refuseControlCharacters(const RunState& state) {
    const RunSettings& settings = state.settings;
    const std::pair<std::string_view, std::string_view> words[] = {
        {"MAP=", settings.mapFile.view()},
        {"VIDEO=", settings.videoMode.view()},
        {"MAXITER=", settings.maxIter.view()},
        {"SAVETIME=", settings.saveTime.view()},
        {"SAVENAME=", settings.saveName.view()}};
    for (const auto& [key, value] : words) {
        if (platform::hasControlCharacter(value)) {
            showMessage("A control character in the " + std::string(key) + " value!",
                        " Nothing done. ", 13);
            setCursor(1, 20);
            finishRun(1);
        }
    }
}

// Ten characters are compared although the label has nine, so a longer word fails: "[Korvane]"
// matches in either case of letters, "[korvane]x" does not.
bool isKorvaneHeader(std::string_view line) {
    return upperCase(line.substr(0, 10)) == "[KORVANE]";
}

void applySettingsLine(RunState& state, std::string_view line) {
    RunSettings& settings = state.settings;
    platform::Text<25> value;
    const std::string key = splitKeyValue(line, value);
    const std::string_view v = value.view();
    if (key == "ADDUN") {
        settings.addDun = beginsWithY(v);
    } else if (key == "ASK") {
        // A value that does not begin with Y clears only `ask`; skip flags set by an earlier
        // SKIPQUES line stay.
        if (beginsWithY(v))
            applyQuestionMode(settings, QuestionMode::kAskEveryEntry);
        else
            settings.ask = false;
    } else if (key == "BAT") {
        settings.appendBat = v == "APPEND";
    } else if (key == "CHKDUN") {
        // Can only switch the flag on; another value keeps it as it was, whereas ADDUN and BAT
        // also switch theirs off.
        if (beginsWithY(v))
            settings.chkDun = true;
    } else if (key == "MAP") {
        settings.mapFile = v;
        settings.mapGiven = true;
    } else if (key == "MAXITER") {
        settings.maxIter = v;
        settings.maxIterGiven = true;
    } else if (key == "RESUMEIFEXIST") {
        if (v == "YES")
            settings.resumeIfExist = true;
        if (v == "NO")
            settings.resumeIfExist = false;
    } else if (key == "SAVENAME") {
        // PARNAME sets only the flag, a name sets both fields and an empty value changes neither:
        // PARNAME followed by FOO leaves the name FOO with the flag off.
        if (v == "PARNAME") {
            settings.saveNameFromEntry = true;
        } else if (!v.empty()) {
            settings.saveName = v;
            settings.saveNameFromEntry = false;
        }
    } else if (key == "SAVETIME") {
        settings.saveTime = v;
        settings.saveTimeGiven = true;
    } else if (key == "SKIPQUES") {
        // A value that matches none of these leaves the mode as it is.
        if (v == "BATCH") {
            applyQuestionMode(settings, QuestionMode::kBatchDone);
        } else if (v == "UNBATCH") {
            applyQuestionMode(settings, QuestionMode::kLeaveOutDone);
        } else if (v == "NOGIF") {
            applyQuestionMode(settings, QuestionMode::kBatchWithoutGif);
        } else if (v == "OFF") {
            applyQuestionMode(settings, QuestionMode::kAskIfDone);
        }
    } else if (key == "VIDEO") {
        settings.videoMode = v;
        settings.videoGiven = true;
    } else if (key == "INTERPRETER") {
        // An unknown name yields no value, and the interpreter chosen so far stays.
        settings.interpreter = platform::batchInterpreterNamed(v).value_or(settings.interpreter);
    }
}

void readSettingsFile(RunState& state) {
    showMessage(" Reading SSTOOLS.INI and handling parameters", " Please wait ... ", 13);
    // Comes before the test for the file, so a run without it also starts from the defaults.
    resetRunSettings(state);

    if (!fileExistsIn("", kSettingsFile)) {
        showMessage("SSTOOLS.INI NOT FOUND!  (READ THE DOCUMENT, BAST...!!)",
                    " This will be a *very* plain run, and a plain batch too! ", 13);
        state.settings.plain = true;
        // A /D run stands in an unattended batch: it shows the warning and goes on.
        if (!isDoneRun(state))
            state.lastKey = readAnswerKey();
        return;
    }

    platform::DosTextReader file;
    checkFileOperation(file.open(kSettingsFile), "cannot open", kSettingsFile);

    std::string line;
    bool headerFound = false;
    // headerFound is tested before the read, so the line after the header is still unread when the
    // section loop starts.
    while (!headerFound && file.readLine(line, 10))
        headerFound = isKorvaneHeader(line);

    if (!headerFound) {
        // finishRun throws, so the close has to come first; its result is not checked, as the run
        // is ending with status 1 anyway.
        file.close();
        showMessage("Label [korvane] not found in SSTOOLS.INI", " Korvane misconfigured, exiting! ",
                    13);
        finishRun(1);
    }

    // The section runs to the first empty line, the first line that begins
    // with "[", or the end of the file; a line after which the file ends is an
    // ordinary section line. Every line is applied as it is read, so a section
    // of any length takes effect whole.
    for (;;) {
        file.readLine(line, kSectionLineLength);
        if (line.empty() || line.front() == '[')
            break;
        applySettingsLine(state, line);
        if (file.atEnd())
            break;
    }
    checkFileOperation(file.close(), "cannot close", kSettingsFile);
}

}  // namespace korvane
