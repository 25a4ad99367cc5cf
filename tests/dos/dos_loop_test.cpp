// The loop in DOS, end to end: korvane on Linux writes RUN.BAT with /A from a
// real PAR file; RUN.BAT runs in DOSBox with a stub Fractint that saves each
// picture and the real KORVANE.COM on the PATH; the done list then holds every
// entry, and the next korvane /C run leaves them all out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtimes/runtime_harness.h"
#include "support/fixtures.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DosLoop, EveryPictureRenderedInDosIsDoneForTheNextRun) {
    ScratchDir folder;
    testsupport::copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\nSAVENAME=PARNAME\r\n");
    const std::string here = fs::current_path().string();
    ASSERT_EQ(testsupport::runPiped(KORVANE_BIN, {"/A", "3d3.par", "RUN.BAT"}, "", here).status, 0);
    ASSERT_NE(ScratchDir::read("RUN.BAT").find("korvane /D sah003\r\n"), std::string::npos);

    testsupport::RuntimeSetup setup;
    setup.extraTools = {RUNTIMES_PICTURE_STUB, KORVANE_COM};
    auto run = testsupport::runInDosBox(fs::current_path(), "RUN.BAT", setup);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.screen.find("Bad command"), std::string::npos) << run.screen;
    std::vector<std::string> pictures;
    for (const auto& file : fs::directory_iterator("."))
        if (file.path().extension() == ".GIF" || file.path().extension() == ".gif")
            pictures.push_back(file.path().stem().string());  // DOS names them in capitals
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{"SAH001", "SAH002", "SAH003"}));
    EXPECT_EQ(ScratchDir::read("KORVANE.DUN"),
              "sah001=sah001\r\nsah002=sah002\r\nsah003=sah003\r\n");

    // Asked about each entry found in the done list, the user says no to all.
    auto next = testsupport::runPiped(KORVANE_BIN, {"/C", "3d3.par", "NEXT.BAT"}, "nnn", here);
    EXPECT_EQ(next.status, 0);
    EXPECT_NE(next.out.find("No entrys written into NEXT.BAT!"), std::string::npos) << next.out;
    EXPECT_FALSE(fs::exists("NEXT.BAT"));
}

}  // namespace
