// The real quindola in a scratch folder, its answers piped in: quindola.bat
// byte for byte, the transcript, the error ends and their exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/windows_launch.h"
#include "support/without_privileges.h"
#include "worked_example.h"

namespace {

const std::string kPrefix = "Fractint batch=yes type=mandel corners=";
// The worked example's start and target views, one answer per line.
const std::string kExampleViews = "-2\n1\n-1.5\n1.5\n-1\n0\n-0.5\n0.5\n";

testsupport::PipedResult runQuindola(const std::string& answers) {
    return testsupport::runPiped(QUINDOLA_BIN, {}, answers,
                                 std::filesystem::current_path().string());
}

std::string batchLines(const std::vector<std::string>& corners) {
    std::string file;
    for (const auto& line : corners)
        file += kPrefix + line + "\r\n";
    return file;
}

TEST(QuindolaRun, WorkedExample) {
    ScratchDir scratch;
    auto result = runQuindola(kExampleViews + "4\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ScratchDir::read("quindola.bat"), kWorkedExampleBatch);
    // The transcript reads like the screen: prompts with the answers after them.
    EXPECT_EQ(result.out,
              "Enter the starting coordinates\nX1= -2\nX2= 1\nY1= -1.5\nY2= 1.5\n"
              "Enter the target coordinates\nX1= -1\nX2= 0\nY1= -0.5\nY2= 0.5\n"
              "Enter the number of steps 4\n");
}

// The number of lines for any steps value, and where the views lie.
TEST(QuindolaRun, StepsValues) {
    struct Case {
        const char* name;
        std::string answers;
        std::vector<std::string> lines;
    };
    const std::string target = "-1.0000000000/0.0000000000/-0.5000000000/0.5000000000";
    for (const Case& expected : std::vector<Case>{
             {"steps 1: the target view", kExampleViews + "1\n", {target}},
             {"steps 2: halfway",
              kExampleViews + "2\n",
              {"-1.5000000000/0.5000000000/-1.0000000000/1.0000000000"}},
             {"steps 2.5: at 0.4 and 0.8 of the way",
              kExampleViews + "2.5\n",
              {"-1.6000000000/0.6000000000/-1.1000000000/1.1000000000",
               "-1.2000000000/0.2000000000/-0.7000000000/0.7000000000"}},
             {"steps 0.5: beyond the target",
              kExampleViews + "0.5\n",
              {"0.0000000000/-1.0000000000/0.5000000000/-0.5000000000"}},
             {"steps -2: beyond the start",
              kExampleViews + "-2\n",
              {"-2.5000000000/1.5000000000/-2.0000000000/2.0000000000"}},
             {"steps 4.2: 3.2 rounded up",
              "0\n0\n0\n0\n4.2\n0\n0\n0\n4.2\n",
              {"1.0000000000/0.0000000000/0.0000000000/0.0000000000",
               "2.0000000000/0.0000000000/0.0000000000/0.0000000000",
               "3.0000000000/0.0000000000/0.0000000000/0.0000000000",
               "4.0000000000/0.0000000000/0.0000000000/0.0000000000"}},
             {"equal views: identical lines", "1\n2\n3\n4\n1\n2\n3\n4\n4\n",
              std::vector<std::string>(3, "1.0000000000/2.0000000000/3.0000000000/4.0000000000")},
             {"only Y1 moves: the third number alone changes",
              "-2\n1\n-1.5\n1.5\n-2\n1\n0.5\n1.5\n4\n",
              {"-2.0000000000/1.0000000000/-1.0000000000/1.5000000000",
               "-2.0000000000/1.0000000000/-0.5000000000/1.5000000000",
               "-2.0000000000/1.0000000000/0.0000000000/1.5000000000"}},
         }) {
        ScratchDir scratch;
        auto result = runQuindola(expected.answers);
        EXPECT_EQ(result.status, 0) << expected.name;
        EXPECT_EQ(ScratchDir::read("quindola.bat"), batchLines(expected.lines)) << expected.name;
    }
}

// Blank lines wait for the number on the next line, blanks and tabs before
// it are skipped, and what follows it on its line is dropped.
TEST(QuindolaRun, AnswersAmongBlanksAndText) {
    ScratchDir scratch;
    auto result =
        runQuindola("\n   \n -2 more text\n1\r\n\t-1.5\n1.5\t2\n\n-1\n0\n-0.5\n0.5\n4 steps\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ScratchDir::read("quindola.bat"),
              batchLines({"-1.7500000000/0.7500000000/-1.2500000000/1.2500000000",
                          "-1.5000000000/0.5000000000/-1.0000000000/1.0000000000",
                          "-1.2500000000/0.2500000000/-0.7500000000/0.7500000000"}));
    EXPECT_EQ(result.out.substr(0, 49), "Enter the starting coordinates\nX1= \n   \n -2 more ");
}

// Every error end: the report, the status, and an empty quindola.bat (an
// existing one emptied too).
TEST(QuindolaRun, ErrorEnds) {
    struct Case {
        const char* name;
        std::string answers;
        int status;
        std::string report;
    };
    for (const Case& expected : std::vector<Case>{
             {"letters", "abc\n", 106,
              "Runtime error 106: \"abc\" is not a number (invalid numeric format)\n"},
             {"beyond the real range at input", "-2\n1\n-1.5\n2e38\n", 106,
              "Runtime error 106: \"2e38\" is not a number (invalid numeric format)\n"},
             {"exponent of 64", kExampleViews + "1e64\n", 106,
              "Runtime error 106: \"1e64\" is not a number (invalid numeric format)\n"},
             {"steps 0", kExampleViews + "0\n", 200,
              "Runtime error 200: the number of steps is 0 (division by zero)\n"},
             {"a huge delta from a tiny steps value", "1e30\n1\n-1\n1\n0\n0\n0\n0\n1e-10\n", 205,
              "Runtime error 205: delta X1 is beyond the range of real numbers (floating point "
              "overflow)\n"},
             {"a difference beyond the range", "0\n1.7e38\n0\n0\n0\n-1.7e38\n0\n0\n1\n", 205,
              "Runtime error 205: delta X2 is beyond the range of real numbers (floating point "
              "overflow)\n"},
             {"a corner beyond the range", "0\n0\n1e38\n0\n0\n0\n1.5e38\n0\n0.5\n", 205,
              "Runtime error 205: corner Y1 is beyond the range of real numbers (floating point "
              "overflow)\n"},
         }) {
        ScratchDir scratch;
        ScratchDir::write("quindola.bat", "an earlier zoom\r\n");
        auto result = runQuindola(expected.answers);
        EXPECT_EQ(result.status, expected.status) << expected.name;
        EXPECT_EQ(result.err, expected.report) << expected.name;
        // A failed run writes nothing: the earlier zoom stays.
        EXPECT_EQ(ScratchDir::read("quindola.bat"), "an earlier zoom\r\n") << expected.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << expected.name;
    }
}

TEST(QuindolaRun, InputEndingWhileANumberIsAwaited) {
    for (const std::string& answers :
         {std::string(), std::string("-2\n1\n\n  \n"), kExampleViews + "4"}) {
        ScratchDir scratch;
        auto result = runQuindola(answers);
        if (answers == kExampleViews + "4") {
            // A last answer without its line end still counts.
            EXPECT_EQ(result.status, 0);
            continue;
        }
        EXPECT_EQ(result.status, 100) << answers;
        EXPECT_EQ(result.err, "quindola: input ended while a number was expected\n");
        EXPECT_EQ(ScratchDir::read("quindola.bat"), "");
    }
}

TEST(QuindolaRun, BatchFileThatCannotBeCreated) {
    ScratchDir scratch;
    std::filesystem::create_directory("quindola.bat");
    auto result = runQuindola(kExampleViews + "4\n");
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.err, "Runtime error 005: cannot create quindola.bat (access denied)\n");
    EXPECT_EQ(result.out, "");  // no question was asked
    EXPECT_TRUE(std::filesystem::is_directory("quindola.bat"));
}

TEST(QuindolaRun, WriteProtectedBatchFileIsLeftAsItWas) {
    // Wine's server opens the files for its programs, and the suite's server
    // is started by root with every power: giving them up in the test is no
    // use there.
    if (testsupport::programsRunUnderWine() && geteuid() == 0)
        GTEST_SKIP() << "Wine's server, started as root for the suite, opens the files";
    ScratchDir scratch;
    ScratchDir::write("quindola.bat", "an earlier zoom\r\n");
    chmod("quindola.bat", 0444);
    testsupport::runWithoutPrivileges([] {
        auto result = runQuindola(kExampleViews + "4\n");
        EXPECT_EQ(result.status, 5);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ScratchDir::read("quindola.bat"), "an earlier zoom\r\n");
    });
}

TEST(QuindolaRun, FullDiskEndsWithAWriteError) {
    SKIP_UNDER_WINE(
        "/dev/full is a Unix device; a Windows program meets the link as an "
        "unreadable file (status 5)");
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    ScratchDir scratch;
    std::filesystem::create_symlink("/dev/full", "quindola.bat");
    auto result = runQuindola(kExampleViews + "4\n");
    EXPECT_EQ(result.status, 101);
    EXPECT_EQ(result.err, "Runtime error 101: cannot write quindola.bat (disk write error)\n");
}

// A write that fails part way (the file size limit stands in for a full
// disk): the report says 101 and what was written before stays in the file.
// A file-size limit turns a full file into SIGXFSZ, which the program ignores:
// the write fails, the error is reported, and the earlier batch file stays.
TEST(QuindolaRun, AFullDiskLeavesTheEarlierBatchFile) {
    ScratchDir scratch;
    ScratchDir::write("quindola.bat", "an earlier zoom\r\n");
    auto result = testsupport::runPiped(
        "/bin/sh", {"-c", "ulimit -f 2 && exec \"$0\"", QUINDOLA_BIN},
        "0\n0\n0\n0\n100\n0\n0\n0\n100\n", std::filesystem::current_path().string());
    EXPECT_EQ(result.status, 101);
    EXPECT_EQ(result.err, "Runtime error 101: cannot write quindola.bat (disk write error)\n");
    EXPECT_EQ(ScratchDir::read("quindola.bat"), "an earlier zoom\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// A steps value whose batch file could not be counted or would not fit on
// the disk writes nothing and ends as a full disk does.
TEST(QuindolaRun, StepsThatWouldFillTheDiskAreRefused) {
    for (const char* steps : {"1.7e38", "1e15"}) {
        ScratchDir scratch;
        ScratchDir::write("quindola.bat", "an earlier zoom\r\n");
        auto result = runQuindola(kExampleViews + steps + "\n");
        EXPECT_EQ(result.status, 101) << steps;
        EXPECT_EQ(result.err.rfind("Runtime error 101: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find("(disk write error)\n"), std::string::npos) << result.err;
        EXPECT_EQ(ScratchDir::read("quindola.bat"), "an earlier zoom\r\n");
    }
}

// An existing batch file in another letter case is the one DOS would write.
TEST(QuindolaRun, ExistingBatchFileInAnotherLetterCase) {
    ScratchDir scratch;
    ScratchDir::write("QUINDOLA.BAT", "an earlier zoom\r\n");
    auto result = runQuindola(kExampleViews + "2\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ScratchDir::read("QUINDOLA.BAT"),
              batchLines({"-1.5000000000/0.5000000000/-1.0000000000/1.0000000000"}));
    EXPECT_FALSE(std::filesystem::exists("quindola.bat"));
}

}  // namespace
