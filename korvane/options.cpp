#include "korvane/options.h"

#include <algorithm>
#include <string>

#include "korvane/done_list.h"
#include "korvane/palette.h"
#include "korvane/question_modes.h"
#include "korvane/screen_toolkit.h"
#include "korvane/text_helpers.h"
#include "korvane/usage_screen.h"
#include "platform/batch_safety.h"
#include "platform/picture_names.h"

namespace korvane {

bool applySettingOption(RunState& state, int index) {
    RunSettings& settings = state.settings;
    const std::string option = upperCase(state.param(index));
    if (option == "/?")
        return false;
    if (index == 1 && isDoneRun(state))
        return false;

    if (option == "/A") {
        settings.addDun = true;
    } else if (option == "/A-") {
        settings.addDun = false;
    } else if (option == "/ADD") {
        settings.appendBat = true;
    } else if (option == "/ADD-") {
        settings.appendBat = false;
    } else if (option == "/ASK") {
        applyQuestionMode(settings, QuestionMode::kAskEveryEntry);
    } else if (option == "/C") {
        settings.chkDun = true;
    } else if (option == "/C-") {
        settings.chkDun = false;
    } else if (option == "/MENU") {
        settings.menu = true;
    } else if (option == "/PARNAME") {
        settings.saveName.clear();
        settings.saveNameFromEntry = true;
    } else if (option == "/PLAIN") {
        settings.plain = true;
    } else if (option == "/R") {
        settings.resumeIfExist = true;
    } else if (option == "/R-") {
        settings.resumeIfExist = false;
    } else if (option == "/SB") {
        applyQuestionMode(settings, QuestionMode::kBatchDone);
    } else if (option == "/SU") {
        applyQuestionMode(settings, QuestionMode::kLeaveOutDone);
    } else if (option == "/SO") {
        applyQuestionMode(settings, QuestionMode::kAskIfDone);
    } else if (option == "/SG" || option == "/SN") {  // the usage screen says /SN
        applyQuestionMode(settings, QuestionMode::kBatchWithoutGif);
    } else if (option == "/VIDEO") {
        // The mode typed after /VIDEO is written as VIDEO= into every line:
        // the user asked for it on the command line.
        const bool hasNext = index < state.paramCount;
        settings.videoMode = state.param(index + 1);
        settings.videoGiven = hasNext;
    }
    return true;
}

bool isDoneRun(const RunState& state) {
    return state.paramCount >= 1 && upperCase(state.param(1)) == "/D";
}

void applyOptions(RunState& state) {
    const int count = std::min<int>(state.paramCount, kMaxParams);
    for (int index = 1; index <= count; ++index) {
        if (applySettingOption(state, index))
            continue;
        if (upperCase(state.param(index)) == "/?")
            showUsage();
        // The words come as a batch line hands them over, split at blanks:
        // a name holding a blank, a control code (a Ctrl-Z, a line end) or a
        // character a line cannot carry came some other way and would break
        // the done list; a picture name is one that a line can have written.
        if (!state.doneEntryNameIsOneWord ||
            (state.paramCount >= 3 && !platform::isValidPictureName(state.param(3))))
            showUsage();
        recordDone(state);  // "/D" as the first parameter
    }
    fillRect(1, 11, 80, 19, palette::kBlackOnBlack);
}

}  // namespace korvane
