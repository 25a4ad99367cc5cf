// The lines of the tools' batch files as the runner reads them: one picture
// per Fractint line, with its name, entry, files and done-list name; and the
// lines that make a batch file run whole.
#include <gtest/gtest.h>

#include <map>

#include "render/batch_plan.h"
#include "support/case_name.h"

namespace {

using Files = std::map<std::string, std::vector<std::string>>;

// Runs the planner on files held in memory. Names are looked up exactly as the planner asks for
// them, so a file reached by CALL A must stand in the map as A.BAT.
render::BatchPlan plan(const Files& files, const std::string& batch,
                       const std::vector<std::string>& parameters = {}) {
    return render::planBatch(
        batch, parameters, [&](const std::string& name) -> std::optional<std::vector<std::string>> {
            auto found = files.find(name);
            // No value means there is no such file, which is not the same as an empty one: a CALL
            // that gets it ends in "no batch file GONE.BAT".
            if (found == files.end())
                return std::nullopt;
            return found->second;
        });
}

// A picture as "LINE | PICTURE | MADE AS | ENTRY | DONE NAME | remark?"
std::string described(const render::PictureLine& picture) {
    // Only the remark is left out when it does not apply. The other fields keep their place when
    // empty, so the expected texts below need their trailing blanks.
    return picture.line + " | " + picture.picture + " | " + picture.madeAs + " | " + picture.entry +
           " | " + picture.doneName + (picture.remark ? " | remark" : "");
}

// A batch that splits into pictures. The files must hold RUN.BAT, where the test starts, and the
// pictures stand in the order their lines are read.
struct LineByLineCase {
    const char* name;
    Files files;
    std::vector<std::string> parameters;
    std::vector<std::string> pictures;
};

class LineByLine : public testing::TestWithParam<LineByLineCase> {};

TEST_P(LineByLine, OnePicturePerFractintLine) {
    const auto& c = GetParam();
    auto read = plan(c.files, "RUN.BAT", c.parameters);
    ASSERT_TRUE(read.lineByLine) << read.wholeReason;
    // Cases that use %1 hand over a parameter. SAVENAME=P%%1 comes without one and must still
    // pass, since two percent signs make one plain sign and its %1 is then mere text.
    EXPECT_FALSE(read.usesMissingParameter);
    std::vector<std::string> pictures;
    for (const auto& picture : read.pictures)
        pictures.push_back(described(picture));
    // Comparing whole lists also catches an extra picture, a missing one and a changed order.
    EXPECT_EQ(pictures, c.pictures);
}

// With SF5 this gives two pictures, the first marked as a remark because its FRACTINT line stands
// behind rem. The Parameters test reads it again without a parameter.
const std::vector<std::string> kTessaromFrame = {
    "@rem  Fractint batch file for 3D3.PAR (created with Tessarom 3.0)",
    " ",
    "@IF \"%1\" == \"\" GOTO NOVIDEO",
    "@GOTO START",
    ":NOVIDEO",
    "@ECHO Please enter a video mode (e.g. SF5) as command line parameter.",
    "@GOTO END",
    ":START",
    "rem FRACTINT VIDEO=%1 @3D3.PAR/SAH001 BATCH=YES SAVENAME=SAH001",
    "@IF ERRORLEVEL 2 GOTO END",
    "FRACTINT VIDEO=%1 @3D3.PAR/SAH002 MAXITER=500 BATCH=YES SAVENAME=SAH002",
    "@IF ERRORLEVEL 2 GOTO END",
    ":END",
};

// A name from savename= is also the file Fractint makes. A line without one is made as
// FRACT001.GIF, and its picture is named after the korvane line, upper-cased and cut to eight
// characters: Long-Name-Here gives LONG-NAM.GIF. With no korvane line either, a number is used, so
// two such lines become FRACT001.GIF and FRACT002.GIF, both made as FRACT001.GIF. In the lorenz
// pair the second word, lorenz_1, keeps LORENZ_1.GIF apart from LORENZ_T.GIF.
INSTANTIATE_TEST_SUITE_P(
    Batches, LineByLine,
    testing::Values(
        LineByLineCase{
            "TessaromWithItsGuardAndARemark",
            {{"RUN.BAT", kTessaromFrame}},
            {"SF5"},
            {"FRACTINT VIDEO=SF5 @3D3.PAR/SAH001 BATCH=YES SAVENAME=SAH001 | SAH001.GIF | "
             "SAH001.GIF | SAH001 |  | remark",
             "FRACTINT VIDEO=SF5 @3D3.PAR/SAH002 MAXITER=500 BATCH=YES SAVENAME=SAH002 | "
             "SAH002.GIF | SAH002.GIF | SAH002 | "}},
        LineByLineCase{
            "NewparsCallsEachBatchWithItsParameter",
            {{"RUN.BAT",
              {"@rem  This batch can be used to call the latest batch files", "", "CALL A.BAT %1",
               "@IF ERRORLEVEL 2 GOTO END", "CALL B.BAT %1", ":END"}},
             {"A.BAT", {"FRACTINT VIDEO=%1 @A.PAR/ONE BATCH=YES SAVENAME=A001"}},
             {"B.BAT", {"FRACTINT VIDEO=%1 @B.PAR/TWO BATCH=YES SAVENAME=B001"}}},
            {"F3"},
            {"FRACTINT VIDEO=F3 @A.PAR/ONE BATCH=YES SAVENAME=A001 | A001.GIF | A001.GIF | ONE | ",
             "FRACTINT VIDEO=F3 @B.PAR/TWO BATCH=YES SAVENAME=B001 | B001.GIF | B001.GIF | TWO "
             "| "}},
        LineByLineCase{"KorvaneDoneLinesInBothForms",
                       {{"RUN.BAT",
                         {"fractint batch=yes @my.par/Dragon SAVENAME=Dragon", "korvane /D Dragon",
                          "fractint batch=yes @my.par/Long-Name-Here",
                          "IF NOT ERRORLEVEL 1 korvane /D Long-Name-Here"}}},
                       {},
                       {"fractint batch=yes @my.par/Dragon SAVENAME=Dragon | DRAGON.GIF | "
                        "DRAGON.GIF | Dragon | Dragon",
                        "fractint batch=yes @my.par/Long-Name-Here | LONG-NAM.GIF | FRACT001.GIF | "
                        "Long-Name-Here | Long-Name-Here"}},
        // Without savename= the picture takes the name korvane gave the
        // entry: the /D line's second word, where it has one.
        LineByLineCase{"KorvaneNamesSharingEightCharacters",
                       {{"RUN.BAT",
                         {"fractint batch=yes @l.par/lorenz_three_lobe",
                          "IF NOT ERRORLEVEL 1 korvane /D lorenz_three_lobe",
                          "fractint batch=yes @l.par/lorenz_three_lobe2",
                          "IF NOT ERRORLEVEL 1 korvane /D lorenz_three_lobe2 \t lorenz_1"}}},
                       {},
                       {"fractint batch=yes @l.par/lorenz_three_lobe | LORENZ_T.GIF | FRACT001.GIF "
                        "| lorenz_three_lobe | lorenz_three_lobe",
                        "fractint batch=yes @l.par/lorenz_three_lobe2 | LORENZ_1.GIF | "
                        "FRACT001.GIF | lorenz_three_lobe2 | lorenz_three_lobe2 lorenz_1"}},
        LineByLineCase{
            "QuindolaLowerCaseWordsAndNoNames",
            {{"RUN.BAT",
              {"Fractint batch=yes type=mandel corners=-2/1/-1/1 savename=zm00 video=SF5",
               "Fractint batch=yes type=mandel corners=-1/0/-1/0",
               "Fractint batch=yes type=mandel corners=-1/0/-1/0.5"}}},
            {},
            {"Fractint batch=yes type=mandel corners=-2/1/-1/1 savename=zm00 video=SF5 | ZM00.GIF "
             "| ZM00.GIF |  | ",
             "Fractint batch=yes type=mandel corners=-1/0/-1/0 | FRACT001.GIF | FRACT001.GIF |  | ",
             "Fractint batch=yes type=mandel corners=-1/0/-1/0.5 | FRACT002.GIF | FRACT001.GIF |  "
             "| "}},
        LineByLineCase{"PercentSignsAndAFolderInTheParFile",
                       {{"RUN.BAT", {"FRACTINT @C:\\PARS\\X.PAR/100%%.A SAVENAME=P%%1"}}},
                       {},
                       {"FRACTINT @C:\\PARS\\X.PAR/100%.A SAVENAME=P%1 | P%1.GIF | P%1.GIF | "
                        "100%.A | "}}),
    testsupport::CaseName());

TEST(LineFiles, EveryFileTheLineAndItsCommandFileName) {
    // colors=000fff holds the colours themselves and must add no file, while colors=@pal names
    // one. In MORE.TXT the backslash carries the line on, and text after a semicolon is a comment.
    auto read = plan(
        {{"RUN.BAT",
          {"FRACTINT @MORE.TXT @A/B.PAR/E1 map=altern filename=old.gif colors=@pal "
           "colors=000fff autokeyname=demo.key"}},
         {"MORE.TXT", {"; more words", "formulafile=my.frm \\", "  savename=late ; named here"}}},
        "RUN.BAT");
    ASSERT_TRUE(read.lineByLine) << read.wholeReason;
    ASSERT_EQ(read.pictures.size(), 1u);
    const auto& picture = read.pictures[0];
    // The line's own words come first, from left to right, then what MORE.TXT names, so my.frm is
    // last although @MORE.TXT is the first word. A map without an extension gets .MAP.
    EXPECT_EQ(picture.files,
              (std::vector<std::string>{"MORE.TXT", "A/B.PAR", "altern.MAP", "old.gif", "pal.MAP",
                                        "demo.key", "my.frm"}));
    EXPECT_EQ(picture.parFile, "A/B.PAR");  // split at the last "/"
    EXPECT_EQ(picture.entry, "E1");
    EXPECT_EQ(picture.picture, "LATE.GIF");
}

// A batch that must not be split. RUN.BAT is the one file given, so the CALL of GONE.BAT finds
// nothing.
struct WholeCase {
    const char* name;
    std::vector<std::string> lines;
    const char* reason;
};

class WholeBatch : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeBatch, RunsAsOneJobWithItsReason) {
    const auto& c = GetParam();
    auto read = plan({{"RUN.BAT", c.lines}}, "RUN.BAT");
    EXPECT_FALSE(read.lineByLine);
    EXPECT_EQ(read.wholeReason, c.reason);
    // Pictures already read must be dropped: the COPY case has a good FRACTINT line first and
    // still leaves none.
    EXPECT_TRUE(read.pictures.empty());
}

// Names are compared upper-cased, so savename=a and SAVENAME=A clash on A.GIF.
INSTANTIATE_TEST_SUITE_P(
    Batches, WholeBatch,
    testing::Values(WholeCase{"AnUnknownCommand",
                              {"FRACTINT SAVENAME=A", "COPY A.GIF B.GIF"},
                              "a line the runner does not know: COPY A.GIF B.GIF"},
                    WholeCase{"ARedirection",
                              {"FRACTINT SAVENAME=A > NUL"},
                              "a line redirects or pipes: FRACTINT SAVENAME=A > NUL"},
                    WholeCase{"TwoLinesOfOnePicture",
                              {"FRACTINT SAVENAME=a", "FRACTINT SAVENAME=A"},
                              "two lines make A.GIF"},
                    WholeCase{"ADoneLineBeforeAnyPicture",
                              {"korvane /D X"},
                              "a korvane line that follows no picture line: korvane /D X"},
                    WholeCase{
                        "ACalledBatchThatIsMissing", {"CALL GONE.BAT"}, "no batch file GONE.BAT"}),
    testsupport::CaseName());

struct RefusedCase {
    const char* name;
    Files files;
    const char* refusal;
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, BeforeAnythingRunsWithItsReason) {
    const auto& c = GetParam();
    // The parameter x matters to two cases. It turns savename=%1:PIC into savename=x:PIC, which
    // shows that lines are checked after their parameters are filled in. It also feeds the growing
    // CALL: ten copies at each step make 10, 100, 1000 and then 10000 characters, past the limit
    // of 4096 before the calls nest too deep.
    auto read = plan(c.files, "RUN.BAT", {"x"});
    EXPECT_EQ(read.refusal, c.refusal);
    EXPECT_TRUE(read.pictures.empty());
}

// Eight batch files of 20 CALLs each, every one CALLing the next: 20^8 lines.
Files callFan() {
    Files files{{"RUN.BAT", {"CALL B1"}}};
    for (int level = 1; level <= 8; ++level) {
        // The eighth file holds only remarks, so the calls stay within the 8 levels allowed and
        // the count of lines is what stops the reading. Four levels alone make 160000 lines, past
        // the limit of 100000.
        std::string next = level < 8 ? "CALL B" + std::to_string(level + 1) : "rem";
        files["B" + std::to_string(level) + ".BAT"] = std::vector<std::string>(20, next);
    }
    return files;
}

// A refusal names the word with its parameters filled in, then the batch line it came from; for a
// word inside a command file that is the line with @MORE.TXT. WorkDir=C:\TMP holds both a drive
// and a path and is reported for its drive.
INSTANTIATE_TEST_SUITE_P(
    Batches, Refused,
    testing::Values(
        RefusedCase{"SavenameUpTheTree",
                    {{"RUN.BAT", {"FRACTINT batch=yes savename=../../../../../../ESC1"}}},
                    "a line writes outside its folder: savename=../../../../../../ESC1 holds a "
                    "path: FRACTINT batch=yes savename=../../../../../../ESC1"},
        RefusedCase{"AnAbsoluteSavename",
                    {{"RUN.BAT", {"FRACTINT SAVENAME=/abs/ABS1"}}},
                    "a line writes outside its folder: SAVENAME=/abs/ABS1 holds a path: FRACTINT "
                    "SAVENAME=/abs/ABS1"},
        RefusedCase{"ADriveFromTheParameter",
                    {{"RUN.BAT", {"FRACTINT savename=%1:PIC"}}},
                    "a line writes outside its folder: savename=x:PIC holds a drive: FRACTINT "
                    "savename=x:PIC"},
        RefusedCase{"DotDotAlone",
                    {{"RUN.BAT", {"FRACTINT savename=.."}}},
                    "a line writes outside its folder: savename=.. holds \"..\": FRACTINT "
                    "savename=.."},
        RefusedCase{"MakeparsFileBeforeItsEntry",
                    {{"RUN.BAT", {"FRACTINT makepar=..\\OUT.PAR/E1"}}},
                    "a line writes outside its folder: makepar=..\\OUT.PAR/E1 holds a path: "
                    "FRACTINT makepar=..\\OUT.PAR/E1"},
        RefusedCase{"AWorkFolderInACommandFile",
                    {{"RUN.BAT", {"FRACTINT @MORE.TXT"}}, {"MORE.TXT", {"WorkDir=C:\\TMP"}}},
                    "a line writes outside its folder: WorkDir=C:\\TMP holds a drive: FRACTINT "
                    "@MORE.TXT"},
        RefusedCase{"ACallThatGrowsItsParameter",
                    {{"RUN.BAT", {"CALL A %1"}}, {"A.BAT", {"CALL A %1%1%1%1%1%1%1%1%1%1"}}},
                    "a line grows past 4096 characters by its % parameters, in A"},
        RefusedCase{"CallsNestedTooDeep",
                    {{"RUN.BAT", {"CALL A"}}, {"A.BAT", {"CALL A"}}},
                    "batch files CALL each other deeper than 8 levels, in A"},
        RefusedCase{"CallsThatFanOut", callFan(),
                    "more than 100000 lines to read (the batch files CALL each other too often)"}),
    testsupport::CaseName());

// Two lines that resemble the refused ones and must pass. The remark does not run, so its
// savename=..\OLD writes nothing, and map= names a file that is only read. Both still count as
// pictures.
TEST(Refused, AWrittenFileInARemarkOrAReadFileElsewhereIsNoReason) {
    auto read = plan(
        {{"RUN.BAT", {"rem FRACTINT savename=..\\OLD", "FRACTINT map=..\\A.MAP savename=NEW"}}},
        "RUN.BAT");
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.pictures.size(), 2u);
}

TEST(Parameters, AMissingVideoModeIsNoticedOnAPictureLineOnly) {
    Files files{{"RUN.BAT", kTessaromFrame}};
    EXPECT_TRUE(plan(files, "RUN.BAT").usesMissingParameter);
    // Here %1 stands only in the guard, which is there to test for an empty one, so no picture
    // lacks anything.
    files["RUN.BAT"] = {"@IF \"%1\" == \"\" GOTO NOVIDEO", "FRACTINT VIDEO=SF5 SAVENAME=A"};
    EXPECT_FALSE(plan(files, "RUN.BAT").usesMissingParameter);
    // NEWPARS.BAT passes %1 on to batch files whose video mode SSTOOLS.INI set.
    files = {{"NEWPARS.BAT", {"CALL A.BAT %1", "@IF ERRORLEVEL 2 GOTO END", ":END"}},
             {"A.BAT", {"FRACTINT VIDEO=SF5 @A.PAR/A BATCH=YES SAVENAME=A"}}};
    EXPECT_FALSE(plan(files, "NEWPARS.BAT").usesMissingParameter);
    // The same CALL now leads to VIDEO=%1 on a picture line, so the gap must be noticed through
    // the call, in the file that uses the parameter.
    files["A.BAT"] = {"FRACTINT VIDEO=%1 @A.PAR/A BATCH=YES SAVENAME=A"};
    EXPECT_TRUE(plan(files, "NEWPARS.BAT").usesMissingParameter);
}

}  // namespace
