// The picture names that the lines promise: names Fractint saves as NAME.GIF
// and DOS keeps as files, distinct in a batch file (korvane) and in a whole
// run (tessarom), the same from run to run; today's names wherever they were
// valid already.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "korvane/batch_writer.h"
#include "korvane/done_list.h"
#include "korvane/parameter_scan.h"
#include "platform/dos_names.h"
#include "platform/letter_case.h"
#include "platform/picture_names.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/scratch_dir.h"
#include "tessarom/gif_names.h"
#include "writer_runs.h"

namespace {

struct PictureCase {
    const char* name;
    std::vector<std::string> entries;  // the entry names, in file order
    std::vector<std::string> korvane;  // SAVENAME= of each line, with SAVENAME=PARNAME
    std::vector<std::string> tessarom;
};

const PictureCase kCases[] = {
    {"PlainNamesStayAsToday",
     {"Dragon", "MANDELBROT1", "Spiral1"},
     {"Dragon", "MANDELBR", "Spiral1"},
     {"DRAGON", "MANDELBR", "SPIRAL1"}},
    {"PointsInTheFirstEight",
     {"SNAKDEN.GIF", "CMPNWT1.", "Vortex..", "A.B.C"},
     {"SNAKDEN_", "CMPNWT1_", "Vortex__", "A_B_C"},
     {"SNAKDEN", "CMPNWT1", "VORTEX", "A_B_C"}},
    {"CharactersDosRefuses",
     {"Mirror,", "Really?", "bif=sinpi", "fn*z+z", "x:y\\z", "Del\x7f"},
     {"Mirror_", "Really_", "bif_sinp", "fn_z_z", "x_y_z", "Del_"},
     {"MIRROR", "REALLY", "BIF_SINP", "FN_Z_Z", "X_Y_Z", "DEL"}},
    {"CharactersDosKeeps",
     {"Big-Zoom!", "Jo's~x", "#1@home"},
     {"Big-Zoom", "Jo's~x", "#1@home"},
     {"BIG_ZOOM", "JO_S_X", "_1_HOME"}},
    {"DeviceNames",
     {"CON", "nul", "Com1", "LPT3x", "Aux"},
     {"CO1", "nu1", "Com5", "LPT3x", "Au1"},
     {"CO1", "NU1", "COM5", "LPT3X", "AU1"}},
    {"ClashesInOneFile",
     {"multilake1", "multilake2", "MULTILAKE3", "Dragon", "dragon2"},
     {"multilak", "multila1", "multila2", "Dragon", "dragon2"},
     {"MULTILAK", "MULTILA1", "MULTILA2", "DRAGON", "DRAGON2"}},
};

std::string parText(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries)
        text += entry + " { ; an entry\r\n  reset=2004 type=mandel\r\n}\r\n";
    return text;
}

void expectValidAndDistinct(const std::vector<std::string>& names) {
    std::set<std::string> upper;
    for (const std::string& name : names) {
        EXPECT_TRUE(platform::isValidPictureName(name)) << name;
        EXPECT_TRUE(upper.insert(platform::upperCase(name)).second) << name;
    }
}

class PictureNames : public testing::TestWithParam<PictureCase> {
  protected:
    ScratchDir scratch_;
};

TEST_P(PictureNames, Korvane) {
    ScratchDir::write("T.PAR", parText(GetParam().entries));
    const std::vector<std::string> names =
        wordsAfter(korvaneRun("T.PAR", "T.BAT").batchFile, " SAVENAME=", false);
    EXPECT_EQ(names, GetParam().korvane);
    expectValidAndDistinct(names);
    // The same names on the next run.
    EXPECT_EQ(wordsAfter(korvaneRun("T.PAR", "T.BAT").batchFile, " SAVENAME=", false), names);
}

TEST_P(PictureNames, Tessarom) {
    ScratchDir::write("T.PAR", parText(GetParam().entries));
    tessarom::RunState state;
    state.parCount = 1;
    const std::vector<std::string> names =
        wordsAfter(tessaromRun(state, "T").batchFile, " SAVENAME=", false);
    EXPECT_EQ(names, GetParam().tessarom);
    expectValidAndDistinct(names);
}

INSTANTIATE_TEST_SUITE_P(Entries, PictureNames, testing::ValuesIn(kCases), testsupport::CaseName{});

// Two PAR files of one run with entries of one name: every picture of the
// run gets a name of its own, in every run the same.
TEST(PictureNamesOfARun, DistinctOverEveryBatchFileOfTheRun) {
    ScratchDir scratch;
    ScratchDir::write("A.PAR", parText({"Spiral", "Dragon"}));
    ScratchDir::write("B.PAR", parText({"Spiral", "dragon"}));
    for (int run = 0; run < 2; ++run) {
        tessarom::RunState state;
        state.parCount = 2;
        const std::string a = tessaromRun(state, "A").batchFile;
        const std::string b = tessaromRun(state, "B").batchFile;
        EXPECT_EQ(wordsAfter(a, " SAVENAME=", false),
                  (std::vector<std::string>{"SPIRAL", "DRAGON"}));
        EXPECT_EQ(wordsAfter(b, " SAVENAME=", false),
                  (std::vector<std::string>{"SPIRA1", "DRAGO1"}));
    }
}

// The picture checks look at the entry's own name: /R resumes and /SG finds
// the picture under the name the line saves it as.
TEST(PictureNamesOfARun, KorvaneChecksThePictureItNames) {
    ScratchDir scratch;
    ScratchDir::write("T.PAR", parText({"multilake1", "multilake2"}));
    ScratchDir::write("MULTILA1.GIF", testsupport::wholeGif());
    auto state = std::make_unique<korvane::RunState>();
    state->parFileName = "T.PAR";
    state->batFileName = "T.BAT";
    state->settings.saveNameFromEntry = true;
    state->settings.resumeIfExist = true;
    korvane::scanParameterFile(*state);
    korvane::writeBatch(*state);
    EXPECT_EQ(ScratchDir::read("T.BAT"),
              "fractint batch=yes @T.PAR/multilake1 SAVENAME=multilak\r\n"
              "fractint batch=yes OVERWRITE=YES FILENAME=multila1 SAVENAME=multila1\r\n");
}

// The done list records each picture under the name it was saved as: an
// entry keeps that name on the next run, and no other entry takes it, so the
// picture of one entry is never taken for another's.
TEST(PictureNamesOfARun, KorvaneKeepsTheNamesItsDoneListRecords) {
    ScratchDir scratch;
    ScratchDir::write("T.PAR", parText({"multilake1", "multilake2", "multilake9", "Dragon"}));
    ScratchDir::write("KORVANE.DUN",
                      "multilake9=multilak\r\nmultilake2=multila5\r\nDRAGON=DRAGON\r\n"
                      "Other=multila1\r\nFaulty=Faul.ty\r\n");
    auto state = std::make_unique<korvane::RunState>();
    state->parFileName = "T.PAR";
    state->batFileName = "T.BAT";
    state->settings.saveNameFromEntry = true;
    state->settings.addDun = true;
    korvane::loadDoneList(*state);
    korvane::scanParameterFile(*state);
    korvane::writeBatch(*state);
    EXPECT_EQ(ScratchDir::read("T.BAT"),
              "fractint batch=yes @T.PAR/multilake1 SAVENAME=multila2\r\n"
              "IF NOT ERRORLEVEL 1 korvane /D multilake1 multila2\r\n"
              "fractint batch=yes @T.PAR/multilake2 SAVENAME=MULTILA5\r\n"  // as the list is read
              "IF NOT ERRORLEVEL 1 korvane /D multilake2 MULTILA5\r\n"
              "fractint batch=yes @T.PAR/multilake9 SAVENAME=multilak\r\n"
              "IF NOT ERRORLEVEL 1 korvane /D multilake9\r\n"
              "fractint batch=yes @T.PAR/Dragon SAVENAME=Dragon\r\n"
              "IF NOT ERRORLEVEL 1 korvane /D Dragon\r\n");
}

// The batch files in the folder say which picture belongs to which entry,
// tessarom's own and korvane's alike: an entry keeps its name, and no entry
// takes a name they give to another.
TEST(PictureNamesOfARun, TessaromKeepsTheNamesTheBatchFilesGive) {
    ScratchDir scratch;
    ScratchDir::write("A.PAR", parText({"Spiral", "Dragon", "Mandel", "Julia"}));
    ScratchDir::write(
        "OLD.BAT",
        "@rem  Fractint batch file for OLD.PAR\r\n"
        "rem FRACTINT VIDEO=SF5 @OLD.PAR/SPIRAL @OLD.ARG BATCH=YES SAVENAME=SPIRAL\r\n");
    ScratchDir::write("A.BAT", "FRACTINT VIDEO=SF5 @A.PAR/DRAGON BATCH=YES SAVENAME=DRAGO7\r\n");
    ScratchDir::write("K.BAT",
                      "fractint batch=yes @K.PAR/Mandel MAP=X.MAP SAVENAME=Mandel\r\n"
                      "IF NOT ERRORLEVEL 1 korvane /D Mandel\r\n");
    for (int run = 0; run < 2; ++run) {
        tessarom::RunState state;
        state.parCount = 1;
        tessarom::recordEarlierGifNames(state.gifNames, platform::BatchInterpreter::kDos);
        EXPECT_EQ(wordsAfter(tessaromRun(state, "A").batchFile, " SAVENAME=", false),
                  (std::vector<std::string>{"SPIRA1", "DRAGO7", "MANDE1", "JULIA"}));
    }
}

}  // namespace
