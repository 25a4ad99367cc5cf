// The command-line words of the three programs on any arguments (the input
// split at NUL bytes): tessarom's split into blank-free words and its option,
// settings and control-character rules, korvane's parameters, options and the
// batch file names it refuses, and quindola's options. Each result is checked
// against the words: what they hold, in any letter case and order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_scratch.h"
#include "korvane/batch_name_check.h"
#include "korvane/flow.h"
#include "korvane/options.h"
#include "platform/batch_safety.h"
#include "platform/dos_names.h"
#include "platform/letter_case.h"
#include "platform/line_console.h"
#include "platform/program_exit.h"
#include "platform/video_keys.h"
#include "quindola/command_line.h"
#include "quindola/frame_names.h"
#include "tessarom/batch_file_writer.h"
#include "tessarom/code_name.h"
#include "tessarom/command_line.h"
#include "tessarom/prompts.h"

namespace {

// Kept in capitals, since isKorvaneOption compares exactly and its caller passes an upper-cased
// name.
constexpr std::array<std::string_view, 20> kKorvaneOptions = {
    "/?",       "/A",     "/A-", "/ADD", "/ADD-", "/ASK", "/C",  "/C-", "/D",  "/MENU",
    "/PARNAME", "/PLAIN", "/R",  "/R-",  "/SB",   "/SG",  "/SN", "/SO", "/SU", "/VIDEO"};

// Drops only the space character; tabs and other control characters stay, so they still count in
// the comparison with tessarom's words.
std::string withoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ')
            kept += c;
    }
    return kept;
}

// Takes the arguments through tessarom's four start-up steps in order, then checks the settings
// they leave. The argv pointers borrow from `arguments`, which must outlive them; no argument
// holds a NUL, so each C string is complete.
void checkTessarom(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"tessarom"};
    std::string joined;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
        joined += withoutBlanks(argument);
    }
    auto state = std::make_unique<tessarom::RunState>();
    state->words = tessarom::commandLineWords(static_cast<int>(argv.size()), argv.data());
    std::string words;
    bool controlCharacter = false;
    for (const std::string& word : state->words) {
        FUZZ_CHECK(!word.empty() && word.find(' ') == std::string::npos);
        words += word;
        controlCharacter = controlCharacter || platform::hasControlCharacter(word);
    }
    // Splitting may lose nothing but blanks and must keep the order: "a b" and "c" give the words
    // a, b, c, and both sides read "abc".
    FUZZ_CHECK(words == joined);

    // Each step that returns raises the number by one, so after an exit it tells which step threw:
    // 1 means refuseControlCharacters, 4 that all of them passed.
    int stage = 0;  // the step that stopped the run
    try {
        platform::LineConsole console;
        tessarom::checkUsageRequest(*state, console);
        stage = 1;
        tessarom::refuseControlCharacters(*state, console);
        stage = 2;
        tessarom::examineOptionWord(*state, console);
        stage = 3;
        tessarom::takeSettingsWords(*state, console);
        stage = 4;
    } catch (const platform::ProgramExit& exit) {
        FUZZ_CHECK(exit.status == tessarom::kStopStatus);
    }
    // A control character stops the run before any word is taken.
    if (controlCharacter)
        FUZZ_CHECK(stage <= 1);
    // A stopped run may have settings only partly taken, so the checks below hold just for a run
    // that passed every step.
    if (stage < 4)
        return;
    // With no words the empty string stands in for the first one, and overwriteGiven must then be
    // false. The rfind at position 0 is a prefix test, so "-overwrite" counts as well as "-o".
    const std::string first = state->words.empty() ? "" : platform::upperCase(state->words[0]);
    FUZZ_CHECK(state->overwriteGiven == (first.rfind("-O", 0) == 0));

    const std::string_view codeName = state->codeName.view();
    FUZZ_CHECK(codeName.size() <= tessarom::kMaxCodeNameLength);
    for (char c : codeName)
        FUZZ_CHECK(tessarom::isCodeNameCharacter(c));
    // Joins the accepted settings into a command tail with fixed file and entry names, so a
    // control character found in it can come only from the settings or from the joining.
    const std::string tail = tessarom::fractintCommandTail(
        state->videoMode.view(), "FUZZ.PAR", "DRAGON", " " + state->startupParms.str(),
        tessarom::gifBaseName(codeName, 1), platform::BatchInterpreter::kDos);
    FUZZ_CHECK(!platform::hasControlCharacter(tail));
}

bool isKorvaneOption(std::string_view upperWord) {
    for (std::string_view option : kKorvaneOptions) {
        if (upperWord == option)
            return true;
    }
    return false;
}

// Builds a fresh state from the arguments alone. paramCount counts every argument, even those
// beyond the table, so the loop over the 1-based parameters is capped at kMaxParams.
std::unique_ptr<korvane::RunState> korvaneOptions(const std::vector<std::string>& arguments) {
    auto state = std::make_unique<korvane::RunState>();
    korvane::captureParameters(*state, arguments);
    for (int i = 1; i <= std::min<int>(state->paramCount, korvane::kMaxParams); ++i)
        korvane::applySettingOption(*state, i);
    return state;
}

void checkKorvane(const std::vector<std::string>& arguments) {
    auto state = korvaneOptions(arguments);
    FUZZ_CHECK(static_cast<std::size_t>(state->paramCount) == arguments.size());
    for (std::size_t i = 0; i < state->params.size(); ++i) {
        const std::string_view typed =
            i < arguments.size() ? std::string_view(arguments[i]) : std::string_view();
        // A parameter keeps the first 15 characters of its argument, so one of 20 loses its last
        // 5; slots without an argument must be empty.
        FUZZ_CHECK(state->params[i].view() == typed.substr(0, 15));
    }
    FUZZ_CHECK(korvane::isDoneRun(*state) ==
               (!arguments.empty() && platform::upperCase(state->param(1)) == "/D"));

    // Options are words in any letter case; only the video mode keeps its own.
    std::vector<std::string> upper;
    for (const std::string& argument : arguments)
        upper.push_back(platform::upperCase(argument));
    // A second run on the upper-cased arguments must give the same settings; the video mode is
    // upper-cased on one side before comparing.
    auto upperState = korvaneOptions(upper);
    const korvane::RunSettings& a = state->settings;
    const korvane::RunSettings& b = upperState->settings;
    FUZZ_CHECK(a.addDun == b.addDun && a.appendBat == b.appendBat && a.ask == b.ask &&
               a.chkDun == b.chkDun && a.skipQuestions == b.skipQuestions &&
               a.skipAnswer == b.skipAnswer && a.noGif == b.noGif &&
               a.resumeIfExist == b.resumeIfExist && a.saveNameFromEntry == b.saveNameFromEntry &&
               a.saveName == b.saveName && a.plain == b.plain && a.menu == b.menu &&
               a.videoGiven == b.videoGiven &&
               platform::upperCase(a.videoMode.view()) == b.videoMode.view());

    // The last two parameters serve as the PAR and batch names, so there must be at least two, and
    // no more than the table holds.
    if (state->paramCount < 2 || state->paramCount > korvane::kMaxParams)
        return;
    state->parFileName = state->param(state->paramCount - 1);
    state->batFileName = state->param(state->paramCount);
    const std::string par = platform::upperCase(state->parFileName.view());
    const std::string bat = platform::upperCase(state->batFileName.view());
    // Checked from both sides: names that must be refused, such as "/a" typed as the batch file,
    // and plain names that must pass. A name in neither group, such as an invalid DOS name that is
    // no option, may go either way.
    const bool refused = korvane::refusedBatchName(*state).has_value();
    // (An empty parameter file name shows the usage screen before.)
    if (isKorvaneOption(bat) || (bat == par && !par.empty()) || bat == "KORVANE.DUN" ||
        bat == "SSTOOLS.INI")
        FUZZ_CHECK(refused);
    // In the empty scratch folder, another plain DOS name is no input of the run.
    // (Names of the programs that batch lines call are refused as well.)
    if (platform::isValidDosName(bat) && platform::isValidDosName(par) && bat != par &&
        bat != "KORVANE.DUN" && bat != "SSTOOLS.INI" && !platform::namesCalledProgram(bat) &&
        !platform::isDosDeviceName(bat))
        FUZZ_CHECK(!refused);
}

void checkQuindola(const std::vector<std::string>& arguments) {
    std::vector<std::string_view> words(arguments.begin(), arguments.end());
    quindola::ZoomOptions options;
    try {
        options = quindola::readOptions(words);
    } catch (const platform::RunTimeError& refusal) {
        // A refusal is 106 with a one-line reason.
        FUZZ_CHECK(refusal.number == 106 && !refusal.what.empty());
        FUZZ_CHECK(!platform::hasControlCharacter(refusal.what));
        return;
    }
    bool geometric = false, eased = false, bothEnds = false;
    std::string_view entryReference;
    for (std::string_view word : words) {
        const std::string upper = platform::upperCase(word);
        // The one word that begins with "@" names the entry to zoom into, whole.
        if (word.starts_with("@"))
            entryReference = word;
        geometric = geometric || upper == "/G";
        eased = eased || upper == "/E";
        bothEnds = bothEnds || upper == "/B";
    }
    FUZZ_CHECK(options.geometric == geometric && options.eased == eased &&
               options.bothEnds == bothEnds && options.entryReference == entryReference);
    // What is taken can be written: a name DOS and a batch line carry, one of Fractint's keys.
    FUZZ_CHECK(!quindola::frameNameFault(options.frameName));
    FUZZ_CHECK(platform::isValidDosName(options.frameName) || options.frameName.empty());
    FUZZ_CHECK(!platform::isUnsafeBatchName(options.frameName));
    FUZZ_CHECK(options.videoKey.empty() || platform::isFractintVideoKey(options.videoKey));
    std::vector<std::string_view> reversed(words.rbegin(), words.rend());
    const quindola::ZoomOptions backwards = quindola::readOptions(reversed);
    FUZZ_CHECK(backwards.geometric == geometric && backwards.eased == eased &&
               backwards.bothEnds == bothEnds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    // checkKorvane counts on the empty folder: a file already there could turn a plain batch name
    // into one that is refused.
    fuzz::workInScratchFolder();
    std::vector<std::string> arguments;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The bound is inclusive, so a NUL at the end yields a last empty argument: "a", NUL gives "a"
    // and "". Without a further NUL, min turns npos into the input's size and the loop ends after
    // that piece.
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    // The loop makes one empty argument out of empty input; clearing it lets the case of no
    // arguments at all be reached.
    if (size == 0)
        arguments.clear();
    checkTessarom(arguments);
    checkKorvane(arguments);
    checkQuindola(arguments);
    return 0;
}
