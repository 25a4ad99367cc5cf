// One behaviour, three builds: the same table of `korvane /D` cases run
// against the Linux program, KORVANE.COM in DOSBox and korvane.exe under
// Wine's cmd. They must agree byte for byte on the done list and on the exit
// status, and show the same message.
//
// korvane.exe comes from scripts/build-windows.sh; the environment variable
// WINDOWS_PROGRAMS_DIR names its folder (the Windows test stage sets it).
// Without it the Wine column is skipped.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "runtimes/runtime_harness.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSection = "[KORVANE]\r\n";
const std::string kNearlyFull = std::string(2040, 'x') + "\r\n";
constexpr rlim_t kFullDiskBytes = 2048;  // a file may grow to this size, no further

// The message of a case that shows the build's usage (its own in each build).
const std::string kUsageScreen = "(the usage)";

struct DoneCase {
    const char* what;
    std::optional<std::string> doneBefore;  // no value: no KORVANE.DUN
    std::optional<std::string> settings;    // no value: no SSTOOLS.INI
    std::string name;  // the rest of the line after "/D ", as a batch line holds it
    bool diskFull;     // files cannot grow beyond kFullDiskBytes
    std::string doneAfter;
    int status;
    std::string message;
};

const std::vector<DoneCase>& doneCases() {
    static const std::vector<DoneCase> cases = {
        {"adds the entry", "Old=Old\r\n", kSection, "Dragon", false, "Old=Old\r\nDragon=Dragon\r\n",
         1, "DRAGON added to KORVANE.DUN!"},
        {"finds it in any case", "DRAGON=DRAGON\r\n", kSection, "dragon", false,
         "DRAGON=DRAGON\r\n", 1, "DRAGON already in KORVANE.DUN!"},
        {"keeps 18 characters", "", kSection, "Twenty_characters_xy", false,
         "Twenty_characters_=Twenty_c\r\n", 1, "TWENTY_CHARACTERS_ added to KORVANE.DUN!"},
        {"older 15 characters", "Older_run_cut_t=Older_ru\r\n", kSection, "Older_run_cut_this",
         false, "Older_run_cut_t=Older_ru\r\n", 1, "OLDER_RUN_CUT_THIS already in KORVANE.DUN!"},
        {"a name holding =", "bif=sinpi=bif=sinp\r\n", kSection, "BIF=SINPI", false,
         "bif=sinpi=bif=sinp\r\n", 1, "BIF=SINPI already in KORVANE.DUN!"},
        {"a picture of a name of its own", "bif=sinpi=bif=sinp\r\n", kSection,
         "bif=cosine bif_sin1", false, "bif=sinpi=bif=sinp\r\nbif=cosine=bif_sin1\r\n", 1,
         "BIF=COSINE added to KORVANE.DUN!"},
        {"found before the last =", "bif=cosine=bif_sin1\r\n", kSection, "BIF=COSINE bif_sin1",
         false, "bif=cosine=bif_sin1\r\n", 1, "BIF=COSINE already in KORVANE.DUN!"},
        {"lines ended by LF or CR", "A=A\nB=B\rDragon=Dragon", kSection, "Dragon", false,
         "A=A\nB=B\rDragon=Dragon", 1, "DRAGON already in KORVANE.DUN!"},
        {"an unfinished last line", "Old=Old", kSection, "Dragon", false,
         "Old=Old\r\nDragon=Dragon\r\n", 1, "DRAGON added to KORVANE.DUN!"},
        {"end marks are cut", "Old=Old\r\n\x1a\x1a", kSection, "Dragon", false,
         "Old=Old\r\nDragon=Dragon\r\n", 1, "DRAGON added to KORVANE.DUN!"},
        {"what follows a Ctrl-Z stays",
         "A=A\r\n\x1a"
         "Dragon=Dragon\r\n",
         kSection, "Dragon", false,
         "A=A\r\nDragon=Dragon\r\n\x1a"
         "Dragon=Dragon\r\n",
         1, "DRAGON added to KORVANE.DUN!"},
        {"a missing list is made", std::nullopt, kSection, "Dragon", false, "Dragon=Dragon\r\n", 1,
         "DRAGON added to KORVANE.DUN!"},
        {"no SSTOOLS.INI", "", std::nullopt, "Dragon", false, "Dragon=Dragon\r\n", 1,
         "DRAGON added to KORVANE.DUN!"},
        {"no [KORVANE] section", "Old=Old\r\n", "[FRACTINT]\r\n", "Dragon", false, "Old=Old\r\n", 1,
         "Label [korvane] not found in SSTOOLS.INI"},
        // DOS hands over '"lorenz_three_lobe' and 'lorenz_1"', the others one
        // word holding a blank: no entry's name.
        {"a quoted name with a blank", "Old=Old\r\n", kSection, "\"lorenz_three_lobe lorenz_1\"",
         false, "Old=Old\r\n", 1, kUsageScreen},
        // A picture word longer than a DOS name, or of a device.
        {"a picture word of nine characters", "Old=Old\r\n", kSection, "Dragon DRAGON123", false,
         "Old=Old\r\n", 1, kUsageScreen},
        {"a picture word of a device", "Old=Old\r\n", kSection, "Dragon LPT1", false, "Old=Old\r\n",
         1, kUsageScreen},
        {"a full disk", kNearlyFull + "\x1a", kSection, "Dragon", true, kNearlyFull + "\x1a", 101,
         ""},
    };
    return cases;
}

struct Outcome {
    std::string doneAfter;
    int status;
    std::string screen;
};

// Writes the case's files into the current (scratch) folder.
void prepare(const DoneCase& c) {
    if (c.doneBefore)
        ScratchDir::write("KORVANE.DUN", *c.doneBefore);
    if (c.settings)
        ScratchDir::write("SSTOOLS.INI", *c.settings);
}

// A batch file that calls korvane /D as a batch line does and keeps its exit
// level in LEVEL.TXT (DOSBox ends with 0 whatever it was). A blank before the
// ">": cmd takes "1>" for the output handle.
void writeLevelBatch(const std::string& name) {
    std::string batch = "@echo off\r\nkorvane /D " + name + "\r\n";
    const int levels[] = {255, 101, 100, 5, 3, 2, 1};
    for (int level : levels)
        batch +=
            "if errorlevel " + std::to_string(level) + " goto L" + std::to_string(level) + "\r\n";
    batch += "echo 0 >LEVEL.TXT\r\ngoto end\r\n";
    for (int level : levels)
        batch += ":L" + std::to_string(level) + "\r\necho " + std::to_string(level) +
                 " >LEVEL.TXT\r\ngoto end\r\n";
    batch += ":end\r\n";
    ScratchDir::write("DONE.BAT", batch);
}

int levelWritten() {
    const std::string text = ScratchDir::read("LEVEL.TXT");
    return text.empty() ? -1 : std::atoi(text.c_str());
}

// Files cannot grow beyond the limit in this process and the programs it
// starts, for the lifetime of the object; the signal that the limit raises is
// ignored, so a write fails instead.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(bool active) : active_(active) {
        if (!active_)
            return;
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = kFullDiskBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &saved_);
    }

  private:
    bool active_;
    rlimit saved_{};
};

// Runs every case in a scratch folder of its own through `runOne` and checks
// what it left; `usage` is a line of the build's usage.
template <typename Run>
void checkEveryCase(Run runOne, bool canFillTheDisk, const std::string& usage) {
    for (const DoneCase& c : doneCases()) {
        if (c.diskFull && !canFillTheDisk)
            continue;
        SCOPED_TRACE(c.what);
        ScratchDir folder;
        prepare(c);
        Outcome outcome;
        {
            FileSizeLimit limit(c.diskFull);
            outcome = runOne(c);
        }
        outcome.doneAfter = ScratchDir::read("KORVANE.DUN");
        EXPECT_EQ(outcome.doneAfter, c.doneAfter);
        EXPECT_EQ(outcome.status, c.status);
        if (!c.message.empty()) {
            const std::string& message = c.message == kUsageScreen ? usage : c.message;
            EXPECT_NE(outcome.screen.find(message), std::string::npos) << outcome.screen;
        }
    }
}

const std::string kProgramUsage = "USAGE :  KORVANE [options] parameterfile batchfile";

// The words of the line as a shell or cmd.exe hands them over: split at
// blanks outside double quotes, the quotes taken away.
std::vector<std::string> quotedWords(const std::string& text) {
    std::vector<std::string> words(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

TEST(DoneModeBuilds, LinuxProgram) {
    checkEveryCase(
        [](const DoneCase& c) {
            std::vector<std::string> words{"/D"};
            for (const std::string& word : quotedWords(c.name))
                words.push_back(word);
            auto result =
                testsupport::runPiped(KORVANE_BIN, words, "", fs::current_path().string());
            return Outcome{"", result.status, result.out};
        },
        true, kProgramUsage);
}

// DOSBox's drives write through a buffer that reports every write as done: a
// full disk cannot be made there, so that case is left out.
using Runner = testsupport::BatchRun (*)(const fs::path&, const std::string&,
                                         const testsupport::RuntimeSetup&);

// The case through DONE.BAT in an interpreter, `program` on its PATH.
Outcome runThroughBatch(const DoneCase& c, Runner runner, const fs::path& program) {
    writeLevelBatch(c.name);
    testsupport::RuntimeSetup setup;
    setup.extraTools = {program};
    const testsupport::BatchRun run = runner(fs::current_path(), "DONE.BAT", setup);
    EXPECT_NE(run.status, 124) << "stopped: " << run.errors;
    const int level = levelWritten();
    fs::remove("DONE.BAT");
    fs::remove("LEVEL.TXT");
    return Outcome{"", level, run.screen};
}

TEST(DoneModeBuilds, DosProgramInDosBox) {
    checkEveryCase(
        [](const DoneCase& c) { return runThroughBatch(c, testsupport::runInDosBox, KORVANE_COM); },
        false, "KORVANE.COM only records finished entries (KORVANE /D NAME)");
}

TEST(DoneModeBuilds, WindowsProgramUnderWineCmd) {
    const char* programs = std::getenv("WINDOWS_PROGRAMS_DIR");
    if (programs == nullptr)
        GTEST_SKIP() << "WINDOWS_PROGRAMS_DIR is not set (the Windows stage sets it)";
    ScratchDir tools;  // korvane.exe under the name the batch line calls
    fs::copy_file(fs::path(programs) / "korvane.exe", "KORVANE.EXE");
    const fs::path korvaneExe = fs::absolute("KORVANE.EXE");
    checkEveryCase(
        [&](const DoneCase& c) {
            return runThroughBatch(c, testsupport::runInWineCmd, korvaneExe);
        },
        // The runner copies the programs into its tools folder under the
        // same file-size limit: no full disk here.
        false, kProgramUsage);
}

// On the screen KORVANE.COM draws the page that korvane draws: the same
// characters as the Linux program's page, the title bar white on blue, the
// window's lines white on blue and black on light grey, the cursor at column
// 1 of row 20. SCREEN.COM reads the page back from video memory.
TEST(DosProgram, DrawsKorvanesPageOnTheScreen) {
    ScratchDir folder;
    ScratchDir::write("SSTOOLS.INI", kSection);
    const auto linuxRun =
        testsupport::runPiped(KORVANE_BIN, {"/D", "Dragon"}, "", fs::current_path().string());
    fs::remove("KORVANE.DUN");
    ScratchDir::write("RUN.BAT", "@echo off\r\nkorvane /D Dragon\r\nscreen\r\n");
    testsupport::RuntimeSetup setup;
    setup.extraTools = {KORVANE_COM, SCREEN_COM};
    setup.dosCall = true;  // the program's output stays on the screen
    testsupport::runInDosBox(fs::current_path(), "RUN.BAT", setup);
    const std::string dump = ScratchDir::read("SCREEN.BIN");
    ASSERT_EQ(dump.size(), 4002u);

    auto cell = [&](int column, int row) {
        return dump.substr(((row - 1) * 80 + column - 1) * 2, 2);
    };
    std::string page;
    for (int row = 1; row <= 25; ++row) {
        std::string text;
        for (int column = 1; column <= 80; ++column)
            text += cell(column, row)[0];
        page += text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
    }
    page.erase(page.find_last_not_of('\n') + 1);
    EXPECT_EQ(page + "\n", platform::cp437::fromUtf8(linuxRun.out));
    EXPECT_EQ(cell(27, 1), std::string("K\x1f"));
    EXPECT_EQ(cell(79, 1)[1], '\x1f');
    EXPECT_EQ(cell(26, 13), std::string("D\x1f"));           // "DRAGON added to KORVANE.DUN!"
    EXPECT_EQ(cell(28, 15), std::string("T\x70"));           // " Thanks for Using Korvane! "
    EXPECT_EQ(cell(23, 11), std::string("\xc9\x19"));        // the frame's top left corner
    EXPECT_EQ(dump.substr(4000), std::string("\0\x13", 2));  // column 1, row 20
}

// Anything but /D NAME: KORVANE.COM says what it is for, and ends with 1.
TEST(DosProgram, OtherCommandLinesGetOneLine) {
    ScratchDir folder;
    ScratchDir::write("SSTOOLS.INI", kSection);
    for (const std::string arguments : {"", "FR.PAR RUN.BAT", "/D"}) {
        SCOPED_TRACE(arguments);
        ScratchDir::write("RUN.BAT", "@echo off\r\nkorvane " + arguments +
                                         "\r\nif errorlevel 1 echo 1>LEVEL.TXT\r\n");
        testsupport::RuntimeSetup setup;
        setup.extraTools = {KORVANE_COM};
        auto run = testsupport::runInDosBox(fs::current_path(), "RUN.BAT", setup);
        EXPECT_EQ(levelWritten(), 1);
        EXPECT_NE(run.screen.find("KORVANE.COM only records finished entries (KORVANE /D NAME)"),
                  std::string::npos)
            << run.screen;
        EXPECT_FALSE(fs::exists("KORVANE.DUN"));
        fs::remove("LEVEL.TXT");
    }
}

}  // namespace
