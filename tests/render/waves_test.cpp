// Pictures made from pictures: each picture's wave and the lines that make
// what it loads, from the plan's lines alone; and through takeInputs, the
// files an entry's body loads, as a collection folder holds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/job_inputs.h"
#include "render/waves.h"
#include "support/scratch_dir.h"

namespace {

// Checks how each picture's wave and needs follow from the order of a plan's lines. The first test
// turns table rows into a BatchPlan that numberWaves fills in place; the last writes a PAR file
// and lets takeInputs find the loaded names in the entries' bodies. Both read the results back
// from the plan's pictures, with needsText flattening the needs to one string. Between them,
// waveCount is checked on job records alone.
struct Line {
    const char* picture;
    std::vector<std::string> files;
    bool remark = false;
};

// The loop indexes waves and needs by the line's index, so a row must give one of each for every
// line; a shorter vector would be read past its end.
struct WaveCase {
    const char* name;
    std::vector<Line> lines;
    std::vector<int> waves;
    std::vector<std::string> needs;  // per line: "MAKER:NAME ..." in the order named
};

// Makers are numbered from 1, in the plan's order. A picture without needs gives an empty string,
// and the order of needs is kept, so a comparison checks that too.
std::string needsText(const render::PictureLine& picture) {
    std::string text;
    for (const auto& need : picture.needs)
        text += (text.empty() ? "" : " ") + std::to_string(need.maker) + ":" + need.name;
    return text;
}

// A picture that needs no other line has wave 0, otherwise one more than the highest wave among
// its makers: C.GIF loads B.GIF (wave 1) and A.GIF (wave 0), so it gets 2. Names match whatever
// their case, but a need keeps the loading line's spelling, as in "1:a1.gif".
TEST(Waves, NumberedFromTheLinesThatMakeWhatEachLoads) {
    const std::vector<WaveCase> cases = {
        {"a chain and an independent picture",
         {{"A1.GIF", {"CKP.PAR"}},
          {"A2.GIF", {"CKP.PAR", "a1.gif"}},
          {"B.GIF", {"CKP.PAR"}},
          {"A3.GIF", {"CKP.PAR", "A2.GIF"}}},
         {0, 1, 0, 2},
         {"", "1:a1.gif", "", "2:A2.GIF"}},
        {"a fan-in: the highest wave of its makers, each maker once",
         {{"A.GIF", {}},
          {"B.GIF", {"A.GIF"}},
          {"C.GIF", {"B.GIF", "A.GIF", "a.gif"}},
          {"D.GIF", {"X.MAP"}}},
         {0, 1, 2, 0},
         {"", "1:A.GIF", "2:B.GIF 1:A.GIF", ""}},
        {"a name made twice: the last earlier line that saves it",
         {{"X.GIF", {}}, {"P.GIF", {"X.GIF"}}, {"X.GIF", {"P.GIF"}}, {"Q.GIF", {"X.GIF"}}},
         {0, 1, 2, 3},
         {"", "1:X.GIF", "2:P.GIF", "3:X.GIF"}},
        {"two lines that load each other's: only the earlier one is an input",
         {{"A.GIF", {"B.GIF"}}, {"B.GIF", {"A.GIF"}}},
         {0, 1},
         {"", "1:A.GIF"}},
        {"a remark line makes nothing and loads nothing",
         {{"R.GIF", {}, true}, {"S.GIF", {"R.GIF"}}, {"T.GIF", {"S.GIF"}, true}},
         {0, 0, 0},
         {"", "", ""}},
        {"a line that loads its own picture, and a name in a folder",
         {{"A.GIF", {}}, {"B.GIF", {"B.GIF", "SUB/A.GIF", "..\\A.GIF"}}},
         {0, 0},
         {"", ""}},
    };
    for (const auto& c : cases) {
        render::BatchPlan plan;
        for (const auto& line : c.lines) {
            render::PictureLine picture;
            picture.picture = line.picture;
            picture.files = line.files;
            picture.remark = line.remark;
            plan.pictures.push_back(picture);
        }
        // Called once the plan is whole, since a line's makers are looked up among the other
        // lines.
        render::numberWaves(plan);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(plan.pictures[i].wave, c.waves[i]) << c.name << ", line " << i + 1;
            EXPECT_EQ(needsText(plan.pictures[i]), c.needs[i]) << c.name << ", line " << i + 1;
        }
    }
}

TEST(Waves, CountedFromTheTable) {
    std::vector<render::JobRecord> table(3);
    EXPECT_EQ(render::waveCount(table), 1);
    // The count is the highest wave plus one, not the number of different waves: 0, 2 and 0 give
    // 3, though no record has wave 1.
    table[1].wave = 2;
    EXPECT_EQ(render::waveCount(table), 3);
    // An empty table still counts as one wave.
    EXPECT_EQ(render::waveCount({}), 1);
}

// The ckp375 pattern: entries whose bodies load the pictures earlier lines
// save; a file only a later line makes fails its line as it fails in DOS.
TEST(Waves, TakenFromTheEntriesBodies) {
    ScratchDir scratch;
    // Zoom names its file with an extension, Deep without one, and Early names a picture that only
    // the last line of the plan saves.
    ScratchDir::write("CKP.PAR",
                      "Base { type=mandel }\r\n"
                      "Zoom { type=mandel\r\n  filename=a0351.gif ; the first\r\n}\r\n"
                      "Deep { filename=z0351 }\r\n"
                      "Early { filename=late.gif }\r\n");
    auto line = [](const std::string& entry, const std::string& name) {
        render::PictureLine picture;
        picture.line = "FRACTINT batch=yes @CKP.PAR/" + entry + " savename=" + name;
        picture.picture = name + ".GIF";
        picture.entry = entry;
        picture.parFile = "CKP.PAR";
        // Only the PAR file is listed here, so a need found later must come from the entry's body.
        picture.files = {"CKP.PAR"};
        return picture;
    };
    render::BatchPlan plan;
    // BASE is drawn twice under different names; what counts as made is the saved picture, not the
    // entry.
    plan.pictures = {line("BASE", "A0351"), line("ZOOM", "Z0351"), line("DEEP", "D0351"),
                     line("EARLY", "E1"), line("BASE", "LATE")};
    render::takeInputs(std::filesystem::current_path(), "", false, plan);
    // Stops the test here if the plan cannot run line by line, and prints the reason.
    ASSERT_TRUE(plan.lineByLine) << plan.wholeReason;
    std::vector<int> waves;
    for (const auto& picture : plan.pictures)
        waves.push_back(picture.wave);
    EXPECT_EQ(waves, (std::vector<int>{0, 1, 2, 0, 0}));
    EXPECT_EQ(needsText(plan.pictures[1]), "1:a0351.gif");
    // The body says only z0351; the need carries the name with .GIF added.
    EXPECT_EQ(needsText(plan.pictures[2]), "2:z0351.GIF");
    // Index 3, Early, is left out, as it alone has an input missing.
    for (int i : {0, 1, 2, 4})
        EXPECT_EQ(plan.pictures[static_cast<std::size_t>(i)].missingInput, "") << i;
    EXPECT_EQ(plan.pictures[3].missingInput,
              "needs late.gif: only a later line makes it and the folder lacks it");
}

}  // namespace
