// Which entries the scan asks about and chooses: each entry by the settings
// and its own facts alone (its done-list record, its picture), never by what
// another entry had. One table of expected outcomes is checked against the
// choice rule in process and against whole runs of the real program with two
// entries in both orders.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "korvane/entry_choice.h"
#include "korvane/options.h"
#include "korvane/run_state.h"
#include "korvane/settings_section.h"
#include "support/files.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/windows_launch.h"

namespace {

namespace fs = std::filesystem;
using korvane::EntryFacts;

enum class Outcome { chosen, leftOut, asked };

// The four kinds of entry, in the order the table's columns give them.
constexpr std::array<EntryFacts, 4> kEntryKinds = {{
    {false, false},  // picture present, not in the done list
    {true, false},   // picture present, in the done list
    {false, true},   // picture missing, not in the done list
    {true, true},    // picture missing, in the done list
}};

std::string describe(const EntryFacts& facts) {
    return std::string(facts.pictureMissing ? "picture missing" : "picture present") +
           (facts.inDoneList ? ", in the done list" : ", not in the done list");
}

struct SettingsCase {
    const char* what;
    std::vector<std::string> section;  // [KORVANE] lines
    std::vector<std::string> options;  // before the file names
    std::array<Outcome, 4> outcome;    // per entry kind, in the order of kEntryKinds
};

constexpr Outcome C = Outcome::chosen;
constexpr Outcome L = Outcome::leftOut;
constexpr Outcome A = Outcome::asked;

const std::vector<SettingsCase> kSettingsCases = {
    {"no switches", {}, {}, {C, C, C, C}},
    {"/C", {}, {"/C"}, {C, A, C, A}},
    {"/C /SB", {}, {"/C", "/SB"}, {C, C, C, C}},
    {"/C /SU", {}, {"/C", "/SU"}, {C, L, C, L}},
    {"/C /SG", {}, {"/C", "/SG"}, {C, L, C, C}},
    {"/C /SG /SO", {}, {"/C", "/SG", "/SO"}, {C, A, C, C}},
    {"/C /SN /SO (the usage screen's spelling of /SG)", {}, {"/C", "/SN", "/SO"}, {C, A, C, C}},
    {"SKIPQUES=NOGIF, SKIPQUES=OFF, CHKDUN=Y",
     {"SKIPQUES=NOGIF", "SKIPQUES=OFF", "CHKDUN=Y"},
     {},
     {C, A, C, C}},
    {"/SG without the done-list check", {}, {"/SG"}, {C, C, C, C}},
    {"/ASK", {}, {"/ASK"}, {A, A, A, A}},
    {"/ASK /SG", {}, {"/ASK", "/SG"}, {A, A, C, C}},
    {"/C /ASK /SB", {}, {"/C", "/ASK", "/SB"}, {A, A, A, A}},
};

korvane::RunSettings settingsOf(const SettingsCase& c) {
    auto state = std::make_unique<korvane::RunState>();
    for (const std::string& line : c.section)
        korvane::applySettingsLine(*state, line);
    std::vector<std::string> parameters = c.options;
    parameters.insert(parameters.end(), {"my.par", "run.bat"});
    state->paramCount = static_cast<std::int16_t>(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i)
        state->params[i] = parameters[i];
    for (int i = 1; i <= state->paramCount; ++i)
        korvane::applySettingOption(*state, i);
    return state->settings;
}

bool chosenWhenAnswered(Outcome outcome, bool answeredYes) {
    return outcome == Outcome::chosen || (outcome == Outcome::asked && answeredYes);
}

TEST(EntryChoice, EachEntryIsDecidedByTheSettingsAndItsOwnFacts) {
    for (const SettingsCase& c : kSettingsCases) {
        const korvane::RunSettings settings = settingsOf(c);
        for (std::size_t kind = 0; kind < kEntryKinds.size(); ++kind) {
            SCOPED_TRACE(std::string(c.what) + "; " + describe(kEntryKinds[kind]));
            const Outcome expected = c.outcome[kind];
            EXPECT_EQ(korvane::entryIsAsked(settings, kEntryKinds[kind]), expected == A);
            for (char answer : {'Y', 'y', 'n', '\0'}) {
                const bool chosen = korvane::entryIsChosen(settings, kEntryKinds[kind], answer);
                EXPECT_EQ(chosen, chosenWhenAnswered(expected, answer == 'Y' || answer == 'y'))
                    << "answer " << static_cast<int>(answer);
            }
        }
    }
}

// The keys that answer the questions of one run, in their order: each entry's
// answer in the two positions is yes in one run and no in the other. An
// extended key (F1) answers its own question only, as no.
struct Answers {
    const char* what;
    std::array<std::string, 2> keys;
    std::array<bool, 2> yes;
};
const std::array<Answers, 2> kAnswers = {{
    {"Y, then n", {"Y", "n"}, {true, false}},
    {"F1, then y", {"\x1bOP", "y"}, {false, true}},
}};

// Two entries, each of any kind, in a real run. A question too many meets the
// end of the keys (status 255); a question too few or an answer taken by the
// wrong question shows in the batch. The done list and the pictures name the
// entries in another letter case than the PAR file.
TEST(EntryChoice, AWholeRunDecidesEveryEntryByItsOwnFactsInEitherOrder) {
    const std::array<std::string, 2> names = {"Alpha", "Dragon"};
    const std::array<std::string, 2> namesOnDisk = {"ALPHA", "dragon"};
    for (const SettingsCase& c : kSettingsCases) {
        for (std::size_t firstKind = 0; firstKind < kEntryKinds.size(); ++firstKind) {
            for (std::size_t secondKind = 0; secondKind < kEntryKinds.size(); ++secondKind) {
                // Under Wine every start costs a few tenths of a second: there each
                // kind meets one other kind, in either position; the whole product
                // runs against the native program.
                if (testsupport::programsRunUnderWine() &&
                    secondKind != (firstKind + 1) % kEntryKinds.size())
                    continue;
                const std::array<std::size_t, 2> kinds = {firstKind, secondKind};
                // Without an expected question one run shows every question too many.
                const bool anyAsked = c.outcome[firstKind] == A || c.outcome[secondKind] == A;
                for (const Answers& answers : kAnswers) {
                    if (!anyAsked && &answers != &kAnswers.front())
                        continue;
                    SCOPED_TRACE(std::string(c.what) +
                                 "; Alpha: " + describe(kEntryKinds[firstKind]) + "; Dragon: " +
                                 describe(kEntryKinds[secondKind]) + "; answers " + answers.what);
                    ScratchDir folder;
                    std::string section = "[KORVANE]\r\n";
                    for (const std::string& line : c.section)
                        section += line + "\r\n";
                    ScratchDir::write("SSTOOLS.INI", section);
                    std::string par;
                    std::string doneList;
                    std::string keys;
                    std::string expectedBatch;
                    std::size_t question = 0;
                    for (std::size_t i = 0; i < 2; ++i) {
                        const EntryFacts& facts = kEntryKinds[kinds[i]];
                        par += names[i] + " { ; entry " + std::to_string(i + 1) +
                               "\r\n  type=mandel\r\n  }\r\n";
                        if (facts.inDoneList)
                            doneList += namesOnDisk[i] + "=" + namesOnDisk[i] + "\r\n";
                        if (!facts.pictureMissing)
                            ScratchDir::write(namesOnDisk[i] + ".GIF", testsupport::wholeGif());
                        const Outcome outcome = c.outcome[kinds[i]];
                        bool answeredYes = false;
                        if (outcome == A) {
                            keys += answers.keys[question];
                            answeredYes = answers.yes[question++];
                        }
                        if (chosenWhenAnswered(outcome, answeredYes))
                            expectedBatch += "fractint batch=yes @MY.PAR/" + names[i] + "\r\n";
                    }
                    ScratchDir::write("MY.PAR", par);
                    if (!doneList.empty())
                        ScratchDir::write("KORVANE.DUN", doneList);
                    std::vector<std::string> args = c.options;
                    args.insert(args.end(), {"MY.PAR", "RUN.BAT"});
                    const testsupport::PipedResult result =
                        testsupport::runPiped(KORVANE_BIN, args, keys, fs::current_path().string(),
                                              {{"KORVANE_RANDOM_DRAW", "100"}});
                    EXPECT_EQ(result.status, 0) << result.out;
                    // Nothing chosen leaves the batch file unwritten.
                    const std::string batch =
                        fs::exists("RUN.BAT") ? ScratchDir::read("RUN.BAT") : "";
                    EXPECT_EQ(batch, expectedBatch);
                }
            }
        }
    }
}

}  // namespace
