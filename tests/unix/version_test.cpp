// --version, the Unix way, beside the DOS command lines: it prints the name
// and version and touches nothing, while /?, ? and missing parameters still
// show the usage screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace {

struct Program {
    const char* name;
    const char* binary;
};

const std::vector<Program> kPrograms = {{"korvane", KORVANE_BIN},
                                        {"tessarom", TESSAROM_BIN},
                                        {"quindola", QUINDOLA_BIN},
                                        {"fractint-render", RENDER_BIN}};

testsupport::PipedResult run(const char* binary, const std::vector<std::string>& args) {
    // Keys and answers are offered, so that a program that wrongly goes on
    // into its dialogue ends instead of waiting.
    return testsupport::runPiped(binary, args, "y\n", std::filesystem::current_path().string());
}

TEST(Version, PrintsNameAndVersionAndTouchesNothing) {
    for (const Program& program : kPrograms) {
        ScratchDir scratch;
        // Words after it do not matter; an SSTOOLS.INI would be read by a real run.
        ScratchDir::write("SSTOOLS.INI", "[KORVANE]\r\n");
        auto result = run(program.binary, {"--version", "A.PAR", "B.BAT"});
        EXPECT_EQ(result.status, 0) << program.name;
        EXPECT_EQ(result.out, std::string(program.name) + " " + PROJECT_VERSION + "\n");
        EXPECT_EQ(result.err, "") << program.name;
        std::vector<std::filesystem::path> files(std::filesystem::directory_iterator("."), {});
        EXPECT_EQ(files, std::vector<std::filesystem::path>{"./SSTOOLS.INI"}) << program.name;
    }
}

// The DOS command lines keep their meaning: the usage screens, and --version
// and --help only as the first word and spelt so.
TEST(Version, DosCommandLinesUnchanged) {
    struct Case {
        const Program& program;
        std::vector<std::string> args;
        int status;
        std::string shown;  // a text of the usage screen or of the dialogue
    };
    const Program& korvane = kPrograms[0];
    const Program& tessarom = kPrograms[1];
    const Program& quindola = kPrograms[2];
    for (const Case& expected : std::vector<Case>{
             {korvane, {"/?"}, 1, "USAGE :  KORVANE [options] parameterfile batchfile"},
             {korvane, {}, 1, "USAGE :  KORVANE [options] parameterfile batchfile"},
             {korvane, {"/?", "--version"}, 1, "USAGE :  KORVANE"},
             {tessarom, {"/?"}, 99, "[CODENAME=xxxxx[nnn]] = a codename for GIF files"},
             {tessarom, {"?"}, 99, "[CODENAME=xxxxx[nnn]] = a codename for GIF files"},
             {tessarom, {"--VERSION"}, 99, "Unknown option --VERSION"},
             {quindola, {"/?"}, 106, "Enter the starting coordinates"},
             {quindola, {"/G", "--version"}, 106, "Enter the starting coordinates"},
             // --help as well: only as the first word, and spelt so.
             {korvane, {"/?", "--help"}, 1, "USAGE :  KORVANE"},
             {tessarom, {"--HELP"}, 99, "Unknown option --HELP"},
             {quindola, {"/G", "--help"}, 106, "Enter the starting coordinates"},
         }) {
        ScratchDir scratch;
        auto result = run(expected.program.binary, expected.args);
        std::string what = std::string(expected.program.name) + " " +
                           (expected.args.empty() ? "" : expected.args[0]);
        EXPECT_EQ(result.status, expected.status) << what;
        EXPECT_NE((result.out + result.err).find(expected.shown), std::string::npos)
            << what << ":\n"
            << result.out;
        EXPECT_EQ(result.out.find(PROJECT_VERSION), std::string::npos) << what;
    }
}

}  // namespace
