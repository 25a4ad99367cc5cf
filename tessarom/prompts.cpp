/*
 * Puts the questions whose answers complete the settings in RunState. Each answer comes through
 * readAnswer, which ends the run when input runs out or holds a control character, so the
 * questions handle neither case. Startup parameters and code name are asked only in interactive
 * runs, the video mode in any run that lacks one.
 */
#include "tessarom/prompts.h"

#include "platform/batch_safety.h"
#include "platform/letter_case.h"
#include "platform/program_exit.h"
#include "platform/text.h"
#include "tessarom/code_name.h"
#include "tessarom/text_rules.h"

namespace tessarom {

void stopAtEndOfInput(platform::LineConsole& console) {
    console.endRunAtEndOfInput(
        "tessarom: the input ended while an answer was awaited; nothing was written.", kStopStatus);
}

std::string readAnswer(platform::LineConsole& console) {
    // No value means that the input has ended; an empty line is a valid answer and is returned as
    // such.
    std::optional<std::string> answer = console.readLine(255);
    if (!answer)
        stopAtEndOfInput(console);
    // A line end or other control code would end up inside a batch line.
    if (platform::hasControlCharacter(*answer)) {
        console.reportLine("The answer holds a control character: nothing was written.");
        throw platform::ProgramExit{kStopStatus};
    }
    return *answer;
}

void askStartupParameters(RunState& state, platform::LineConsole& console) {
    if (!state.interactive())
        return;
    console.write(state.startupParms.empty() ? kStartupQuestion : kOtherStartupQuestion);
    std::string answer = readAnswer(console);
    if (trimText(answer).empty())
        return;
    // Every word already held ends in a blank, which separates the answer from it.
    state.startupParms = " " + state.startupParms.str() + answer;
}

void askCodeName(RunState& state, platform::LineConsole& console) {
    if (!state.codeName.empty() || !state.interactive())
        return;
    // checkCodeName looks at the state, not at an argument, so each answer is stored before it is
    // judged.
    do {
        state.codeName.clear();
        console.write(kCodeNameQuestion);
        state.codeName = readAnswer(console);
    } while (!checkCodeName(state, console));
}

void askVideoMode(RunState& state, platform::LineConsole& console) {
    if (!state.videoMode.empty())
        return;
    console.write(kVideoModeQuestion);
    const std::string answer = trimText(readAnswer(console));
    // "sf7" is stored as SF7. An empty answer is stored as "%1", the value videoFromParameter
    // tests for.
    state.videoMode =
        answer.empty() ? std::string(kVideoModeParameter) : platform::upperCase(answer);
}

}  // namespace tessarom
