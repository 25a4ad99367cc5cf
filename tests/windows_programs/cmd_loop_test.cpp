// The Windows programs where their batch files run: korvane.exe and
// tessarom.exe write batch files, Wine's cmd.exe runs them with a stub
// FRACTINT.EXE that logs its command line, and the real korvane.exe records
// each picture in the done list, so that the next run leaves it out.
//
// The programs come from scripts/build-windows.sh; the environment variable
// WINDOWS_PROGRAMS_DIR names their folder (scripts/test-stages/50-windows.sh
// sets it). Without it the tests are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtimes/runtime_harness.h"
#include "support/fixtures.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path windowsPrograms() {
    const char* folder = std::getenv("WINDOWS_PROGRAMS_DIR");
    return folder == nullptr ? fs::path() : fs::path(folder);
}

#define REQUIRE_WINDOWS_PROGRAMS()                                        \
    if (windowsPrograms().empty())                                        \
    GTEST_SKIP() << "WINDOWS_PROGRAMS_DIR is not set (the Windows stage " \
                    "sets it after scripts/build-windows.sh)"

// Runs a Windows program under Wine in the current folder, `keys` piped in.
// Its output goes through files: helpers that Wine starts outlive the program
// and would hold a pipe open.
testsupport::PipedResult runUnderWine(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::string& keys = "") {
    const fs::path outFile = fs::temp_directory_path() / ("wine-out." + std::to_string(getpid()));
    const fs::path errFile = fs::temp_directory_path() / ("wine-err." + std::to_string(getpid()));
    std::vector<std::string> words = {"-c", "exec wine \"$@\" >\"$WINE_OUT\" 2>\"$WINE_ERR\"", "sh",
                                      (windowsPrograms() / program).string()};
    words.insert(words.end(), args.begin(), args.end());
    auto result = testsupport::runPiped("sh", words, keys, fs::current_path().string(),
                                        {{"WINEPREFIX", RUNTIMES_WINE_PREFIX},
                                         {"WINEDEBUG", "-all"},
                                         {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                                         {"WINE_OUT", outFile.string()},
                                         {"WINE_ERR", errFile.string()}});
    result.out = ScratchDir::read(outFile.string());
    result.err += ScratchDir::read(errFile.string());
    fs::remove(outFile);
    fs::remove(errFile);
    return result;
}

// The real korvane.exe under the name the batch lines call, in place of the stub.
fs::path realKorvaneAsCalled(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(windowsPrograms() / "korvane.exe", folder / "KORVANE.EXE",
                  fs::copy_options::overwrite_existing);
    return folder / "KORVANE.EXE";
}

// The lines of a CR LF text that start with `prefix`, "%1" given as `videoMode`.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix,
                                           const std::string& videoMode = "") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = text.substr(start, end - start);
        if (line.rfind(prefix, 0) != 0)
            continue;
        for (std::size_t at; (at = line.find("%1")) != std::string::npos;)
            line.replace(at, 2, videoMode);
        lines.push_back(line);
    }
    return lines;
}

TEST(WindowsLoop, KorvaneRecordsEveryRenderedEntryAndTheNextRunLeavesThemOut) {
    REQUIRE_WINDOWS_PROGRAMS();
    ScratchDir scratch;
    testsupport::copyFixture("par/lgd-0003.par", "lgd-0003.par");
    ScratchDir::write("SSTOOLS.INI",
                      "[KORVANE]\r\nADDUN=YES\r\nCHKDUN=YES\r\nSKIPQUES=UNBATCH\r\n");

    auto written = runUnderWine("korvane.exe", {"lgd-0003.par", "RUN.BAT"});
    ASSERT_EQ(written.status, 0) << written.out << written.err;
    const std::string batch = ScratchDir::read("RUN.BAT");
    const auto fractintLines = linesStartingWith(batch, "fractint ");
    const auto doneLines = linesStartingWith(batch, "IF NOT ERRORLEVEL 1 korvane /D ");
    // One of its 37 entries is named "1.Read_This<F2>": left out, as cmd.exe would redirect.
    ASSERT_EQ(fractintLines.size(), 36u) << batch;
    ASSERT_EQ(doneLines.size(), 36u) << batch;

    testsupport::RuntimeSetup setup;
    setup.extraTools = {realKorvaneAsCalled(fs::current_path() / "tools")};
    // cmd.exe ends with the level of the batch's last line, a `korvane /D` run.
    auto run = testsupport::runInWineCmd(fs::current_path(), "RUN.BAT", setup);
    ASSERT_NE(run.status, 124) << "stopped: took too long";
    // Fractint was called for every entry, with the line as written.
    std::vector<std::string> expectedCalls;
    for (const std::string& line : fractintLines)
        expectedCalls.push_back("FRACTINT" + line.substr(std::string("fractint").size()));
    EXPECT_EQ(run.calls, expectedCalls) << run.screen << run.errors;
    // Every entry is in the done list, by its name, as "name=picture".
    const std::string doneList = ScratchDir::read("KORVANE.DUN");
    std::string expectedDone;
    for (const std::string& line : doneLines) {
        const std::string name = line.substr(std::string("IF NOT ERRORLEVEL 1 korvane /D ").size());
        expectedDone += name + "=" + name + "\r\n";
    }
    EXPECT_EQ(doneList, expectedDone);

    auto next = runUnderWine("korvane.exe", {"lgd-0003.par", "NEXT.BAT"});
    EXPECT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_NE(next.out.find("No entrys written into NEXT.BAT!"), std::string::npos) << next.out;
    EXPECT_FALSE(fs::exists("NEXT.BAT"));
    EXPECT_EQ(ScratchDir::read("KORVANE.DUN"), expectedDone);
}

TEST(WindowsLoop, TessaromsMasterBatchRunsEveryBatchItWrote) {
    REQUIRE_WINDOWS_PROGRAMS();
    ScratchDir scratch;
    testsupport::copyFixture("par/3d3.par", "3d3.par");
    testsupport::copyFixture("par/ckp375.par", "ckp375.par");

    // Every question answered with Enter: the defaults.
    auto written = runUnderWine("tessarom.exe", {"*.PAR"}, std::string(8, '\n'));
    ASSERT_EQ(written.status, 0) << written.out << written.err;
    ASSERT_TRUE(fs::exists("NEWPARS.BAT")) << written.out;
    // NEWPARS.BAT calls each batch in the order the folder lists the PAR files.
    std::vector<std::string> expectedCalls;
    const auto calledBatches = linesStartingWith(ScratchDir::read("NEWPARS.BAT"), "CALL ");
    ASSERT_EQ(calledBatches.size(), 2u);
    for (const std::string& call : calledBatches) {
        const std::string batch = call.substr(5, call.find(' ', 5) - 5);
        for (const std::string& line :
             linesStartingWith(ScratchDir::read(batch), "FRACTINT ", "SF5"))
            expectedCalls.push_back(line);
    }
    ASSERT_EQ(expectedCalls.size(), 37u);  // 3D3.PAR's 3 entries, the 34 named ones of CKP375.PAR

    testsupport::RuntimeSetup setup;
    auto run = testsupport::runInWineCmd(fs::current_path(), "NEWPARS.BAT SF5", setup);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.calls, expectedCalls) << run.screen << run.errors;
}

// A name beyond ASCII, as the disk holds it (UTF-8 on Linux, UTF-16 for the
// Windows program): tessarom.exe finds MÜLLER.PAR and writes MÜLLER.BAT, whose
// lines and CALL line name it in code page 437, as cmd.exe reads them; so
// NEWPARS.BAT reaches every entry of both PAR files.
TEST(WindowsLoop, NamesBeyondAsciiReachCmdInCodePage437) {
    REQUIRE_WINDOWS_PROGRAMS();
    ScratchDir scratch;
    const std::string mueller = "M\xc3\x9cLLER";
    testsupport::copyFixture("par/3d3.par", mueller + ".PAR");
    testsupport::copyFixture("par/3d3.par", "PLAIN.PAR");

    auto single = runUnderWine("tessarom.exe", {mueller + ".PAR"}, std::string(8, '\n'));
    ASSERT_EQ(single.status, 0) << single.out << single.err;
    ASSERT_TRUE(fs::exists(mueller + ".BAT")) << single.out;
    fs::remove(mueller + ".BAT");

    auto written = runUnderWine("tessarom.exe", {"*.PAR"}, std::string(8, '\n'));
    ASSERT_EQ(written.status, 0) << written.out << written.err;
    const std::string batch = ScratchDir::read(mueller + ".BAT");
    EXPECT_EQ(linesStartingWith(batch, "FRACTINT VIDEO=%1 @M\x9aLLER.PAR/").size(), 3u) << batch;
    EXPECT_NE(ScratchDir::read("NEWPARS.BAT").find("CALL M\x9aLLER.BAT %1\r\n"), std::string::npos);

    testsupport::RuntimeSetup setup;
    auto run = testsupport::runInWineCmd(fs::current_path(), "NEWPARS.BAT SF5", setup);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.calls.size(), 6u) << run.screen << run.errors;  // 3D3.PAR's 3 entries, twice
}

}  // namespace
