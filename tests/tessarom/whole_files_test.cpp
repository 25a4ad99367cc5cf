// Batch files are whole or absent: a full disk, a file-size limit or a run
// killed at any moment never leaves a cut batch file, and a run that writes
// no batch file replaces nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/piped_run.h"
#include "support/plain_machine.h"
#include "support/scratch_dir.h"
#include "support/windows_launch.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kPlainMachine;

std::string entries(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string(i) + " {\r\n  type=mandel\r\n}\r\n";
    return text;
}

std::map<std::string, std::string> folderContents() {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::directory_iterator(".")) {
        files[item.path().filename().string()] =
            item.is_regular_file() ? ScratchDir::read(item.path().string()) : "(folder)";
    }
    return files;
}

// tessarom under `ulimit -f blocks` (512-byte blocks).
testsupport::PipedResult runLimited(int blocks, const std::vector<std::string>& args) {
    std::vector<std::string> shellArgs = {
        "-c", "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" \"$@\"", TESSAROM_BIN};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return testsupport::runPiped("/bin/sh", shellArgs, "", fs::current_path().string(),
                                 kPlainMachine);
}

TEST(WholeBatchFiles, AFullDiskLeavesTheOldBatchFileAndWritesTheOthersWhole) {
    ScratchDir dir;
    ScratchDir::write("A.PAR", entries(2, "a"));
    ScratchDir::write("BIG.PAR", entries(300, "big"));  // a batch file far over the limit
    ScratchDir::write("C.PAR", entries(2, "c"));
    ScratchDir::write("BIG.BAT", "@rem the old one\r\n");
    auto result = runLimited(8, {"-o+", "*.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "Error writing BIG.BAT (disk write error).\n");
    EXPECT_NE(result.out.find("One batch file could not be written."), std::string::npos);

    auto files = folderContents();
    EXPECT_EQ(files.size(), 7u);  // three PAR files, three batch files, NEWPARS.BAT
    EXPECT_EQ(files["BIG.BAT"], "@rem the old one\r\n");
    for (const char* name : {"A.BAT", "C.BAT", "NEWPARS.BAT"})
        EXPECT_TRUE(files[name].ends_with("\r\n:END\r\n")) << name << ": " << files[name];
    EXPECT_EQ(files["NEWPARS.BAT"].find("BIG.BAT"), std::string::npos);
}

TEST(WholeBatchFiles, ARunThatWritesNoBatchFileKeepsNewpars) {
    ScratchDir dir;
    for (const char* name : {"A", "B"}) {
        ScratchDir::write(std::string(name) + ".PAR", entries(1, name));
        fs::create_directory(std::string(name) + ".BAT");  // cannot be written
    }
    ScratchDir::write("NEWPARS.BAT", "@rem my master batch\r\n");
    auto result = testsupport::runPiped(TESSAROM_BIN, {"-o+", "*.PAR", "VIDEO=SF5"}, "",
                                        fs::current_path().string(), kPlainMachine);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("2 batch files could not be written."), std::string::npos)
        << result.out;
    EXPECT_EQ(ScratchDir::read("NEWPARS.BAT"), "@rem my master batch\r\n");
    EXPECT_EQ(folderContents().size(), 5u);
}

// SIGKILL at random moments of a run over 200 PAR files: every batch file
// left is the whole file, and nothing else is left beside them.
TEST(WholeBatchFiles, ARunKilledAtAnyMomentLeavesOnlyWholeFiles) {
    SKIP_UNDER_WINE(
        "Windows has no unnamed files: a run killed while writing leaves "
        "its hidden temporary file (.NEWPARS.BAT.PID.N)");
    ScratchDir dir;
    for (int i = 0; i < 200; ++i)
        ScratchDir::write("P" + std::to_string(i) + ".PAR", entries(40, "e"));
    const std::string folder = fs::current_path().string();
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(testsupport::runPiped(TESSAROM_BIN, {"-o+", "*.PAR", "VIDEO=SF5"}, "", folder,
                                    kPlainMachine)
                  .status,
              0);
    auto wholeRun = std::chrono::steady_clock::now() - start;
    const auto complete = folderContents();
    ASSERT_EQ(complete.size(), 401u);

    // The moments come from a seed that the test prints: KILL_TEST_SEED=N
    // replays a failed run's moments (on a machine as fast as that one).
    const char* replay = std::getenv("KILL_TEST_SEED");
    const std::uint32_t seed =
        replay != nullptr ? static_cast<std::uint32_t>(std::stoul(replay)) : std::random_device{}();
    std::printf("kill moments from seed %u (KILL_TEST_SEED=%u replays them)\n", seed, seed);
    std::fflush(stdout);  // before the children, which would print it again
    SCOPED_TRACE("KILL_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(wholeRun).count());
    testsupport::detail::Launch launch(TESSAROM_BIN, {"-o+", "*.PAR", "VIDEO=SF5"}, folder,
                                       kPlainMachine);
    for (int attempt = 0; attempt < 20; ++attempt) {
        for (const auto& [name, bytes] : complete) {
            if (name.ends_with(".BAT"))
                fs::remove(name);
        }
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (freopen("/dev/null", "w", stdout) == nullptr)
                _exit(127);  // a child that cannot silence its output makes no run
            launch.execInChild();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (const auto& [name, bytes] : folderContents()) {
            auto expected = complete.find(name);
            ASSERT_NE(expected, complete.end()) << "a file left by the killed run: " << name;
            EXPECT_EQ(bytes, expected->second) << name << " is not whole";
        }
    }
}

}  // namespace
