// A file written whole through a symbolic link, and what runs killed before
// their commit leave behind.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "support/files.h"
#include "support/scratch_dir.h"
#include "support/without_privileges.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using platform::DosTextWriter;

namespace {

int writeOneLine(const std::string& dosName) {
    platform::resetDirectoryCache();
    DosTextWriter writer;
    if (int error = writer.create(dosName); error != 0)
        return error;
    writer.writeLine("@ECHO OFF");
    return writer.close();
}

}  // namespace

#ifndef _WIN32  // Windows programs meet no Unix symbolic links
struct DanglingLink {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // link, what it points to
    const char* createdFile;
};

TEST(FileReplacement, ALinkToAFileNotThereYetIsFollowedAndStays) {
    const DanglingLink cases[] = {
        {"into a folder", {{"RUN.BAT", "pics/missing.bat"}}, "pics/missing.bat"},
        {"a chain",
         {{"RUN.BAT", "pics/step.bat"}, {"pics/step.bat", "missing.bat"}},
         "pics/missing.bat"},
        {"absolute", {{"RUN.BAT", "@/pics/missing.bat"}}, "pics/missing.bat"},
    };
    for (const DanglingLink& link : cases) {
        SCOPED_TRACE(link.name);
        ScratchDir dir;
        fs::create_directory("pics");
        for (auto [from, to] : link.links) {
            std::string target = to;
            if (target.front() == '@')
                target = fs::current_path().string() + target.substr(1);
            fs::create_symlink(target, from);
        }
        ASSERT_EQ(writeOneLine("RUN.BAT"), 0);
        EXPECT_TRUE(fs::is_symlink("RUN.BAT"));
        EXPECT_EQ(ScratchDir::read(link.createdFile), "@ECHO OFF\r\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link.createdFile)));
        EXPECT_EQ(testsupport::filesIn("pics").size(), link.links.size());  // nothing more
    }
}

TEST(FileReplacement, ALoopingLinkIsRefusedAndLeftAlone) {
    ScratchDir dir;
    fs::create_symlink("RUN.BAT", "RUN.BAT");
    fs::create_symlink("B.BAT", "A.BAT");
    fs::create_symlink("A.BAT", "B.BAT");
    EXPECT_EQ(writeOneLine("RUN.BAT"), platform::dos_error::kPathNotFound);
    EXPECT_EQ(writeOneLine("A.BAT"), platform::dos_error::kPathNotFound);
    EXPECT_EQ(fs::read_symlink("RUN.BAT"), "RUN.BAT");
    EXPECT_EQ(fs::read_symlink("A.BAT"), "B.BAT");
    EXPECT_EQ(testsupport::filesIn("."), (std::vector<std::string>{"A.BAT", "B.BAT", "RUN.BAT"}));
}

TEST(FileReplacement, ALinkIntoAMissingFolderIsPathNotFound) {
    ScratchDir dir;
    fs::create_symlink("nowhere/missing.bat", "RUN.BAT");
    EXPECT_EQ(writeOneLine("RUN.BAT"), platform::dos_error::kPathNotFound);
    EXPECT_EQ(fs::read_symlink("RUN.BAT"), "nowhere/missing.bat");
}
#endif

// A pending file whose process is gone is removed; one of a running process
// (on Unix this one's parent, and process 1, which belongs to root: a process
// of another user where the test runs unprivileged) and names of any other
// form stay.
TEST(FileReplacement, StalePendingFilesOfEndedRunsAreRemoved) {
    ScratchDir dir;
    const std::string ended = "2147483647";  // above every system's highest process number
    std::vector<std::string> kept = {
        ".RUN.BAT.notes",
        ".RUN.BAT." + ended + ".x",
        "." + ended + ".0",
        "RUN.BAT." + ended + ".0",
    };
#ifndef _WIN32
    kept.push_back(".RUN.BAT." + std::to_string(getppid()) + ".0");
    kept.push_back(".RUN.BAT.1.0");
#endif
    for (const std::string& name : kept)
        ScratchDir::write(name, "");
    ScratchDir::write(".RUN.BAT." + ended + ".0", "");
    ScratchDir::write(".X.BAT." + ended + ".12", "half a batch");
    fs::create_directory(".Y.BAT." + ended + ".0");
    fs::create_directory("out");
    ScratchDir::write("out/.Z.BAT." + ended + ".0", "");

    testsupport::runWithoutPrivileges([&] {
        ASSERT_EQ(writeOneLine("RUN.BAT"), 0);
        std::vector<std::string> expected = kept;
        expected.insert(expected.end(), {".Y.BAT." + ended + ".0", "RUN.BAT", "out"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(testsupport::filesIn("."), expected);
        EXPECT_TRUE(fs::exists("out/.Z.BAT." + ended + ".0"));  // a folder not written
        ASSERT_EQ(writeOneLine("out/Z.BAT"), 0);
        EXPECT_EQ(testsupport::filesIn("out"), std::vector<std::string>{"Z.BAT"});
    });
}
