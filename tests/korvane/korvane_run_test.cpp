// Whole korvane runs as a user meets them: the real program in a scratch
// folder, keys piped in, the batch file and the done list read back byte for
// byte, the final screen from the log, the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "korvane/batch_writer.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/windows_launch.h"

namespace {

namespace fs = std::filesystem;
using testsupport::copyFixture;
using testsupport::PipedResult;

const std::string kSection = "[KORVANE]\r\n";

class KorvaneRun : public ::testing::Test {
  protected:
    // The random draw is fixed away from the parameter count, so the closing
    // window is the ordinary one unless a test asks for the remark.
    PipedResult run(const std::vector<std::string>& args, std::string_view keys = "",
                    const std::string& draw = "100") {
        return testsupport::runPiped(KORVANE_BIN, args, keys, fs::current_path().string(),
                                     {{"KORVANE_RANDOM_DRAW", draw}});
    }
    // The run under a file-size limit of `blocks` 512-byte blocks: a full disk.
    PipedResult runLimited(int blocks, const std::vector<std::string>& args) {
        std::vector<std::string> shellArgs = {
            "-c", "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" \"$@\"", KORVANE_BIN};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        return testsupport::runPiped("/bin/sh", shellArgs, "", fs::current_path().string(),
                                     {{"KORVANE_RANDOM_DRAW", "100"}});
    }
    static std::string read(const std::string& name) { return ScratchDir::read(name); }
    static bool exists(const std::string& name) { return fs::exists(name); }
    static std::vector<std::string> folderNames() { return testsupport::filesIn("."); }

    ScratchDir folder_;
};

// The plain Fractint lines of 3d3.par's entries, one per name.
std::string linesFor(const std::vector<std::string>& names, const std::string& par = "3d3.par") {
    std::string text;
    for (const std::string& name : names)
        text += "fractint batch=yes @" + par + "/" + name + "\r\n";
    return text;
}

TEST_F(KorvaneRun, WritesTheLinesThatTheSettingsAskFor) {
    ScratchDir::write("my.par", "Dragon { ; a dragon\r\n  type=mandel\r\n}\r\n");
    ScratchDir::write("sstools.ini", kSection + "MAP=altern.map\r\nSAVENAME=PARNAME\r\n");
    PipedResult result = run({"/A", "my.par", "run.bat"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read("run.bat"),
              "fractint batch=yes @my.par/Dragon MAP=ALTERN.MAP SAVENAME=Dragon\r\n"
              "IF NOT ERRORLEVEL 1 korvane /D Dragon\r\n");
    EXPECT_NE(result.out.find("RUN.BAT succesfully written!"), std::string::npos);
    EXPECT_NE(result.out.find("Thanks for using Korvane!"), std::string::npos);
    // The first run in a folder creates the done list, empty.
    EXPECT_EQ(read("KORVANE.DUN"), "");
}

TEST_F(KorvaneRun, VideoOptionAloneWritesVideoAsTyped) {
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", kSection);
    ASSERT_EQ(run({"/video", "sf5", "3d3.par", "run.bat"}).status, 0);
    EXPECT_EQ(read("run.bat"),
              "fractint batch=yes @3d3.par/sah001 VIDEO=sf5\r\n"
              "fractint batch=yes @3d3.par/sah002 VIDEO=sf5\r\n"
              "fractint batch=yes @3d3.par/sah003 VIDEO=sf5\r\n");
}

TEST_F(KorvaneRun, TheRareRemarkReplacesTheFirstLine) {
    ASSERT_EQ(korvane::kProvocativeRemark.size(), 65u);
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", kSection);
    PipedResult result = run({"3d3.par", "run.bat"}, "", "2");  // two parameters
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find(korvane::kProvocativeRemark), std::string::npos);
    EXPECT_NE(result.out.find("You're lucky to see this.  U gotta brains -- use 'em!"),
              std::string::npos);
    EXPECT_EQ(result.out.find("succesfully written"), std::string::npos);
    EXPECT_EQ(read("run.bat"), linesFor({"sah001", "sah002", "sah003"}));
}

TEST_F(KorvaneRun, DoneModeAddsAnEntryOnceWhateverItsCase) {
    ScratchDir::write("sstools.ini", kSection);
    ScratchDir::write("korvane.dun", "Old=Old\r\n\x1a");
    PipedResult added = run({"/D", "Dragon"});
    EXPECT_EQ(added.status, 1);
    EXPECT_NE(added.out.find("DRAGON added to KORVANE.DUN!"), std::string::npos);
    EXPECT_NE(added.out.find("Thanks for Using Korvane!"), std::string::npos);
    // The Ctrl-Z end mark is cut, the line follows the text before it.
    EXPECT_EQ(read("korvane.dun"), "Old=Old\r\nDragon=Dragon\r\n");

    PipedResult again = run({"/d", "dragon"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("DRAGON already in KORVANE.DUN!"), std::string::npos);
    EXPECT_EQ(read("korvane.dun"), "Old=Old\r\nDragon=Dragon\r\n");

    // The name is recorded as Fractint knows the entry: its first 18
    // characters; a line of 15 from an older run stands for a longer name.
    EXPECT_EQ(run({"/D", "Twenty_characters_xy"}).status, 1);
    EXPECT_EQ(read("korvane.dun"), "Old=Old\r\nDragon=Dragon\r\nTwenty_characters_=Twenty_c\r\n");
    ScratchDir::write("korvane.dun", "Older_run_cut_t=Older_ru\r\n");
    PipedResult older = run({"/D", "Older_run_cut_this"});
    EXPECT_NE(older.out.find("OLDER_RUN_CUT_THIS already in KORVANE.DUN!"), std::string::npos);
    EXPECT_EQ(read("korvane.dun"), "Older_run_cut_t=Older_ru\r\n");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"korvane.dun", "sstools.ini"}));
}

// Two batch files rendering in one folder record their pictures at the same
// moments: every line lands, none is written over another.
TEST_F(KorvaneRun, DoneModeRunsAtTheSameTimeAllLand) {
    ScratchDir::write("sstools.ini", kSection);
    ScratchDir::write("KORVANE.DUN", "");
    constexpr int kRunners = 8, kRunsEach = 10;
    std::vector<std::thread> runners;
    std::vector<PipedResult> results(kRunners * kRunsEach);
    for (int runner = 0; runner < kRunners; ++runner) {
        runners.emplace_back([this, runner, &results] {
            for (int n = 0; n < kRunsEach; ++n) {
                const std::vector<std::string> words = {
                    "/D", "E" + std::to_string(runner) + "_" + std::to_string(n)};
                PipedResult& result = results[static_cast<std::size_t>(runner * kRunsEach + n)];
                result = run(words);
                // Wine on a busy machine may fail to start a program: it
                // showed nothing and did nothing, so it may run again.
                for (int tries = 1; tries < 3 && result.out.empty() && result.status != 1; ++tries)
                    result = run(words);
            }
        });
    }
    for (std::thread& runner : runners)
        runner.join();
    const std::string text = "\n" + read("KORVANE.DUN");
    for (int runner = 0; runner < kRunners; ++runner) {
        for (int n = 0; n < kRunsEach; ++n) {
            const std::string name = "E" + std::to_string(runner) + "_" + std::to_string(n);
            const PipedResult& result = results[static_cast<std::size_t>(runner * kRunsEach + n)];
            EXPECT_EQ(result.status, 1) << name << ": " << result.out << result.err;
            EXPECT_NE(text.find("\n" + name + "=" + name + "\r\n"), std::string::npos) << name;
        }
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRunners * kRunsEach + 1);
}

// A Ctrl-Z inside a file hides what follows it from DOS programs, yet it is
// the user's: lines added go before it, and everything from it on stays.
TEST_F(KorvaneRun, AddingKeepsWhatFollowsACtrlZInsideTheFile) {
    ScratchDir::write("sstools.ini", kSection);
    std::string head, rest;
    for (int line = 1; line <= 2000; ++line)
        (line <= 10 ? head : rest) +=
            "Entry" + std::to_string(line) + "=Entry" + std::to_string(line).substr(0, 3) + "\r\n";
    ScratchDir::write("korvane.dun", head + "\x1a" + rest);
    ASSERT_EQ(run({"/D", "Dragon"}).status, 1);
    EXPECT_EQ(read("korvane.dun"), head + "Dragon=Dragon\r\n\x1a" + rest);

    copyFixture("par/3d3.par", "3d3.par");
    const std::string text = "@echo off\r\n" + std::string(100, 'x') + "\r\n";  // 113 bytes
    const std::string hidden = "\x1a" + std::string(5029 - 114, 'h');
    ScratchDir::write("run.bat", text + hidden);
    ASSERT_EQ(run({"/ADD", "3d3.par", "run.bat"}).status, 0);
    EXPECT_EQ(read("run.bat"), text + linesFor({"sah001", "sah002", "sah003"}) + hidden);
    EXPECT_EQ(folderNames(),
              (std::vector<std::string>{"3d3.par", "korvane.dun", "run.bat", "sstools.ini"}));
}

// One row of the scan's choice table, on 3d3.par (sah001, sah002, sah003).
// The PAR file is read through a buffer of fixed size: a file of 64 MB (its
// tail a hole in the disk, so the test costs no disk space) takes no more
// memory than a small one.
TEST_F(KorvaneRun, MemoryDoesNotGrowWithTheParFile) {
    const std::string entries = "Dragon { ; a dragon\r\n  type=mandel\r\n}\r\n";
    ScratchDir::write("SSTOOLS.INI", kSection + "SKIPQUES=BATCH\r\n");
    ScratchDir::write("small.par", entries);
    ScratchDir::write("big.par", entries);
    fs::resize_file("big.par", 64 << 20);
    PipedResult small = run({"small.par", "small.bat"});
    PipedResult big = run({"big.par", "big.bat"});
    ASSERT_EQ(small.status, 0) << small.err;
    ASSERT_EQ(big.status, 0) << big.err;
    EXPECT_EQ(read("big.bat"), linesFor({"Dragon"}, "big.par"));
    EXPECT_LT(big.peakKilobytes - small.peakKilobytes, 8 * 1024)
        << "small: " << small.peakKilobytes << " KB, big: " << big.peakKilobytes << " KB";
}

TEST_F(KorvaneRun, ExclamationMarkAtAQuestionEndsTheRunBeforeWriting) {
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", kSection);
    ScratchDir::write("run.bat", "old\r\n");
    EXPECT_EQ(run({"/ASK", "3d3.par", "run.bat"}, "y!").status, 1);
    EXPECT_EQ(read("run.bat"), "old\r\n");
}

// Only a whole GIF is resumed: an empty one (a killed render) or one cut
// short is no picture, and its entry renders anew; with VIDEO= set, so is one
// of another size.
TEST_F(KorvaneRun, ResumesAnEntryWhosePictureExists) {
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", kSection + "MAXITER=500\r\n");
    ScratchDir::write("Sah001.gif", "");
    ScratchDir::write("Sah002.gif", testsupport::wholeGif());
    ScratchDir::write("Sah003.gif", testsupport::wholeGif().substr(0, 30));
    ASSERT_EQ(run({"/R", "3d3.par", "run.bat"}).status, 0);
    EXPECT_EQ(read("run.bat"),
              "fractint batch=yes @3d3.par/sah001 MAXITER=500\r\n"
              "fractint batch=yes OVERWRITE=YES FILENAME=sah002 MAXITER=500\r\n"
              "fractint batch=yes @3d3.par/sah003 MAXITER=500\r\n");
    ScratchDir::write("SSTOOLS.INI", kSection + "VIDEO=F3\r\n");  // 320 x 200
    ASSERT_EQ(run({"/R", "3d3.par", "run.bat"}).status, 0);
    EXPECT_EQ(read("run.bat").find("OVERWRITE"), std::string::npos) << read("run.bat");
}

// An entry whose picture name is no DOS name (2arm_???_1, as real PAR files
// have, or Sah.001) has no picture: a file that matches it as a pattern is
// another's.
TEST_F(KorvaneRun, AnEntryWhosePictureNameIsNoDosNameHasNoPicture) {
    ScratchDir::write("arms.par", "2arm_???_1 {\r\n}\r\nSah.001 {\r\n}\r\n2arm_abc {\r\n}\r\n");
    ScratchDir::write("SAH.001", "not a picture");
    ScratchDir::write("SSTOOLS.INI", kSection);
    ScratchDir::write("2ARM_ABC.GIF", testsupport::wholeGif());
    ASSERT_EQ(run({"/R", "arms.par", "run.bat"}).status, 0);
    EXPECT_EQ(read("run.bat"),
              "fractint batch=yes @arms.par/2arm_???_1\r\n"
              "fractint batch=yes @arms.par/Sah.001\r\n"
              "fractint batch=yes OVERWRITE=YES FILENAME=2arm_abc\r\n");
    // /ASK /SG: the entry whose picture is missing is chosen unasked, the
    // other is asked about.
    ASSERT_EQ(run({"/ASK", "/SG", "arms.par", "sg.bat"}, "n").status, 0);
    EXPECT_EQ(
        read("sg.bat"),
        "fractint batch=yes @arms.par/2arm_???_1\r\nfractint batch=yes @arms.par/Sah.001\r\n");
}

TEST_F(KorvaneRun, AppendsAfterTheTextBeforeACtrlZ) {
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", kSection + "BAT=APPEND\r\n");
    ScratchDir::write("RUN.BAT", "@echo off\r\n\x1a\x1a");
    ASSERT_EQ(run({"3d3.par", "run.bat"}).status, 0);
    EXPECT_EQ(read("RUN.BAT"), "@echo off\r\n" + linesFor({"sah001", "sah002", "sah003"}));

    // Without the append switch the file is written anew.
    ASSERT_EQ(run({"/ADD-", "3d3.par", "run.bat"}).status, 0);
    EXPECT_EQ(read("RUN.BAT"), linesFor({"sah001", "sah002", "sah003"}));
    EXPECT_FALSE(exists("run.bat"));  // the existing name is kept
}

// Files written by other means may stop in the middle of a line, or carry a
// name that the DOS folder search cannot see: adding to them never glues a
// new line onto the old text, and never empties them.
TEST_F(KorvaneRun, AddingToAFileKeepsItsTextAndItsLines) {
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("SSTOOLS.INI", kSection + "BAT=APPEND\r\n");
    const std::string batch = linesFor({"sah001", "sah002", "sah003"});
    struct Case {
        const char* batchName;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"run.bat", "@echo off", "@echo off\r\n" + batch},
        {"run.bat", "@echo off\x1a", "@echo off\r\n" + batch},
        {"run.bat", "@echo off\r", "@echo off\r" + batch},
        {"run.bat", "", batch},
        {"results.batch", "@echo off\r\n", "@echo off\r\n" + batch},  // not an 8.3 name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.batchName) + " [" + c.before + "]");
        ScratchDir::write(c.batchName, c.before);
        ASSERT_EQ(run({"3d3.par", c.batchName}).status, 0);
        EXPECT_EQ(read(c.batchName), c.after);
        fs::remove(c.batchName);
    }

    ScratchDir::write("KORVANE.DUN", "Old=Old");  // the name the runs above created
    EXPECT_EQ(run({"/D", "Dragon"}).status, 1);
    EXPECT_EQ(read("KORVANE.DUN"), "Old=Old\r\nDragon=Dragon\r\n");
}

TEST_F(KorvaneRun, WithoutSettingsFileTheRunAndTheBatchArePlain) {
    copyFixture("par/3d3.par", "3d3.par");
    // The key that closes the warning is no answer: even "!" goes on.
    PipedResult result = run({"/A", "/R", "/PARNAME", "3d3.par", "run.bat"}, "!");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read("run.bat"), linesFor({"sah001", "sah002", "sah003"}));
    EXPECT_NE(result.out.find("RUN.BAT succesfully written!"), std::string::npos);
}

// Two megabytes of an escape sequence at a key question cost no more than
// reading them: the flood is dropped as it arrives.
TEST_F(KorvaneRun, AnEscapeFloodIsDroppedAsItArrives) {
    copyFixture("par/3d3.par", "3d3.par");
    const auto start = std::chrono::steady_clock::now();
    PipedResult result = run({"3d3.par", "run.bat"}, "\x1b[" + std::string(2 << 20, '1') + "~!");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read("run.bat"), linesFor({"sah001", "sah002", "sah003"}));
}

TEST_F(KorvaneRun, SettingsFileWithoutTheSectionEndsEveryRun) {
    copyFixture("par/3d3.par", "3d3.par");
    copyFixture("ini/sst_sdl.ini", "sstools.ini");
    ScratchDir::write("korvane.dun", "A=A\r\n");
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"3d3.par", "run.bat"}, {"/D", "Dragon"}}) {
        PipedResult result = run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("Label [korvane] not found in SSTOOLS.INI"), std::string::npos);
        EXPECT_NE(result.out.find("Korvane misconfigured, exiting!"), std::string::npos);
    }
    EXPECT_FALSE(exists("run.bat"));
    EXPECT_EQ(read("korvane.dun"), "A=A\r\n");
}

TEST_F(KorvaneRun, MissingParameterFileEndsTheRunWithNothingWritten) {
    ScratchDir::write("SSTOOLS.INI", kSection);
    PipedResult result = run({"/C", "nope.par", "run.bat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Parameter file NOPE.PAR not found!"), std::string::npos);
    EXPECT_NE(result.out.find("Sorry, no bonus!"), std::string::npos);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"SSTOOLS.INI"}));
}

TEST_F(KorvaneRun, NothingChosenLeavesTheBatchFileAlone) {
    ScratchDir::write("SSTOOLS.INI", kSection);
    ScratchDir::write("empty.par", "; no entries here\r\n");
    ScratchDir::write("run.bat", "keep\r\n");
    PipedResult result = run({"empty.par", "run.bat"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read("run.bat"), "keep\r\n");
    EXPECT_NE(result.out.find("No entrys written into RUN.BAT!"), std::string::npos);
}

TEST_F(KorvaneRun, FailedFileOperationsEndWithTheirDosNumber) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
    };
    const std::vector<Case> cases = {
        {"batch folder missing", {"3d3.par", "nodir/run.bat"}, 3},
        {"parameter file is a folder", {"folder.par", "run.bat"}, 5},
        {"parameter file is a device without end", {"zero.par", "run.bat"}, 5},
        {"parameter file unreadable", {"broken.par", "run.bat"}, 100},
        {"disk full while writing the batch", {"3d3.par", "full.bat"}, 101},
    };
    for (const Case& c : cases) {
        // /dev/full is a Unix device: a Windows program meets the link as a
        // file it cannot open (status 5).
        if (testsupport::programsRunUnderWine() && c.args[1] == "full.bat")
            continue;
        SCOPED_TRACE(c.what);
        ScratchDir caseFolder;
        ScratchDir::write("SSTOOLS.INI", kSection);
        copyFixture("par/3d3.par", "3d3.par");
        fs::create_directory("folder.par");
        fs::create_symlink("/proc/self/mem", "broken.par");  // reading it fails with EIO
        fs::create_symlink("/dev/full", "full.bat");
        fs::create_symlink("/dev/zero", "zero.par");
        if (c.status != 2)
            ScratchDir::write("korvane.dun", "Kept=Kept\r\n");
        PipedResult result = run(c.args);
        EXPECT_EQ(result.status, c.status);
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "Runtime error %03d", c.status);
        EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << result.err;
        if (c.status != 2) {
            EXPECT_EQ(read("korvane.dun"), "Kept=Kept\r\n");  // never cut by a failed run
        }
    }
}

TEST_F(KorvaneRun, EveryLineNamesAnEntryFractintCanFind) {
    struct Case {
        const char* fixture;
        std::vector<std::string> expectedInBatch;  // lines the batch must hold
        std::vector<std::string> neverInBatch;     // texts no line may hold
        std::vector<std::string> inNotice;
    };
    const Case cases[] = {
        // Names longer than 18 are cut, also for the done list; the second
        // posting of a name is left out.
        {"fehskens.par",
         {"fractint batch=yes @fehskens.par/EightWrapperMandel\r\n"
          "IF NOT ERRORLEVEL 1 korvane /D EightWrapperMandel\r\n"},
         {"/EightWrapperMandelb"},
         {"14 entries left out: an earlier entry has the same name:"}},
        // Separator lines "{=====}" name no entry.
        {"ckp375.par",
         {"fractint batch=yes @ckp375.par/ckp0375\r\n"},
         {"/{", "/\r\n", "korvane /D {", "korvane /D \r\n"},
         {"18 header lines name no entry (\"{\" first): left out"}},
        // DOS, the default here, hands "&" to Fractint as it is.
        {"fml_9712.par",
         {"fractint batch=yes @fml_9712.par/B&WButterflies\r\n"
          "IF NOT ERRORLEVEL 1 korvane /D B&WButterflies\r\n"},
         {"^"},
         {}},
    };
    for (const Case& c : cases) {
        ScratchDir::write("SSTOOLS.INI", kSection + "INTERPRETER=DOS\r\n");
        copyFixture(std::string("par/") + c.fixture, c.fixture);
        fs::remove("run.bat");
        PipedResult result = run({"/A", c.fixture, "run.bat"});
        EXPECT_EQ(result.status, 0) << c.fixture;
        const std::string batch = read("run.bat");
        for (const std::string& line : c.expectedInBatch)
            EXPECT_NE(batch.find(line), std::string::npos) << c.fixture << ": " << line;
        for (const std::string& text : c.neverInBatch)
            EXPECT_EQ(batch.find(text), std::string::npos) << c.fixture << ": " << text;
        for (const std::string& text : c.inNotice)
            EXPECT_NE(result.out.find(text), std::string::npos) << c.fixture << "\n" << result.out;
    }
}

// A name no batch line hands over as one word: a control code, a blank (one
// argument "lorenz_three_lobe lorenz_1" would record another entry's
// picture), a character that redirects or quotes, or nothing.
TEST_F(KorvaneRun, DoneListEntryThatNoBatchWordHoldsShowsTheUsage) {
    ScratchDir::write("SSTOOLS.INI", kSection);
    ScratchDir::write("korvane.dun", "Kept=Kept\r\n");
    for (const std::string name :
         {"a\x1a", "b\rc", "lorenz_three_lobe lorenz_1", "a<b", "a>b", "a|b", "a\"b", ""}) {
        PipedResult result = run({"/D", name}, "x");
        EXPECT_NE(result.out.find("Korvane version 1.02"), std::string::npos)
            << result.status << result.out << result.err;
        EXPECT_EQ(read("korvane.dun"), "Kept=Kept\r\n");
    }
}

// A batch file name that is one of korvane's inputs, an option typed last, or
// a program that the batch lines call, writes nothing: a window says why.
TEST_F(KorvaneRun, ItsOwnInputsAreNeverTheBatchFile) {
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("sstools.ini", kSection);
    ScratchDir::write("korvane.dun", "Kept=Kept\r\n");
    fs::create_symlink("3d3.par", "alias.par");
    const auto before = folderNames();
    struct Case {
        const char* batchName;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"korvane.dun", "The batch file KORVANE.DUN would replace KORVANE.DUN!"},
        {"3D3.PAR", "The batch file 3D3.PAR would replace the parameter file!"},
        {"alias.par", "The batch file ALIAS.PAR would replace the parameter file!"},
        {"SSTools.ini", "The batch file SSTOOLS.INI would replace SSTOOLS.INI!"},
        {"/a", "/A is an option, not a batch file name!"},
        {"/MENU", "/MENU is an option, not a batch file name!"},
        {"fractint.bat", "FRACTINT.BAT would be run in place of the program FRACTINT!"},
        {"Korvane.Bat", "KORVANE.BAT would be run in place of the program KORVANE!"},
        {"FRACTINT.COM", "FRACTINT.COM would be run in place of the program FRACTINT!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batchName);
        PipedResult result = run({"3d3.par", c.batchName});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("Nothing done."), std::string::npos);
        EXPECT_EQ(folderNames(), before);
        EXPECT_EQ(read("korvane.dun"), "Kept=Kept\r\n");
        EXPECT_EQ(read("3d3.par"), testsupport::fixtureBytes("par/3d3.par"));
    }
}

// A word that goes into every line, from SSTOOLS.INI or /VIDEO, with a
// control character in it: nothing is written, a window says which.
TEST_F(KorvaneRun, ControlCharactersInLineWordsWriteNothing) {
    copyFixture("par/3d3.par", "3d3.par");
    struct Case {
        std::string settings;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"MAP=x\x01y\r\n", {}, "A control character in the MAP= value!"},
        {"VIDEO=SF5\tX\r\n", {}, "A control character in the VIDEO= value!"},
        {"SAVENAME=a\x1b[2J\r\n", {}, "A control character in the SAVENAME= value!"},
        {"",
         {"/VIDEO",
          "S\x1b"
          "F"},
         "A control character in the VIDEO= value!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDir::write("sstools.ini", kSection + c.settings);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"3d3.par", "run.bat"});
        PipedResult result = run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
        EXPECT_FALSE(fs::exists("run.bat"));
    }
}

// A batch file name typed as "" names no file: the run ends with the DOS
// error of a file that cannot be made, and writes nothing.
TEST_F(KorvaneRun, AnEmptyBatchFileNameEndsWithTheDosError) {
    copyFixture("par/3d3.par", "3d3.par");
    ScratchDir::write("sstools.ini", kSection);
    ScratchDir::write("korvane.dun", "Kept=Kept\r\n");
    const auto before = folderNames();
    PipedResult result = run({"3d3.par", ""});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Runtime error 002: "), std::string::npos) << result.err;
    EXPECT_EQ(folderNames(), before);
    EXPECT_EQ(read("korvane.dun"), "Kept=Kept\r\n");
}

// A /D line runs inside an unattended batch: it never waits for a key, and a
// missing done list is made so that the picture is recorded.
TEST_F(KorvaneRun, DoneModeNeverWaitsAndMakesAMissingDoneList) {
    PipedResult result = run({"/D", "Dragon"});  // no keys at all: a wait would end with 255
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("DRAGON added to KORVANE.DUN!"), std::string::npos) << result.out;
    EXPECT_EQ(read("KORVANE.DUN"), "Dragon=Dragon\r\n");
}

// A full disk while writing: a replaced batch file stays as it was, and a
// file added to gets back the length it had, Ctrl-Z and all.
TEST_F(KorvaneRun, AFullDiskLosesNothing) {
    copyFixture("par/3d3.par", "3d3.par");
    const std::string nearlyFull = std::string(2040, 'x') + "\r\n";  // the limit is 2048 bytes
    struct Case {
        const char* what;
        std::string settings;
        std::vector<std::string> args;
        std::string file, before;
    };
    const std::vector<Case> cases = {
        {"replacing the batch file", "", {"3d3.par", "run.bat"}, "run.bat", "@rem old\r\n"},
        {"/ADD", "", {"/ADD", "3d3.par", "run.bat"}, "run.bat", nearlyFull + "\x1a"},
        {"BAT=APPEND", "BAT=APPEND\r\n", {"3d3.par", "run.bat"}, "run.bat", nearlyFull},
        {"/D", "", {"/D", "Dragon"}, "korvane.dun", nearlyFull + "\x1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir::write("SSTOOLS.INI", kSection + c.settings);
        ScratchDir::write("korvane.dun", "");
        ScratchDir::write(c.file, c.before);
        PipedResult result = runLimited(c.before.size() < 100 ? 0 : 4, c.args);
        EXPECT_EQ(result.status, 101);
        EXPECT_EQ(result.err.rfind("Runtime error 101: ", 0), 0u) << result.err;
        EXPECT_EQ(read(c.file), c.before);
        EXPECT_EQ(folderNames().size(), c.file == "run.bat" ? 4u : 3u);
        fs::remove(c.file);
    }
}

TEST_F(KorvaneRun, UnsafeNamesNeverReachTheBatchFile) {
    ScratchDir::write("SSTOOLS.INI", kSection);
    ScratchDir::write("names.par",
                      "Good1 { ; fine\r\n}\r\nA>B { ; would redirect\r\n}\r\n"
                      "pipe|more {\r\n}\r\nbell\x07x {\r\n}\r\n100%done {\r\n}\r\n");
    PipedResult result = run({"/A", "names.par", "run.bat"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read("run.bat"),
              "fractint batch=yes @names.par/Good1\r\nIF NOT ERRORLEVEL 1 korvane /D Good1\r\n"
              "fractint batch=yes @names.par/100%%done\r\n"
              "IF NOT ERRORLEVEL 1 korvane /D 100%%done\r\n");
    EXPECT_NE(result.out.find("3 entries left out: < > | \" or a control code in the name:"),
              std::string::npos);
    EXPECT_NE(result.out.find("A>B, pipe|more, bell\u2022x"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("RUN.BAT succesfully written!"), std::string::npos);

    // A "%" in the parameter file's own name is doubled too.
    ScratchDir::write("50%.par", "Good2 {\r\n}\r\n");
    EXPECT_EQ(run({"50%.par", "pct.bat"}).status, 0);
    EXPECT_EQ(read("pct.bat"), "fractint batch=yes @50%%.par/Good2\r\n");

    // A real file: lgd-0003.par opens with "1.Read_This<F2>".
    copyFixture("par/lgd-0003.par", "lgd-0003.par");
    PipedResult real = run({"lgd-0003.par", "lgd.bat"});
    EXPECT_EQ(real.status, 0);
    const std::string batch = read("lgd.bat");
    EXPECT_EQ(batch.find("Read_This"), std::string::npos);
    EXPECT_EQ(std::count(batch.begin(), batch.end(), '\n'), 36);
    EXPECT_NE(real.out.find("1 entry left out"), std::string::npos);
}

// Names from the command line (UTF-16 on Windows) reach the disk as given; the
// PAR file's name goes into the lines in code page 437, which DOS and cmd.exe
// read batch files in, or, without a form there, no entry is written.
TEST_F(KorvaneRun, NamesBeyondAsciiReachTheLinesInCodePage437) {
    ScratchDir::write("SSTOOLS.INI", kSection);
    ScratchDir::write("M\xc3\x9cLLER.PAR", "Gr\x81n {\r\n}\r\n");  // "Grün" in the file's CP437
    PipedResult result = run({"/A", "M\xc3\x9cLLER.PAR", "R\xc3\x9cN.BAT"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        read("R\xc3\x9cN.BAT"),
        "fractint batch=yes @M\x9aLLER.PAR/Gr\x81n\r\nIF NOT ERRORLEVEL 1 korvane /D Gr\x81n\r\n");

    // Cyrillic letters, which code page 437 lacks.
    ScratchDir::write("\xd0\x96\xd0\xa3\xd0\x9a.PAR", "Gr\x81n {\r\n}\r\n");
    PipedResult lacking = run({"/A", "\xd0\x96\xd0\xa3\xd0\x9a.PAR", "LACKING.BAT"});
    EXPECT_EQ(lacking.status, 0) << lacking.err;
    EXPECT_FALSE(exists("LACKING.BAT"));
    EXPECT_NE(lacking.out.find("1 entry left out: the parameter file's name has a character"),
              std::string::npos)
        << lacking.out;
}

TEST_F(KorvaneRun, MoreThanAHundredChosenEntriesAreCountedAndShown) {
    ScratchDir::write("SSTOOLS.INI", kSection);
    copyFixture("par/adhifs01.par", "adhifs01.par");  // 154 entries
    PipedResult result = run({"adhifs01.par", "run.bat"});
    EXPECT_EQ(result.status, 0);
    const std::string batch = read("run.bat");
    EXPECT_EQ(std::count(batch.begin(), batch.end(), '\n'), 100);
    EXPECT_NE(batch.find("@adhifs01.par/Sq0327\r\n"), std::string::npos);  // the 100th
    EXPECT_EQ(batch.find("Sq0330"), std::string::npos);
    EXPECT_NE(result.out.find("The batch holds 100 entries: 54 more left out"), std::string::npos);
    EXPECT_NE(result.out.find("the first of them: Sq0330"), std::string::npos);
}

}  // namespace
