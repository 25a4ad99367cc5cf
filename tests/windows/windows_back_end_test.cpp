// The Windows back end of the platform, run under Wine: keys from a pipe,
// the process start through cmd.exe, the environment and the folder reading.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/environment.h"
#include "platform/folder_reading.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "support/scratch_dir.h"

namespace {

using platform::keyboard::DosKey;
using platform::keyboard::KeyReader;

// Keys read from a pipe whose writer sends `parts` with a pause between them.
std::vector<DosKey> keysFromPipe(const std::vector<std::string>& parts,
                                 std::chrono::milliseconds pause = {}) {
    int ends[2];
    EXPECT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
    std::thread writer([&] {
        for (const std::string& part : parts) {
            _write(ends[1], part.data(), static_cast<unsigned>(part.size()));
            std::this_thread::sleep_for(pause);
        }
        _close(ends[1]);
    });
    KeyReader reader(ends[0], true);
    std::vector<DosKey> keys;
    while (auto key = reader.next())
        keys.push_back(*key);
    writer.join();
    _close(ends[0]);
    return keys;
}

TEST(WindowsKeyReader, PipedKeysAsOnLinux) {
    std::vector<DosKey> expected = {{false, 'y'}, {false, 13},  {false, 13}, {true, 72},
                                    {false, 13},  {false, 'n'}, {false, 27}};
    EXPECT_EQ(keysFromPipe({"y\n\r\x1b[A\r\nn\x1b"}), expected);
    EXPECT_TRUE(keysFromPipe({}).empty());
}

TEST(WindowsKeyReader, AnEscThatNothingFollowsInTimeIsTheEscKey) {
    // The rest of a sequence comes later than the wait: Esc, then the keys of the rest.
    std::vector<DosKey> late = {{false, 27}, {false, '['}, {false, 'A'}};
    EXPECT_EQ(keysFromPipe({"\x1b", "[A"}, std::chrono::milliseconds(400)), late);
    // Within the wait it is one key.
    std::vector<DosKey> upKey = {{true, 72}};
    EXPECT_EQ(keysFromPipe({"\x1b", "[A"}, std::chrono::milliseconds(5)), upKey);
}

std::string commandInterpreter() {
    auto comspec = platform::environmentVariable("COMSPEC");
    return comspec && !comspec->empty() ? *comspec : "cmd.exe";
}

TEST(WindowsProcess, NoWordCanStartAnotherCommandInCmd) {
    ScratchDir dir;
    for (std::string word : {"X&echo broken>HACKED.TXT", "X|echo broken>HACKED.TXT",
                             "X^&echo broken>HACKED.TXT", "X)&(echo broken>HACKED.TXT"}) {
        auto status = platform::runProgram(commandInterpreter(), {"/c", "DIR", "/B", word});
        ASSERT_TRUE(status.has_value()) << word;
        EXPECT_FALSE(std::filesystem::exists("HACKED.TXT")) << word;
    }
    // A word that cannot be quoted safely is not run at all.
    EXPECT_FALSE(
        platform::runProgram(commandInterpreter(), {"/c", "DIR", "X\"&echo broken>HACKED.TXT"})
            .has_value());
    EXPECT_FALSE(std::filesystem::exists("HACKED.TXT"));
}

TEST(WindowsProcess, TheExitStatusComesBack) {
    EXPECT_EQ(platform::runProgram(commandInterpreter(), {"/c", "exit", "3"}), 3);
    EXPECT_EQ(platform::runProgram(commandInterpreter(), {"/c", "exit", "0"}), 0);
    EXPECT_FALSE(platform::runProgram("NO-SUCH-PROGRAM.EXE", {}).has_value());
}

TEST(WindowsEnvironment, ValuesComeAsUtf8) {
    _wputenv(L"KORVANE_TEST_VALUE=Fract\u00e4l %1");
    EXPECT_EQ(platform::environmentVariable("KORVANE_TEST_VALUE"), "Fract\xc3\xa4l %1");
    EXPECT_FALSE(platform::environmentVariable("KORVANE_TEST_UNSET").has_value());
}

TEST(WindowsFolders, FoldersAndFilesAreToldApart) {
    ScratchDir dir;
    std::filesystem::create_directory("PARS");
    ScratchDir::write("Spiral1.gif", "GIF");
    std::vector<std::pair<std::string, bool>> seen;
    ASSERT_TRUE(platform::readFolder("", [&](const std::string& name, bool isDirectory) {
        seen.push_back({name, isDirectory});
    }));
    std::sort(seen.begin(), seen.end());
    std::vector<std::pair<std::string, bool>> expected = {{"PARS", true}, {"Spiral1.gif", false}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(platform::readFolder("MISSING/", [](const std::string&, bool) {}));
    // A folder in place of a file is refused, as DOS refuses it.
    platform::DosTextWriter writer;
    EXPECT_EQ(writer.create("PARS"), platform::dos_error::kAccessDenied);
}

TEST(WindowsFiles, OnlyAFileOnTheDiskIsReadAsText) {
    ScratchDir dir;
    platform::DosTextReader reader;
    EXPECT_EQ(reader.open("NUL"), platform::dos_error::kAccessDenied);
    EXPECT_EQ(reader.open("CON"), platform::dos_error::kAccessDenied);
    // A device is written in place, as it cannot be replaced.
    platform::DosTextWriter writer;
    ASSERT_EQ(writer.create("NUL"), 0);
    EXPECT_EQ(writer.writeLine("gone"), 0);
    EXPECT_EQ(writer.close(), 0);
}

}  // namespace
