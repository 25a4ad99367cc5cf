/*
 * Turns the program's arguments into blank-separated words and reads the run's settings from them.
 * The checks and the parsing work on the words held in RunState, and the parsing leaves its
 * results there for the rest of the run. examineOptionWord has to run before takeSettingsWords,
 * because the option count it sets decides where the settings words begin. A refused command line
 * ends in a thrown ProgramExit with the stop status, after the message has gone to the console.
 */
#include "tessarom/command_line.h"

#include "platform/batch_safety.h"
#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "platform/program_exit.h"
#include "platform/text.h"
#include "tessarom/code_name.h"
#include "tessarom/prompts.h"
#include "tessarom/stop_status.h"
#include "tessarom/text_rules.h"

namespace tessarom {

std::vector<std::string> commandLineWords(int argc, const char* const* argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        std::size_t at = 0;
        while (at < argument.size()) {
            std::size_t blank = argument.find(' ', at);
            if (blank == std::string_view::npos)
                blank = argument.size();
            // A blank found right at the start position means an empty piece, so leading, trailing
            // and doubled blanks give no empty words: "A  B" gives just A and B.
            if (blank > at)
                words.emplace_back(argument.substr(at, blank - at));
            // For the last word, blank is the argument's size, so this steps past the end and the
            // loop stops.
            at = blank + 1;
        }
    }
    return words;
}

namespace {

// The usage screen's lines, between its two separator lines.
constexpr std::string_view kUsageLines[] = {
    " Tessarom [o[+|-]] [PAR files] [VIDEO=<mode>] [CODENAME=xxxxx[nnn]] [parms]",
    "",
    "   [-o[+|-]]             = overwrite existing batch files",
    "   [PAR files]           = Fractint .PAR filename (wildcards allowed)",
    "   [VIDEO=mode]          = specify a Fractint video mode here",
    "   [CODENAME=xxxxx[nnn]] = a codename for GIF files",
    "   [parms]               = other Fractint startup parameters",
    "",
    " e.g. Tessarom -o+ M*.PAR VIDEO=SF7 CODENAME=WOW027 SOUND=ON HERTZ=440",
    "",
    " Default values for Tessarom can be stored in SSTOOLS.INI (see Tessarom.TXT).",
    " Command line values override these defaults. Tessarom entered without parms ",
    " or SSTOOLS.INI defaults will prompt for values.",
};

}  // namespace

void showUsage(platform::LineConsole& console) {
    console.separatorLine();
    for (std::string_view line : kUsageLines)
        console.writeLine(line);
    console.separatorLine();
}

std::string usageText() {
    std::string text;
    for (std::string_view line : kUsageLines)
        text += std::string(line) + "\n";
    return text;
}

void checkUsageRequest(const RunState& state, platform::LineConsole& console) {
    // Guards the access to the first word below; an empty command line is no usage request.
    if (state.words.empty())
        return;
    if (state.words[0] == "/?" || state.words[0] == "?") {
        showUsage(console);
        throw platform::ProgramExit{kStopStatus};
    }
}

void refuseControlCharacters(const RunState& state, platform::LineConsole& console) {
    for (const std::string& word : state.words) {
        if (platform::hasControlCharacter(word)) {
            console.reportLine("The command line holds a control character: nothing was written.");
            throw platform::ProgramExit{kStopStatus};
        }
    }
}

void examineOptionWord(RunState& state, platform::LineConsole& console) {
    if (state.words.empty())
        return;
    std::string word = platform::upperCase(state.words[0]);
    if (word.empty() || word[0] != '-')
        return;
    // From here on the PAR file pattern is the second word, not the first.
    state.optionCount = 1;
    std::string option = word.substr(1);
    if (option.empty() || option[0] != 'O') {
        showUsage(console);
        console.reportLine("Unknown option -" + option);
        throw platform::ProgramExit{kStopStatus};
    }
    state.overwriteGiven = true;
    if (option == "O" || option == "O+")
        state.overwrite = true;
    if (option == "O-")
        state.overwrite = false;
}

namespace {

// `tessarom *.par` typed without quotes reaches us as several names, the
// shell having expanded the pattern: a word without "=" that names a PAR file
// here is such a name, never a startup parameter, and the lines would all be
// wrong. The run stops before anything is written.
void refuseParFileAsStartupWord(const std::string& word, platform::LineConsole& console) {
    // The comparison with ".PAR" is case-sensitive and relies on the caller having put the word in
    // capitals. The disk is asked last, so a word that ends in .PAR but matches nothing there
    // passes as a startup parameter.
    if (word.find('=') != std::string::npos || !word.ends_with(".PAR") ||
        !platform::dosEntryExists(word))
        return;
    console.reportLine(word + " is a PAR file, not a startup parameter: the shell expanded the");
    console.reportLine("pattern. Quote it (tessarom \"*.PAR\") so that Tessarom sees it whole.");
    throw platform::ProgramExit{kStopStatus};
}

}  // namespace

void takeSettingsWords(RunState& state, platform::LineConsole& console) {
    // Skips the option word, if there was one, and the PAR file pattern: settings start at index 1
    // without an option and at index 2 with one.
    const std::size_t first = static_cast<std::size_t>(state.optionCount) + 1;
    for (std::size_t i = first; i < state.words.size(); ++i) {
        std::string word = trimText(platform::upperCase(state.words[i]));
        static constexpr std::string_view kVideo = "VIDEO=";
        static constexpr std::string_view kCodeName = "CODENAME=";
        // The key is looked for anywhere in the word and what precedes it is dropped. VIDEO= is
        // tried first, and a repeated setting replaces the earlier one.
        if (auto at = word.find(kVideo); at != std::string::npos) {
            state.videoMode = word.substr(at + kVideo.size());
        } else if (auto where = word.find(kCodeName); where != std::string::npos) {
            // Stored before the check, since checkCodeName reads the name from the state and
            // writes it back without its number: WOW027 becomes WOW with gifNumber 27.
            state.codeName = word.substr(where + kCodeName.size());
            if (!checkCodeName(state, console)) {
                state.codeName.clear();
                throw platform::ProgramExit{kStopStatus};
            }
        } else {
            refuseParFileAsStartupWord(word, console);
            // Words add up in command-line order after what startupParms already holds; the blank
            // keeps them apart, as in "SOUND=ON HERTZ=440 ".
            state.startupParms = state.startupParms.str() + word + " ";
        }
    }
}

}  // namespace tessarom
