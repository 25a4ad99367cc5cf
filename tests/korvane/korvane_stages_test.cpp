// korvane's stages in process: the settings keys, the options, the done
// list table, the entry names of header lines and the batch lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvane/batch_writer.h"
#include "korvane/done_list.h"
#include "korvane/options.h"
#include "korvane/parameter_scan.h"
#include "korvane/settings_section.h"
#include "platform/program_exit.h"
#include "support/scratch_dir.h"

namespace {

using korvane::RunSettings;
using korvane::RunState;

// Each call builds a new value-initialized RunState, so no setting, parameter or done record
// passes from one test to the next.
std::unique_ptr<RunState> freshState() {
    return std::make_unique<RunState>();
}

// The settings a run gets from these section lines, applied in order.
RunSettings settingsFrom(const std::vector<std::string>& lines) {
    // The lines go straight to applySettingsLine, so the search for the section header and the
    // reset done by readSettingsFile play no part in tests that use this helper.
    auto state = freshState();
    for (const std::string& line : lines)
        korvane::applySettingsLine(*state, line);
    return state->settings;
}

TEST(SettingsKeys, ValuesAreCutUpperCasedAndStopAtTheFirstBlank) {
    // The values are longer than their fields on purpose. MAXITER keeps 5 of 7 digits, SAVETIME 3
    // of 5 and SAVENAME 8 of 10 characters, while MAP ends at the blank before the remark. The key
    // savename is in lower case to show that keys match in either case.
    RunSettings s = settingsFrom({"MAP=altern.map remark after the value", "VIDEO=SF10",
                                  "MAXITER=1234567", "SAVETIME=12345", "savename=dragonfly1"});
    EXPECT_TRUE(s.mapGiven);
    EXPECT_EQ(s.mapFile.str(), "ALTERN.MAP");
    EXPECT_TRUE(s.videoGiven);
    EXPECT_EQ(s.videoMode.str(), "SF10");  // Fractint's whole key
    EXPECT_EQ(s.maxIter.str(), "12345");
    EXPECT_EQ(s.saveTime.str(), "123");
    EXPECT_EQ(s.saveName.str(), "DRAGONFL");
    // Only the value PARNAME asks for the entry's own name; a fixed name such as this one leaves
    // the flag off.
    EXPECT_FALSE(s.saveNameFromEntry);
}

TEST(SettingsKeys, SwitchesFollowTheirValueRules) {
    struct Case {
        std::vector<std::string> lines;
        // A pointer to member lets one table check different flags, each row naming the one it is
        // about.
        bool RunSettings::*flag;
        bool expected;
    };
    // Rows with two lines show what the second does to the first. An unknown SKIPQUES value leaves
    // the earlier choice alone, ASK=Y takes skipQuestions back, and OFF clears skipQuestions but
    // not noGif. An empty SAVENAME does not undo PARNAME, and an empty MAP still counts as given.
    const std::vector<Case> cases = {
        {{"ADDUN=yes"}, &RunSettings::addDun, true},
        {{"ADDUN= Y"}, &RunSettings::addDun, false},  // the value begins with the blank
        {{"ADDUN =Y"}, &RunSettings::addDun, false},  // "ADDUN " is no key
        {{"ADDUN=Y", "ADDUN=N"}, &RunSettings::addDun, false},
        {{"BAT=append"}, &RunSettings::appendBat, true},
        {{"BAT=APPEND", "BAT=REWRITE"}, &RunSettings::appendBat, false},
        {{"CHKDUN=Y", "CHKDUN=N"}, &RunSettings::chkDun, true},  // only ever switched on
        {{"RESUMEIFEXIST=YES", "RESUMEIFEXIST=MAYBE"}, &RunSettings::resumeIfExist, true},
        {{"RESUMEIFEXIST=YES", "RESUMEIFEXIST=NO"}, &RunSettings::resumeIfExist, false},
        {{"SKIPQUES=BATCH"}, &RunSettings::skipAnswer, true},
        {{"SKIPQUES=BATCH", "SKIPQUES=SOMETIMES"}, &RunSettings::skipQuestions, true},
        {{"SKIPQUES=BATCH", "ASK=Y"}, &RunSettings::skipQuestions, false},
        {{"SKIPQUES=NOGIF", "SKIPQUES=OFF"}, &RunSettings::noGif, true},
        {{"SKIPQUES=NOGIF", "SKIPQUES=OFF"}, &RunSettings::skipQuestions, false},
        {{"SAVENAME=PARNAME"}, &RunSettings::saveNameFromEntry, true},
        {{"SAVENAME=PARNAME", "SAVENAME="}, &RunSettings::saveNameFromEntry, true},
        {{"MAP="}, &RunSettings::mapGiven, true},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make blanks visible in a failure message, which matters for rows that
        // differ from a valid line by one blank.
        for (const std::string& line : c.lines)
            shown += "[" + line + "]";
        EXPECT_EQ(settingsFrom(c.lines).*c.flag, c.expected) << shown;
    }
}

// readSettingsFile on a real file in a scratch folder; the settings it leaves.
struct SettingsRun {
    // The state is owned here and not by the stage, so the settings can still be read after the
    // stage has ended in an exception.
    std::unique_ptr<RunState> state = freshState();
    int exitStatus = -1;  // -1: the stage returned
};

// The reader receives no path, only the state, so the scratch folder has to exist before the file
// is written and stay alive until readSettingsFile has returned.
SettingsRun readSettings(const std::string& fileName, const std::string& contents) {
    ScratchDir folder;
    ScratchDir::write(fileName, contents);
    SettingsRun run;
    run.state->settings.menu = true;  // the reset must clear it
    // A stage that ends the program throws ProgramExit. Catching it here turns the ending into a
    // status that a test can compare, with -1 kept for a normal return.
    try {
        korvane::readSettingsFile(*run.state);
    } catch (const platform::ProgramExit& exit) {
        run.exitStatus = exit.status;
    }
    return run;
}

TEST(SettingsFile, TheHeaderIsFoundInAnyCaseButOnlyAloneOnItsLine) {
    // File name and header are both in lower case. The map line under [fractint] stands before the
    // header and must not end the search for it.
    auto lowerCase = readSettings("sstools.ini", "[fractint]\r\nmap=x\r\n[korvane]\r\nADDUN=Y\r\n");
    EXPECT_EQ(lowerCase.exitStatus, -1);
    EXPECT_TRUE(lowerCase.state->settings.addDun);
    // readSettings set menu before the call, so a false here proves that the reader resets old
    // settings and does not merely add to them.
    EXPECT_FALSE(lowerCase.state->settings.menu);

    // One blank before or after the header, or one letter behind it, is enough for it not to
    // count. The file then has no section, the stage ends with status 1, and the ADDUN line below
    // is not applied.
    for (std::string header : {"[KORVANE] ", " [KORVANE]", "[KORVANE]X"}) {
        auto run = readSettings("SSTOOLS.INI", header + "\r\nADDUN=Y\r\n");
        EXPECT_EQ(run.exitStatus, 1) << "[" << header << "]";
        EXPECT_FALSE(run.state->settings.addDun);
    }
}

TEST(SettingsFile, TheSectionEndsAtAnEmptyLineOrTheNextHeader) {
    // The empty line comes right after the header, so the section is over before its first key and
    // ADDUN=Y is outside it.
    auto emptyLineFirst = readSettings("SSTOOLS.INI", "[KORVANE]\r\n\r\nADDUN=Y\r\n");
    EXPECT_FALSE(emptyLineFirst.state->settings.addDun);
    EXPECT_FALSE(emptyLineFirst.state->settings.plain);

    // This file has bare LF line ends, so the reader must accept them as well as CR LF. ASK is
    // inside the section, and ADDUN belongs to [OTHER].
    auto nextHeader = readSettings("SSTOOLS.INI", "[KORVANE]\nASK=Y\n[OTHER]\nADDUN=Y\n");
    EXPECT_TRUE(nextHeader.state->settings.ask);
    EXPECT_FALSE(nextHeader.state->settings.addDun);

    // The file's last line belongs to the section even without a line end.
    auto lastLine = readSettings("SSTOOLS.INI", "[KORVANE]\r\nMAP=a.map\r\nVIDEO=SF7");
    EXPECT_EQ(lastLine.state->settings.mapFile.str(), "A.MAP");
    EXPECT_EQ(lastLine.state->settings.videoMode.str(), "SF7");

    // A header with nothing after it is a valid, empty section: the stage returns normally. MAP=x
    // stands above the header and stays unread.
    auto headerLast = readSettings("SSTOOLS.INI", "MAP=x\r\n[KORVANE]\r\n");
    EXPECT_EQ(headerLast.exitStatus, -1);
    EXPECT_FALSE(headerLast.state->settings.mapGiven);
}

TEST(SettingsFile, ALongSectionTakesEffectWhole) {
    std::string contents = "[KORVANE]\r\n";
    // Fourteen unknown keys are passed over without ending the section, so ADDUN, its fifteenth
    // line, must still take effect.
    for (int i = 0; i < 14; ++i)
        contents += "UNKNOWN" + std::to_string(i) + "=1\r\n";
    contents += "ADDUN=Y\r\n";
    EXPECT_TRUE(readSettings("SSTOOLS.INI", contents).state->settings.addDun);
}

// Options on top of settings, from a command line.
std::unique_ptr<RunState> withOptions(const std::vector<std::string>& section,
                                      const std::vector<std::string>& parameters) {
    // The section lines must come first and the parameters second, since the tests check that an
    // option overrides what the section set.
    auto state = freshState();
    for (const std::string& line : section)
        korvane::applySettingsLine(*state, line);
    // The caller must not pass more parameters than state->params has room for, as the loop below
    // stores them without a check.
    state->paramCount = static_cast<std::int16_t>(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i)
        state->params[i] = parameters[i];
    // applySettingOption counts parameters from 1 while params is indexed from 0, so i = 1 means
    // params[0]. The loop also passes file names and the word after /VIDEO, and these must leave
    // the settings unchanged.
    for (int i = 1; i <= state->paramCount; ++i)
        korvane::applySettingOption(*state, i);
    return state;
}

TEST(Options, OverrideTheSectionInAnyLetterCase) {
    // /c- can switch chkDun off, which the section line CHKDUN=N cannot. /parname both sets
    // saveNameFromEntry and empties the fixed name from the section, so the two never compete.
    auto s = withOptions({"ADDUN=Y", "SAVENAME=FIXED", "CHKDUN=Y"},
                         {"/a-", "/parname", "/c-", "/plain", "/r", "/add", "my.par", "r.bat"});
    EXPECT_FALSE(s->settings.addDun);
    EXPECT_TRUE(s->settings.saveNameFromEntry);
    EXPECT_TRUE(s->settings.saveName.empty());
    EXPECT_FALSE(s->settings.chkDun);
    EXPECT_TRUE(s->settings.plain);
    EXPECT_TRUE(s->settings.resumeIfExist);
    EXPECT_TRUE(s->settings.appendBat);
}

TEST(Options, VideoTakesTheNextParameterAsTypedAndMarksItGiven) {
    // The mode keeps its lower case here, whereas a section value such as MAP=a.map is stored as
    // A.MAP.
    auto s = withOptions({}, {"/video", "cf10", "my.par", "r.bat"});
    EXPECT_EQ(s->settings.videoMode.str(), "cf10");
    EXPECT_TRUE(s->settings.videoGiven);

    auto overSection = withOptions({"VIDEO=F3"}, {"/VIDEO", "sf5", "my.par", "r.bat"});
    EXPECT_EQ(overSection->settings.videoMode.str(), "sf5");

    // A value joined to the option with a colon is not recognized: nothing is stored and
    // videoGiven stays off.
    auto glued = withOptions({}, {"/VIDEO:sf5", "my.par", "r.bat"});
    EXPECT_FALSE(glued->settings.videoGiven);
    EXPECT_TRUE(glued->settings.videoMode.empty());
}

TEST(Options, SkipSwitchesAndTheirOrder) {
    // /SB switches the skipping on but does not take back ask, so both can be set at once.
    auto askThenSb = withOptions({}, {"/ASK", "/SB", "p", "b"});
    EXPECT_TRUE(askThenSb->settings.ask);
    EXPECT_TRUE(askThenSb->settings.skipAnswer);
    EXPECT_TRUE(askThenSb->settings.skipQuestions);

    // SKIPQUES=BATCH starts with skipAnswer and skipQuestions both on. /SG adds noGif, keeps
    // skipQuestions and clears skipAnswer, so a later option replaces the answer chosen earlier.
    auto sg = withOptions({"SKIPQUES=BATCH"}, {"/SG", "p", "b"});
    EXPECT_TRUE(sg->settings.noGif);
    EXPECT_TRUE(sg->settings.skipQuestions);
    EXPECT_FALSE(sg->settings.skipAnswer);

    // The order counts: /SO comes last and clears what the section and /SU switched on.
    auto so = withOptions({"SKIPQUES=BATCH"}, {"/SU", "/SO", "p", "b"});
    EXPECT_FALSE(so->settings.skipQuestions);
    EXPECT_FALSE(so->settings.skipAnswer);
}

TEST(Options, DoneModeOnlyAsTheFirstParameter) {
    auto state = withOptions({}, {"/C", "/D", "p", "b"});
    EXPECT_TRUE(state->settings.chkDun);  // "/D" second is passed over
    // The state is reused with only its first parameter replaced. In that place /D and /? are no
    // settings, in either letter case for /D, and the function reports this by returning false.
    state->params[0] = "/d";
    EXPECT_FALSE(korvane::applySettingOption(*state, 1));
    state->params[0] = "/?";
    EXPECT_FALSE(korvane::applySettingOption(*state, 1));
}

TEST(DoneList, LinesBecomeUpperCasedRecordsAndWrapAroundPast1000) {
    ScratchDir folder;
    // The third line is too long in its name: 24 characters are cut to 20, giving
    // LONG_NAME_OF_TWENTY_. Its picture name ends after 8 characters, where the blank stands. The
    // second line has no "=", so its picture name stays empty.
    std::string contents = "Dragon=Dragon\r\nNoPicture\r\nlong_name_of_twenty_five=long_nam x\r\n";
    ScratchDir::write("korvane.dun", contents);
    auto state = freshState();
    korvane::loadDoneList(*state);
    ASSERT_EQ(state->doneCount, 3);
    EXPECT_EQ(state->doneTable[0].name.str(), "DRAGON");
    EXPECT_EQ(state->doneTable[0].gifName.str(), "DRAGON");
    EXPECT_EQ(state->doneTable[1].name.str(), "NOPICTURE");
    EXPECT_TRUE(state->doneTable[1].gifName.empty());
    EXPECT_EQ(state->doneTable[2].name.str(), "LONG_NAME_OF_TWENTY_");
    EXPECT_EQ(state->doneTable[2].gifName.str(), "LONG_NAM");

    std::string many;
    for (int i = 1; i <= 1003; ++i)
        many += "E" + std::to_string(i) + "=E" + std::to_string(i) + "\r\n";
    ScratchDir::write("korvane.dun", many);
    // The same state is loaded again: the count starts afresh and does not go on from the three
    // records read before.
    korvane::loadDoneList(*state);
    EXPECT_EQ(state->doneCount, 1000);
    EXPECT_EQ(state->doneTable[0].name.str(), "E1001");
    EXPECT_EQ(state->doneTable[2].name.str(), "E1003");
    EXPECT_EQ(state->doneTable[3].name.str(), "E4");

    ScratchDir::write("korvane.dun", "");
    korvane::loadDoneList(*state);
    EXPECT_EQ(state->doneCount, 1);  // an empty file is one empty line
    EXPECT_TRUE(state->doneTable[0].name.empty());
}

TEST(DoneList, LineOfAnEntryNamesItsPicture) {
    EXPECT_EQ(korvane::doneLine("Dragon"), "Dragon=Dragon");
    // Without a picture name of its own, an entry's picture is its first 8 characters. The line
    // keeps the letter case of the name; upper-casing happens when the list is loaded.
    EXPECT_EQ(korvane::doneLine("Spiral_galaxy"), "Spiral_galaxy=Spiral_g");
}

// Names compared as Fractint tells entries apart (18 characters), and the
// 15 characters that older runs recorded still standing for the longer name.
TEST(DoneList, NamesStandForAnEntryByTheirFirst18Characters) {
    // The order of the two names matters. A listed name of exactly 15 characters stands for longer
    // entries that begin with it, but not for a shorter one, and a listed name of 16 gets no such
    // allowance against an entry of 17.
    struct Case {
        const char* listed;
        const char* entry;
        bool same;
    } cases[] = {
        {"DRAGON", "DRAGON", true},
        {"DRAGON", "DRAGONS", false},
        {"EIGHTEEN_CHARACTER", "EIGHTEEN_CHARACTERS_AND_MORE", true},
        {"EIGHTEEN_CHARACTERS_AND_MORE", "EIGHTEEN_CHARACTER", true},  // a line written by hand
        {"SEVENTEEN_CHARAC", "SEVENTEEN_CHARACT", false},
        {"FIFTEEN_CHARACT", "FIFTEEN_CHARACTERS", true},  // from an older run
        {"FIFTEEN_CHARACT", "FIFTEEN_CHARACT", true},
        {"FIFTEEN_CHARACT", "FIFTEEN_CHARAC", false},
        {"FIFTEEN_CHARACX", "FIFTEEN_CHARACTERS", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(korvane::namesSameEntry(c.listed, c.entry), c.same) << c.listed << " " << c.entry;
}

// /D of an entry whose name holds "=" (bif=sinpi, a real entry name): the line
// it adds is read back as that name, so a second /D adds nothing and the
// next load finds the entry.
TEST(DoneList, ANameHoldingAnEqualsSignIsFoundAgain) {
    ScratchDir folder;
    ScratchDir::write("KORVANE.DUN", "Dragon=Dragon\r\nx=y=z\r\na=b=c=d\r\n");
    auto state = freshState();
    // The state is filled by hand as for the command line /D bif=sinpi, with the entry name set
    // both as a parameter and in its own field.
    state->params[0] = "/D";
    state->params[1] = "bif=sinpi";
    state->doneEntryName = "bif=sinpi";
    state->paramCount = 2;
    // recordDone ends the program whether or not it added a line, so the exception says nothing
    // about that. The file contents checked below do.
    for (int run = 0; run < 2; ++run)
        EXPECT_THROW(korvane::recordDone(*state), platform::ProgramExit);
    // A picture saved under a name of its own follows the last "=".
    state->params[2] = "bif_sin1";
    state->donePictureName = "bif_sin1";
    state->paramCount = 3;
    // bif=sinpi is already listed, so giving it another picture name adds no line and leaves the
    // old one unchanged. bif=cosine is new and gets a line with bif_sin1.
    for (const char* name : {"bif=sinpi", "bif=cosine"}) {
        state->params[1] = name;
        state->doneEntryName = name;
        EXPECT_THROW(korvane::recordDone(*state), platform::ProgramExit);
    }
    EXPECT_EQ(ScratchDir::read("KORVANE.DUN"),
              "Dragon=Dragon\r\nx=y=z\r\na=b=c=d\r\nbif=sinpi=bif=sinp\r\nbif=cosine=bif_sin1\r\n");

    korvane::loadDoneList(*state);
    ASSERT_EQ(state->doneCount, 5);
    EXPECT_EQ(state->doneTable[1].name.str(), "X=Y");  // several "=": the picture after the last
    EXPECT_EQ(state->doneTable[1].gifName.str(), "Z");
    EXPECT_EQ(state->doneTable[2].name.str(), "A=B=C");
    EXPECT_EQ(state->doneTable[2].gifName.str(), "D");
    // The line is bif=sinpi=bif=sinp. A split at its last "=" would give the name BIF=SINPI=BIF
    // and the picture SINP. The record must instead split where the rest, BIF=SINP, repeats the
    // first 8 characters of the name.
    EXPECT_EQ(state->doneTable[3].name.str(), "BIF=SINPI");
    EXPECT_EQ(state->doneTable[3].gifName.str(), "BIF=SINP");
    EXPECT_EQ(state->doneTable[4].name.str(), "BIF=COSINE");
    EXPECT_EQ(state->doneTable[4].gifName.str(), "BIF_SIN1");
}

TEST(BatchLines, EveryPartInItsOrder) {
    auto state = freshState();
    state->parFileName = "my.par";
    korvane::applySettingsLine(*state, "MAP=altern.map");
    korvane::applySettingsLine(*state, "SAVENAME=PARNAME");
    // SAVENAME=PARNAME only sets a flag, so the test has to put the entry's name into saveName
    // itself before a line is built.
    state->settings.saveName = "Dragon";
    EXPECT_EQ(korvane::fractintLine(*state, "Dragon", "Dragon"),
              "fractint batch=yes @my.par/Dragon MAP=ALTERN.MAP SAVENAME=Dragon");

    for (const char* line : {"VIDEO=SF5", "MAXITER=2000", "SAVETIME=10"})
        korvane::applySettingsLine(*state, line);
    // The fourth argument changes the form of the line: OVERWRITE=YES and FILENAME= take the place
    // of the PAR file and entry. The settings follow in a fixed order, with SAVENAME last.
    EXPECT_EQ(korvane::fractintLine(*state, "Dragon", "Dragon", "Dragon"),
              "fractint batch=yes OVERWRITE=YES FILENAME=Dragon MAP=ALTERN.MAP VIDEO=SF5 "
              "MAXITER=2000 SAVETIME=10 SAVENAME=Dragon");
    // The plain line carries none of the settings, although MAP, VIDEO and the others are still
    // set in this state.
    EXPECT_EQ(korvane::plainFractintLine(*state, "Dragon"), "fractint batch=yes @my.par/Dragon");
}

TEST(BatchLines, PercentIsDoubledInEveryPartTakenFromTheName) {
    auto state = freshState();
    state->parFileName = "ADHIFS01.PAR";
    state->settings.saveNameFromEntry = true;
    state->settings.saveName = "Squ925%";
    // A batch file reads "%%" as one percent sign, so a single "%" in a name has to be written
    // twice to reach the program unchanged.
    EXPECT_EQ(korvane::fractintLine(*state, "Squ925%", "Squ925%", "Squ925%"),
              "fractint batch=yes OVERWRITE=YES FILENAME=Squ925%% SAVENAME=Squ925%%");
    EXPECT_EQ(korvane::plainFractintLine(*state, "Squ925%"),
              "fractint batch=yes @ADHIFS01.PAR/Squ925%%");
    // Each "%" is doubled on its own, so two become four. ERRORLEVEL 1 is true for 1 and above, so
    // with NOT the entry is recorded only after an exit code of 0.
    EXPECT_EQ(korvane::doneCallLine("100%%x", "100%%x", platform::BatchInterpreter::kDos),
              "IF NOT ERRORLEVEL 1 korvane /D 100%%%%x");
    // A picture saved under a name of its own is named to the done list too.
    EXPECT_EQ(korvane::doneCallLine("Ratio%_of_2", "Ratio%_1", platform::BatchInterpreter::kDos),
              "IF NOT ERRORLEVEL 1 korvane /D Ratio%%_of_2 Ratio%%_1");
}

// "&" and "^" are written as they are for DOS and escaped with "^" for cmd.exe,
// in every part of a line taken from a name.
TEST(BatchLines, AmpersandAndCaretAreWrittenForTheInterpreter) {
    auto state = freshState();
    state->parFileName = "B&W.PAR";
    state->settings.saveNameFromEntry = true;
    struct Case {
        platform::BatchInterpreter interpreter;
        std::string line;
        std::string doneCall;
    };
    for (const Case& c : {Case{platform::BatchInterpreter::kDos,
                               "fractint batch=yes @B&W.PAR/B&W^2%% SAVENAME=B&W^2%%",
                               "IF NOT ERRORLEVEL 1 korvane /D B&W^2%%"},
                          Case{platform::BatchInterpreter::kCmd,
                               "fractint batch=yes @B^&W.PAR/B^&W^^2%% SAVENAME=B^&W^^2%%",
                               "IF NOT ERRORLEVEL 1 korvane /D B^&W^^2%%"}}) {
        // fractintLine takes the interpreter from the settings but doneCallLine takes it as an
        // argument, so both have to be given the same one for the two lines to fit together.
        state->settings.interpreter = c.interpreter;
        // For cmd.exe "&" becomes "^&" and "^" becomes "^^", in the PAR file name too. "%" is
        // doubled for both interpreters, because a caret does not protect it.
        EXPECT_EQ(korvane::fractintLine(*state, "B&W^2%", "B&W^2%"), c.line);
        EXPECT_EQ(korvane::doneCallLine("B&W^2%", "B&W^2%", c.interpreter), c.doneCall);
    }
}

}  // namespace
