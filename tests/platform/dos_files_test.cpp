#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/dos_error.h"
#include "support/files.h"
#include "support/scratch_dir.h"

using platform::DosTextReader;
using platform::DosTextWriter;

namespace {

std::vector<std::string> readAll(const std::string& name, std::size_t maxLength = 255,
                                 std::size_t bufferSize = DosTextReader::kDefaultBufferSize) {
    DosTextReader reader(bufferSize);
    EXPECT_EQ(reader.open(name), 0);
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line, maxLength))
        lines.push_back(line);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.close(), 0);
    return lines;
}

// Buffers small enough that every line end and Ctrl-Z of the cases falls
// across a buffer's edge somewhere, plus the size the programs use.
constexpr std::size_t kBufferSizes[] = {1, 2, 3, 5, DosTextReader::kDefaultBufferSize};

}  // namespace

TEST(DosTextReader, LineEndsOfEveryKind) {
    ScratchDir dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r\nb\r\r\n", {"a", "b"}},    // CR CR LF is one line end
        {"a\r\r\r\nb", {"a", "b"}},        // so is any run of CRs before an LF
        {"a\r\r\rb", {"a", "", "", "b"}},  // CRs without an LF: a line end each
        {"a\r\r", {"a", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\nlast", {"a", "last"}},      // last line without its end
        {"a\r\n\x1a\x1a\x1a", {"a"}},    // Ctrl-Z padding ends the file
        {"a\r\n  }\x1a", {"a", "  }"}},  // Ctrl-Z right after the last text
        {"abc\x1a\r\ndef\r\n", {"abc"}},
        {"a\r\r\x1a\nb", {"a", ""}},  // the Ctrl-Z comes before the LF
        {"\x1a", {}},
        {"\n\n", {"", ""}},
        {"", {}},
    };
    for (std::size_t bufferSize : kBufferSizes) {
        for (const auto& c : cases) {
            ScratchDir::write("T.PAR", c.bytes);
            EXPECT_EQ(readAll("T.PAR", 255, bufferSize), c.lines)
                << testing::PrintToString(c.bytes) << " through a buffer of " << bufferSize;
        }
    }
}

TEST(DosTextReader, LongLineIsCutAndItsRestSkipped) {
    ScratchDir dir;
    ScratchDir::write("T.PAR", std::string(300, 'x') + "\r\nnext\r\n");
    for (std::size_t bufferSize : kBufferSizes) {
        auto lines = readAll("T.PAR", 255, bufferSize);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string(255, 'x'));
        EXPECT_EQ(lines[1], "next");
    }
}

// A file far larger than the buffer is read whole, line by line, however its
// line ends fall on the buffer's edges.
TEST(DosTextReader, AFileManyTimesTheBufferIsReadThrough) {
    ScratchDir dir;
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 5000; ++i) {
        expected.push_back("entry" + std::to_string(i) + " { ; " + std::string(i % 97, '-'));
        bytes += expected.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r\r\n" : "\n");
    }
    ScratchDir::write("BIG.PAR", bytes);
    for (std::size_t bufferSize : {std::size_t{7}, std::size_t{4096}}) {
        EXPECT_EQ(readAll("BIG.PAR", 255, bufferSize), expected) << "buffer of " << bufferSize;
    }
}

// The end is known right after a line, before the next read: a do-while
// loop over a file reads an empty file as one empty line and no more.
TEST(DosTextReader, AtEndAnswersBeforeTheNextRead) {
    ScratchDir dir;
    ScratchDir::write("T.PAR", "one\r\ntwo\r\n");
    for (std::size_t bufferSize : kBufferSizes) {
        DosTextReader reader(bufferSize);
        ASSERT_EQ(reader.open("T.PAR"), 0);
        std::string line;
        EXPECT_FALSE(reader.atEnd());
        EXPECT_TRUE(reader.readLine(line));
        EXPECT_FALSE(reader.atEnd());
        EXPECT_TRUE(reader.readLine(line));
        EXPECT_EQ(line, "two");
        EXPECT_TRUE(reader.atEnd());
        EXPECT_FALSE(reader.readLine(line));
        EXPECT_EQ(line, "");
    }
    ScratchDir::write("EMPTY.PAR", "");
    DosTextReader reader;
    ASSERT_EQ(reader.open("EMPTY.PAR"), 0);
    EXPECT_TRUE(reader.atEnd());
}

TEST(DosTextReader, FindsNamesWithoutRegardToCaseAndReportsDosErrors) {
    ScratchDir dir;
    ScratchDir::write("sstools.ini", "x\n");
    DosTextReader reader;
    EXPECT_EQ(reader.open("SSTOOLS.INI"), 0);
    EXPECT_EQ(reader.open("MISSING.PAR"), platform::dos_error::kFileNotFound);
    EXPECT_EQ(reader.open("NODIR\\MISSING.PAR"), platform::dos_error::kPathNotFound);
    std::filesystem::create_directory("sub");
    ScratchDir::write("sub/inner.par", "y\n");
    platform::resetDirectoryCache();  // the folder changed behind the program's back
    EXPECT_EQ(reader.open("SUB\\INNER.PAR"), 0);
    EXPECT_EQ(reader.open("sub"), platform::dos_error::kAccessDenied);
}

#ifndef _WIN32  // a Windows folder holds no named pipes
TEST(DosTextFiles, ANamedPipeIsRefusedInsteadOfBlockingTheRun) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo("pipe.par", 0666), 0);
    platform::resetDirectoryCache();
    DosTextReader reader;
    EXPECT_EQ(reader.open("PIPE.PAR"), platform::dos_error::kAccessDenied);
    DosTextWriter writer;
    EXPECT_EQ(writer.create("PIPE.PAR"), platform::dos_error::kAccessDenied);
    EXPECT_EQ(writer.openAppend("PIPE.PAR"), platform::dos_error::kAccessDenied);
}
#endif

TEST(DosTextWriter, WritesCrLfLinesAndNoEndMark) {
    ScratchDir dir;
    DosTextWriter writer;
    ASSERT_EQ(writer.create("OUT.BAT"), 0);
    EXPECT_EQ(writer.writeLine("one"), 0);
    EXPECT_EQ(writer.writeLine(""), 0);
    EXPECT_EQ(writer.close(), 0);
    EXPECT_EQ(ScratchDir::read("OUT.BAT"), "one\r\n\r\n");
}

TEST(DosTextWriter, CreateReplacesAFileOfAnyCase) {
    ScratchDir dir;
    ScratchDir::write("out.bat", "old contents\r\n");
    DosTextWriter writer;
    ASSERT_EQ(writer.create("OUT.BAT"), 0);
    writer.writeLine("new");
    writer.close();
    EXPECT_EQ(ScratchDir::read("out.bat"), "new\r\n");
    EXPECT_FALSE(std::filesystem::exists("OUT.BAT") && std::filesystem::exists("out.bat") &&
                 !std::filesystem::equivalent("OUT.BAT", "out.bat"));
}

TEST(DosTextWriter, AppendGoesRightAfterTheTextsEnd) {
    ScratchDir dir;
    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        {"a\r\n\x1a", "a\r\nb\r\n"},
        {"a\r\n\x1a\x1a\x1a", "a\r\nb\r\n"},
        {"a\r\n", "a\r\nb\r\n"},
        // The first Ctrl-Z ends the text however far back it is: what is
        // added goes before it, where the next reader sees it, and what
        // follows it stays, byte for byte.
        {"a\r\n\x1a" + std::string(200, 'x'), "a\r\nb\r\n\x1a" + std::string(200, 'x')},
        {"a\r\n\x1a\x1a\r\nold\x1a", "a\r\nb\r\n\x1a\x1a\r\nold\x1a"},
    };
    for (const auto& c : cases) {
        ScratchDir::write("korvane.dun", c.before);
        DosTextWriter writer;
        ASSERT_EQ(writer.openAppend("KORVANE.DUN"), 0);
        writer.writeLine("b");
        EXPECT_EQ(writer.close(), 0);
        EXPECT_EQ(ScratchDir::read("korvane.dun"), c.after);
    }
}

TEST(DosTextWriter, FailuresGiveDosNumbers) {
    ScratchDir dir;
    std::filesystem::create_directory("quindola.bat");
    DosTextWriter writer;
    EXPECT_EQ(writer.create("quindola.bat"), platform::dos_error::kAccessDenied);
    EXPECT_EQ(writer.create("NODIR/X.BAT"), platform::dos_error::kPathNotFound);
    EXPECT_EQ(writer.openAppend("MISSING.BAT"), platform::dos_error::kFileNotFound);
    if (std::filesystem::exists("/dev/full")) {
        std::filesystem::create_symlink("/dev/full", "full.bat");
        platform::resetDirectoryCache();
        ASSERT_EQ(writer.create("FULL.BAT"), 0);
        writer.writeLine("text");
        EXPECT_EQ(writer.close(), platform::dos_error::kDiskWriteError);
    }
}

TEST(DosTextWriter, AReplacedFileChangesOnlyAtACloseWithoutError) {
    ScratchDir dir;
    ScratchDir::write("run.bat", "old\r\n");
    chmod("run.bat", 0750);
    {
        DosTextWriter writer;
        ASSERT_EQ(writer.create("RUN.BAT"), 0);
        writer.writeLine("new");
        EXPECT_EQ(ScratchDir::read("run.bat"), "old\r\n");  // until the close
        ASSERT_EQ(writer.close(), 0);
    }
    EXPECT_EQ(ScratchDir::read("run.bat"), "new\r\n");
#ifndef _WIN32  // Windows keeps no Unix permission bits
    struct stat info {};
    ASSERT_EQ(stat("run.bat", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);
#endif
    EXPECT_EQ(testsupport::filesIn("."), std::vector<std::string>{"run.bat"});

    // Dropped, or left unclosed by an error that ended the run: the old file stays.
    for (bool explicitDiscard : {true, false}) {
        DosTextWriter writer;
        ASSERT_EQ(writer.create("RUN.BAT"), 0);
        writer.writeLine("never");
        if (explicitDiscard)
            writer.discard();
    }
    DosTextWriter fresh;
    ASSERT_EQ(fresh.create("NEW.BAT"), 0);
    fresh.discard();
    EXPECT_EQ(ScratchDir::read("run.bat"), "new\r\n");
    EXPECT_EQ(testsupport::filesIn("."), std::vector<std::string>{"run.bat"});
}

TEST(DosTextWriter, AFileAddedToGetsBackWhatItHeldWhenAddingFails) {
    ScratchDir dir;
    for (const std::string before : {"a\r\n\x1a tail after the end mark", "a\r\n\x1a\x1a"})
        for (bool explicitDiscard : {true, false}) {
            ScratchDir::write("korvane.dun", before);
            {
                DosTextWriter writer;
                ASSERT_EQ(writer.openAppend("KORVANE.DUN"), 0);
                writer.writeLine("b");
                if (explicitDiscard)
                    writer.discard();
            }
            EXPECT_EQ(ScratchDir::read("korvane.dun"), before);
        }
}

#ifndef _WIN32  // no /dev there: windows_back_end_test.cpp tries NUL and CON
TEST(DosTextReader, OnlyARegularFileIsReadAsText) {
    ScratchDir dir;
    std::filesystem::create_symlink("/dev/zero", "zero.par");
    std::filesystem::create_symlink("/dev/null", "null.par");
    platform::resetDirectoryCache();
    DosTextReader reader;
    EXPECT_EQ(reader.open("ZERO.PAR"), platform::dos_error::kAccessDenied);
    EXPECT_EQ(reader.open("NULL.PAR"), platform::dos_error::kAccessDenied);
}
#endif
