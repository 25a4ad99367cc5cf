// The questions for what is still open: startup parameters and code name in
// interactive runs, the video mode whenever none is set.
#include "tessarom/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/scratch_dir.h"

namespace {

using tessarom::RunState;

// The startup and code name questions are open in such a run. A run whose words are all counted by
// optionCount is treated the same way.
RunState interactiveState() {
    return RunState{};
}  // no command-line words

// The word is not counted in optionCount, so it stands for the PAR files. That silences the
// startup and code name questions but not the one for the video mode.
RunState commandLineState() {
    RunState state;
    state.words = {"M*.PAR"};
    return state;
}

// answer is typed without its line end, which the test adds; videoMode is the text expected in the
// state afterwards.
struct VideoCase {
    const char* name;
    std::string answer;
    std::string videoMode;
};

class VideoModeAnswer : public testing::TestWithParam<VideoCase> {};

// The transcript must show the answer as typed, while the state holds the changed form. Comparing
// both keeps the echo apart from the normalising.
TEST_P(VideoModeAnswer, IsStoredAsTheBatchFilesNeedIt) {
    ScratchDir scratch;
    RunState state = commandLineState();
    ConsoleCapture capture(GetParam().answer + "\n");
    capture.run([&](auto& console) { tessarom::askVideoMode(state, console); });
    EXPECT_EQ(capture.transcript(),
              "Video mode (e.g. SF5) (optional)  : " + GetParam().answer + "\n");
    EXPECT_EQ(state.videoMode.str(), GetParam().videoMode);
}

// An empty or blank answer is stored as %1, the first parameter of a DOS batch file, so the mode
// can still be given when the batch file is started. In the last case the two UTF-8 bytes of the
// small a-umlaut become the one CP437 byte 0x84, which is not raised to its capital, 0x8E.
INSTANTIATE_TEST_SUITE_P(Cases, VideoModeAnswer,
                         testing::Values(VideoCase{"UpperCased", "sf5", "SF5"},
                                         VideoCase{"EmptyLeavesItToTheBatchParameter", "", "%1"},
                                         VideoCase{"BlanksOnlyCountAsEmpty", "   ", "%1"},
                                         VideoCase{"BlanksAroundAreTrimmed", " sf5 ", "SF5"},
                                         VideoCase{"OnlyLettersAToZChange", "f\xC3\xA4x=2",
                                                   "F\x84X=2"}),
                         testsupport::CaseName());

// A mode that is already set settles the matter even in an interactive run, and the waiting sf5
// must not replace it.
TEST(VideoModeQuestion, NotAskedWhenAModeIsSet) {
    ScratchDir scratch;
    RunState state = interactiveState();
    state.videoMode = "SF7";
    ConsoleCapture capture("sf5\n");
    capture.run([&](auto& console) { tessarom::askVideoMode(state, console); });
    EXPECT_EQ(capture.transcript(), "");
    EXPECT_EQ(state.videoMode.str(), "SF7");
}

// before is what the settings file step would have left, with a blank after each value; after is
// the whole text expected once the answer has been added.
struct StartupCase {
    const char* name;
    std::string before;
    std::string answer;
    std::string transcript;
    std::string after;
};

class StartupParametersAnswer : public testing::TestWithParam<StartupCase> {};

// An answer that is not empty gives one blank, then the old text, then the answer as typed.
// "SOUND=ON " and "X=1" make " SOUND=ON X=1", where the old text's own last blank parts the two
// values.
TEST_P(StartupParametersAnswer, IsAddedAsTyped) {
    const StartupCase& c = GetParam();
    ScratchDir scratch;
    RunState state = interactiveState();
    state.startupParms = c.before;
    ConsoleCapture capture(c.answer + "\n");
    capture.run([&](auto& console) { tessarom::askStartupParameters(state, console); });
    EXPECT_EQ(capture.transcript(), c.transcript);
    EXPECT_EQ(state.startupParms.str(), c.after);
}

// The wording of the question depends on whether parameters are set already. An empty answer must
// leave the text alone, without even the leading blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupParametersAnswer,
    testing::Values(StartupCase{"NothingSetYet", "", "sound=off",
                                "Startup parameters (optional)     : sound=off\n", " sound=off"},
                    StartupCase{"AfterSstoolsValues", "SOUND=ON ", "X=1",
                                "Other startup parms (optional)    : X=1\n", " SOUND=ON X=1"},
                    StartupCase{"EmptyAnswerChangesNothing", "SOUND=ON ", "",
                                "Other startup parms (optional)    : \n", "SOUND=ON "},
                    StartupCase{"NotTrimmedNorChecked", "", "  a  b ",
                                "Startup parameters (optional)     :   a  b \n", "   a  b "}),
    testsupport::CaseName());

// Both steps share one console with two answers waiting, so a question asked by mistake would find
// input and show up in the transcript and in the state.
TEST(InteractiveOnlyQuestions, AreNotAskedWhenTheCommandLineNamesTheParFiles) {
    ScratchDir scratch;
    RunState state = commandLineState();
    ConsoleCapture capture("X=1\nWOW\n");
    capture.run([&](auto& console) {
        tessarom::askStartupParameters(state, console);
        tessarom::askCodeName(state, console);
    });
    EXPECT_EQ(capture.transcript(), "");
    EXPECT_EQ(state.startupParms.str(), "");
    EXPECT_EQ(state.codeName.str(), "");
}

// The run counts as interactive, so it is the name FOO alone that keeps the question away.
TEST(CodeNameQuestion, NotAskedWhenACodeNameIsSet) {
    ScratchDir scratch;
    RunState state = interactiveState();
    state.words = {"-o"};
    state.optionCount = 1;  // an option word alone is still an interactive run
    state.codeName = "FOO";
    ConsoleCapture capture("WOW\n");
    capture.run([&](auto& console) { tessarom::askCodeName(state, console); });
    EXPECT_EQ(capture.transcript(), "");
    EXPECT_EQ(state.codeName.str(), "FOO");
}

// A rejected answer brings the question back on the next line, the check's
// reason on stderr; the accepted answer is normalised by the check.
TEST(CodeNameQuestion, AskedAgainUntilTheCheckAccepts) {
    ScratchDir scratch;
    RunState state = interactiveState();
    // toolong has seven letters where five are allowed, and a.b* fails on the star. wow027 is
    // split into the name WOW and the number 27.
    ConsoleCapture capture("toolong\na.b*\nwow027\n");
    capture.run([&](auto& console) { tessarom::askCodeName(state, console); });
    EXPECT_EQ(capture.transcript(),
              "Code name for GIF files (optional): toolong\n"
              "Code name for GIF files (optional): a.b*\n"
              "Code name for GIF files (optional): wow027\n");
    EXPECT_EQ(capture.errors(),
              "Maximum length of the code name is 5 (plus optional 3 digits).\n"
              "Illegal character * in the specified code name.\n");
    EXPECT_EQ(state.codeName.str(), "WOW");
    EXPECT_EQ(state.gifNumber, 27);
}

// WOW stays unread behind the empty line. Had the empty answer been refused, the second question
// would have taken it and left a second line in the transcript.
TEST(CodeNameQuestion, EmptyAnswerIsAcceptedAtOnce) {
    ScratchDir scratch;
    RunState state = interactiveState();
    ConsoleCapture capture("\nWOW\n");
    capture.run([&](auto& console) { tessarom::askCodeName(state, console); });
    EXPECT_EQ(capture.transcript(), "Code name for GIF files (optional): \n");
    EXPECT_EQ(state.codeName.str(), "");
}

// Both files count, whatever their letter case. gifNumber ends as 2, the highest number in use,
// while the message names the next one, WOW003.GIF.
TEST(CodeNameQuestion, AcceptedNameFindsTheFirstFreeGifNumber) {
    ScratchDir scratch;
    ScratchDir::write("WOW001.GIF", "");
    ScratchDir::write("wow002.gif", "");
    RunState state = interactiveState();
    ConsoleCapture capture("wow\n");
    capture.run([&](auto& console) { tessarom::askCodeName(state, console); });
    EXPECT_EQ(capture.transcript(),
              "Code name for GIF files (optional): wow\n"
              "\n"
              "GIF files with this code name were found.\n"
              "The new GIF files will begin with WOW003.GIF\n"
              "\n");
    EXPECT_EQ(state.gifNumber, 2);
}

// Piped answers that run out end the run with 99 and a line on stderr; the
// question's line is ended so the shell prompt does not sit behind it.
TEST(Questions, EndOfInputStopsTheRunWith99) {
    using Step = void (*)(RunState&, platform::LineConsole&);
    // The three steps have one signature, so a single loop can check them. The state must be
    // interactive, or the first two would return without asking.
    const Step steps[] = {tessarom::askStartupParameters, tessarom::askCodeName,
                          tessarom::askVideoMode};
    for (Step step : steps) {
        ScratchDir scratch;
        RunState state = interactiveState();
        ConsoleCapture capture("");
        EXPECT_EQ(capture.run([&](auto& console) { step(state, console); }), 99);
        std::string transcript = capture.transcript();
        // back() needs a transcript that is not empty, which holds as long as the step has printed
        // its question.
        EXPECT_EQ(transcript.back(), '\n') << transcript;
        // The first line end is also the last character, so the question was printed once and not
        // repeated when the input ran out.
        EXPECT_EQ(transcript.find('\n'), transcript.size() - 1) << transcript;
        EXPECT_EQ(capture.errors(),
                  "tessarom: the input ended while an answer was awaited; nothing was written.\n");
    }
}

// An answer longer than 255 characters keeps its first 255.
TEST(Questions, LongAnswerIsCutAt255) {
    // Of the 300 letters typed the last 45 are dropped without a message or a second question. The
    // cut answer is still put in capitals.
    ScratchDir scratch;
    RunState state = commandLineState();
    ConsoleCapture capture(std::string(300, 'v') + "\n");
    capture.run([&](auto& console) { tessarom::askVideoMode(state, console); });
    EXPECT_EQ(state.videoMode.str(), std::string(255, 'V'));
}

}  // namespace
