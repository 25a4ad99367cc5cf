// SSTOOLS.INI: the first regular file of that name along "./:" + PATH, its
// [TESSAROM] section shown on the screen and taken into the run state.
#include "tessarom/sstools_section.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/fixtures.h"
#include "support/scratch_dir.h"
#include "support/separator_line.h"
#include "support/without_privileges.h"

namespace {

using tessarom::RunState;

// The result depends on the ScratchDir in force, so it must be called after the test has made one.
std::string here() {
    return std::filesystem::current_path().string();
}

// The folders of a PATH as a Unix shell writes it.
std::vector<std::string> pathFolders(const std::string& pathVariable) {
    // Empty elements have to come through the split, because an empty one ends the search:
    // "@/a::@/b" gives three elements and the third is not reached.
    return platform::splitPathList(pathVariable, ':');
}

// "@" in a PATH or a shown directory stands for the scratch folder.
std::string expandHere(std::string text) {
    // With the scratch folder at /tmp/x, "@/a:@/b" becomes "/tmp/x/a:/tmp/x/b".
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        text.replace(at, 1, here());
        // Steps over the text just put in. Without this a scratch path that holds an "@" itself
        // would be expanded again without end.
        at += here().size();
    }
    return text;
}

// ---- Finding the file ----------------------------------------------------

struct LookupCase {
    const char* name;
    std::vector<std::string> files;        // regular files, relative to the scratch folder
    std::vector<std::string> directories;  // folders, made before the files
    std::vector<std::string> fifos;        // named pipes: not regular files
    // Written with ":" between the elements and "@" for the scratch folder. The current directory
    // is searched before it and need not be named.
    std::string pathVariable;
    // The folder as the reading line will name it: "." for the current directory, otherwise the
    // PATH element without its trailing slash. No value means that no file may be found.
    std::optional<std::string> shownDirectory;
    // Spelled with the letter case on the disk, and not looked at when no file is expected.
    std::string hostPath;  // the file found
};

class SettingsFileLookup : public testing::TestWithParam<LookupCase> {};

// Builds the folders, files and pipes of one case and then checks both the folder to be shown and
// the file that would be opened. The two are separate results, since the shown name need not lead
// to the file on a disk that tells letter cases apart.
TEST_P(SettingsFileLookup, FindsTheFirstRegularFileAlongTheSearchList) {
    const LookupCase& c = GetParam();
    ScratchDir scratch;
    // a and b exist in every case, so a case lists just its additional folders. They must be there
    // before the files, which are written into them.
    for (const char* folder : {"a", "b"})
        std::filesystem::create_directory(folder);
    for (const std::string& folder : c.directories)
        std::filesystem::create_directories(folder);
    for (const std::string& file : c.files)
        ScratchDir::write(file, "[TESSAROM]\n");
    // A pipe would block a reader that opened it with no writer, so the lookup has to judge by the
    // kind of file and not by the name alone.
    for (const std::string& fifo : c.fifos)
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    auto found = tessarom::findSettingsFile(pathFolders(expandHere(c.pathVariable)));
    // Must end the test on a mismatch: the lines below read both optional values, and after this
    // check either both are set or neither is.
    ASSERT_EQ(found.has_value(), c.shownDirectory.has_value());
    if (!found)
        return;
    EXPECT_EQ(found->shownDirectory, expandHere(*c.shownDirectory));
    // canonical() makes "./SSTOOLS.INI" and "SSTOOLS.INI" the same path, so the form in which the
    // lookup builds it does not matter. It fails on a path that does not exist, so the file must
    // still be there.
    EXPECT_EQ(std::filesystem::canonical(found->hostPath),
              std::filesystem::canonical(expandHere(c.hostPath)));
}

// The order is the current directory first, then the PATH elements from left to right. A missing
// folder, a folder of the file's name or a pipe is passed over and the search goes on, whereas an
// empty element ends it even when a later folder has the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileLookup,
    testing::Values(
        LookupCase{"CurrentDirectoryFirst",
                   {"SSTOOLS.INI", "a/SSTOOLS.INI"},
                   {},
                   {},
                   "@/a",
                   ".",
                   "SSTOOLS.INI"},
        LookupCase{"AnyLetterCase", {"a/sstools.ini"}, {}, {}, "@/a", "@/a", "@/a/sstools.ini"},
        LookupCase{"TrailingSlashOfAnElementRemoved",
                   {"a/SSTOOLS.INI"},
                   {},
                   {},
                   "@/a/",
                   "@/a",
                   "@/a/SSTOOLS.INI"},
        LookupCase{"RelativeElement", {"a/SSTOOLS.INI"}, {}, {}, "a", "a", "a/SSTOOLS.INI"},
        LookupCase{"LaterElement", {"b/SSTOOLS.INI"}, {}, {}, "@/a:@/b", "@/b", "@/b/SSTOOLS.INI"},
        LookupCase{
            "EmptyElementEndsTheSearch", {"b/SSTOOLS.INI"}, {}, {}, "@/a::@/b", std::nullopt, ""},
        LookupCase{
            "EmptyFirstElementEndsTheSearch", {"b/SSTOOLS.INI"}, {}, {}, ":@/b", std::nullopt, ""},
        LookupCase{"NoPathSearchesOnlyHere", {"a/SSTOOLS.INI"}, {}, {}, "", std::nullopt, ""},
        LookupCase{"SubdirectoryPassedOver",
                   {"a/SSTOOLS.INI"},
                   {"SSTOOLS.INI"},
                   {},
                   "@/a",
                   "@/a",
                   "@/a/SSTOOLS.INI"},
        // On a Unix disk a folder and a file may differ only in letter case.
        LookupCase{"FolderBesideTheFileInOtherCase",
                   {"a/SSTOOLS.INI"},
                   {"a/sstools.ini"},
                   {},
                   "@/a",
                   "@/a",
                   "@/a/SSTOOLS.INI"},
        LookupCase{"NamedPipePassedOver",
                   {"b/SSTOOLS.INI"},
                   {},
                   {"a/SSTOOLS.INI"},
                   "@/a:@/b",
                   "@/b",
                   "@/b/SSTOOLS.INI"},
        LookupCase{"MissingFolderSkipped",
                   {"b/SSTOOLS.INI"},
                   {},
                   {},
                   "@/nowhere:@/b",
                   "@/b",
                   "@/b/SSTOOLS.INI"},
        LookupCase{"NothingAnywhere", {}, {}, {}, "@/a:@/b", std::nullopt, ""}),
    testsupport::CaseName());

// ---- Reading the section -------------------------------------------------

using testsupport::kSeparatorLine;
// Printed when the section is found, in place of the reading line that the other outcomes show.
const std::string kValuesHeading = kSeparatorLine + "\nSSTOOLS.INI values:\n";

// What one reading leaves behind: the two output streams and the state, which starts fresh so that
// whatever is set in it came from the file.
struct Outcome {
    std::string transcript;
    std::string errors;  // the lines that report an error
    RunState state;
};

// Reads SSTOOLS.INI (already in the scratch folder) as the run's step does.
Outcome readHere() {
    // The empty folder list restricts the search to the current directory.
    Outcome outcome;
    auto location = tessarom::findSettingsFile({});
    // ASSERT_TRUE cannot be used in a function that returns a value. The failure is recorded here,
    // and the return below keeps the empty location from being read.
    EXPECT_TRUE(location.has_value());
    if (!location)
        return outcome;
    ConsoleCapture capture;
    // The function is named without its namespace and is found through the RunState argument.
    capture.run([&](auto& console) { readSettingsFile(*location, outcome.state, console); });
    outcome.transcript = capture.transcript();
    outcome.errors = capture.errors();
    return outcome;
}

// The expected result of one file. The last five fields are compared in every case, so a value
// that lands in the wrong place is noticed as well as one that is lost.
struct SectionCase {
    const char* name;
    std::string file;
    std::string shown;  // after the heading
    std::string videoMode;
    std::string codeName;
    // Values that are not among the three known keys, each followed by one blank. That last blank
    // is what parts them from an answer added later by askStartupParameters.
    std::string startupParms;
    bool overwrite;
    // Tells a NO in the file from no entry at all. Both leave overwrite off, but only the NO
    // settles the matter, so that the overwrite question is not asked.
    bool overwriteGiven;
};

class SettingsSection : public testing::TestWithParam<SectionCase> {};

// The heading is part of the comparison, so nothing may be printed before it and no reading line
// may appear.
TEST_P(SettingsSection, IsShownAndTaken) {
    const SectionCase& c = GetParam();
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", c.file);
    Outcome outcome = readHere();
    EXPECT_EQ(outcome.transcript, kValuesHeading + c.shown);
    EXPECT_EQ(outcome.state.videoMode.str(), c.videoMode);
    EXPECT_EQ(outcome.state.codeName.str(), c.codeName);
    EXPECT_EQ(outcome.state.startupParms.str(), c.startupParms);
    EXPECT_EQ(outcome.state.overwrite, c.overwrite);
    EXPECT_EQ(outcome.state.overwriteGiven, c.overwriteGiven);
}

// Values are put in capitals and shown with ", " between them. A key counts only with its "="
// directly behind it: "VIDEO = SF5" and "VIDEOMODE=SF5" both go to the startup parameters. For the
// wrapping case, A and B take 30 columns each and 2 for each ", ", which makes 64; the 30 of C
// would reach 94, past column 80, so C moves whole to the next line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSection,
    testing::Values(
        SectionCase{"EveryKey",
                    "[fractint]\r\nvideo=SF3\r\n[TESSAROM]\r\nVIDEO=SF5\r\nCODENAME=FOO\r\n"
                    "BATCHOVERWRITE=YES\r\nSOUND=ON\r\n",
                    "VIDEO=SF5, CODENAME=FOO, BATCHOVERWRITE=YES, SOUND=ON\n", "SF5", "FOO",
                    "SOUND=ON ", true, true},
        SectionCase{"LowerCaseHeaderAndValues", "  [tessarom]  \nvideo=sf5\nhertz=440\n",
                    "VIDEO=SF5, HERTZ=440\n", "SF5", "", "HERTZ=440 ", false, false},
        // The blank before the ";" stays with the value.
        SectionCase{"CommentCutBlankKept", "[TESSAROM]\nvideo=sf5 ; my card\n", "VIDEO=SF5 \n",
                    "SF5 ", "", "", false, false},
        SectionCase{"CommentAndEmptyLinesSkipped",
                    "[TESSAROM]\n; my settings\n\n   \n  ;video=sf9\nSOUND=ON\n", "SOUND=ON\n", "",
                    "", "SOUND=ON ", false, false},
        SectionCase{"VideoModeKeyIsAStartupParameter", "[TESSAROM]\nVIDEOMODE=SF5\n",
                    "VIDEOMODE=SF5\n", "", "", "VIDEOMODE=SF5 ", false, false},
        SectionCase{"BlanksAroundTheEqualsSign", "[TESSAROM]\nVIDEO = SF5\n", "VIDEO = SF5\n", "",
                    "", "VIDEO = SF5 ", false, false},
        SectionCase{"BatchOverwriteNo", "[TESSAROM]\nBATCHOVERWRITE=NO\n", "BATCHOVERWRITE=NO\n",
                    "", "", "", false, true},
        SectionCase{"BatchOverwriteY", "[TESSAROM]\nbatchoverwrite=y\n", "BATCHOVERWRITE=Y\n", "",
                    "", "", true, true},
        SectionCase{"BracketInACommentEndsTheSection",
                    "[TESSAROM]\nSOUND=ON\n; see also [fractint]\nVIDEO=SF5\n", "SOUND=ON\n", "",
                    "", "SOUND=ON ", false, false},
        SectionCase{"LastLineWithoutLineEnd", "[TESSAROM]\r\nVIDEO=SF5\r\nSOUND=ON",
                    "VIDEO=SF5, SOUND=ON\n", "SF5", "", "SOUND=ON ", false, false},
        SectionCase{"LastLineBeforeCtrlZ", "[TESSAROM]\r\nSOUND=ON\x1a\x1a\x1aVIDEO=SF5\r\n",
                    "SOUND=ON\n", "", "", "SOUND=ON ", false, false},
        SectionCase{"LaterValueReplacesEarlier", "[TESSAROM]\nVIDEO=SF5\nVIDEO=SF7\n",
                    "VIDEO=SF5, VIDEO=SF7\n", "SF7", "", "", false, false},
        SectionCase{"CodeNameWithRunningNumber", "[TESSAROM]\ncodename=wow027\n",
                    "CODENAME=WOW027\n", "", "WOW", "", false, false},
        // A value that would pass column 80 starts a new screen line; the
        // ", " before that break stays, only the very last one is removed.
        SectionCase{"LongValuesWrapWhole",
                    "[TESSAROM]\nA=" + std::string(28, 'a') + "\nB=" + std::string(28, 'b') +
                        "\nC=" + std::string(28, 'c') + "\n",
                    "A=" + std::string(28, 'A') + ", B=" + std::string(28, 'B') +
                        ", \nC=" + std::string(28, 'C') + "\n",
                    "", "",
                    "A=" + std::string(28, 'A') + " B=" + std::string(28, 'B') +
                        " C=" + std::string(28, 'C') + " ",
                    false, false},
        SectionCase{"EmptySection", "[TESSAROM]\n[FRACTINT]\nvideo=sf5\n", "\n", "", "", "", false,
                    false}),
    testsupport::CaseName());

// TOOLONG has seven letters where five are allowed. The value is still shown, as the showing comes
// before the check, and SOUND=ON behind it must be taken as usual.
TEST(SettingsSection, InvalidCodeNameIsReportedAndClearedAndTheRunGoesOn) {
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", "[TESSAROM]\nCODENAME=TOOLONG\nSOUND=ON\n");
    Outcome outcome = readHere();
    // On the screen the check's message follows the shown value on its line;
    // in a log the value's line ends and the messages are on stderr.
    EXPECT_EQ(outcome.transcript, kValuesHeading + "CODENAME=TOOLONG, \nSOUND=ON\n");
    // The first line comes from the code name check itself, the second adds where the name was
    // found.
    EXPECT_EQ(outcome.errors,
              "Maximum length of the code name is 5 (plus optional 3 digits).\n"
              "The codename specified in SSTOOLS.INI is invalid.\n");
    // The refused name must not stay in the state: with an empty one, askCodeName can still ask in
    // an interactive run.
    EXPECT_EQ(outcome.state.codeName.str(), "");
    EXPECT_EQ(outcome.state.startupParms.str(), "SOUND=ON ");
}

// The GIF file must exist before the reading, because the check looks for it as soon as CODENAME
// is met. Its message therefore stands between the two values, and VIDEO starts on a new line
// after it.
TEST(SettingsSection, CodeNameCheckRunsAtOnceAmongTheValues) {
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", "[TESSAROM]\nCODENAME=FOO\nVIDEO=SF5\n");
    ScratchDir::write("FOO001.GIF", "");
    Outcome outcome = readHere();
    EXPECT_EQ(outcome.transcript, kValuesHeading +
                                      "CODENAME=FOO, \n"
                                      "GIF files with this code name were found.\n"
                                      "The new GIF files will begin with FOO002.GIF\n"
                                      "\n"
                                      "VIDEO=SF5\n");
    EXPECT_EQ(outcome.state.codeName.str(), "FOO");
    // The highest number in use, from FOO001.GIF; the message names the next one.
    EXPECT_EQ(outcome.state.gifNumber, 1);
}

// Files without the section: the reading line says so, then an empty line,
// and nothing is taken.
struct NoSectionCase {
    const char* name;
    // The whole content of the file, byte for byte, since line ends and Ctrl-Z matter to the
    // result.
    std::string file;
};

class WithoutSection : public testing::TestWithParam<NoSectionCase> {};

// The file is written in small letters, yet the reading line names it in capitals behind the shown
// directory. The heading for the values must not appear.
TEST_P(WithoutSection, IsReportedOnTheReadingLine) {
    ScratchDir scratch;
    ScratchDir::write("sstools.ini", GetParam().file);
    Outcome outcome = readHere();
    EXPECT_EQ(outcome.transcript, "reading ./SSTOOLS.INI ... no Tessarom section found\n\n");
    // Two of the cases hold a VIDEO=SF5 that would end up here if their header were accepted.
    EXPECT_EQ(outcome.state.videoMode.str(), "");
    EXPECT_EQ(outcome.state.startupParms.str(), "");
}

// The fixture files are read while the cases are being built, before a test body makes its scratch
// folder the current one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutSection,
    testing::Values(NoSectionCase{"FractintsOwnFile", testsupport::fixtureBytes("ini/sstools.ini")},
                    // The header followed by a comment on its line does not count.
                    NoSectionCase{"HeaderWithComment", "[TESSAROM] ; mine\nVIDEO=SF5\n"},
                    // A section added after the Ctrl-Z that ends this real file is never read.
                    NoSectionCase{"SectionBehindCtrlZ",
                                  testsupport::fixtureBytes("ini/sst_gif.ini") +
                                      "[TESSAROM]\r\nVIDEO=SF5\r\n"},
                    NoSectionCase{"EmptyFile", ""}),
    testsupport::CaseName());

// The section is put in front of a real file, whose first header has to end it. Nothing from that
// file may show up in the values or in the startup parameters.
TEST(SettingsSection, EndsAtTheNextSectionOfARealFile) {
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI",
                      "[TESSAROM]\nvideo=sf7\n" + testsupport::fixtureBytes("ini/sst_sdl.ini"));
    Outcome outcome = readHere();
    EXPECT_EQ(outcome.transcript, kValuesHeading + "VIDEO=SF7\n");
    EXPECT_EQ(outcome.state.videoMode.str(), "SF7");
    EXPECT_EQ(outcome.state.startupParms.str(), "");
}

TEST(SettingsSection, ReadingLineNamesThePathDirectory) {
    ScratchDir scratch;
    std::filesystem::create_directory("fract");
    ScratchDir::write("fract/SSTOOLS.INI", testsupport::fixtureBytes("ini/sst_sdl.ini"));
    // No such file lies in the current directory, so the search goes on to this folder. Its
    // trailing slash is dropped, otherwise the reading line would show two in a row.
    auto location = tessarom::findSettingsFile({here() + "/fract/"});
    ASSERT_TRUE(location.has_value());
    RunState state;
    ConsoleCapture capture;
    capture.run([&](auto& console) { readSettingsFile(*location, state, console); });
    EXPECT_EQ(capture.transcript(),
              "reading " + here() + "/fract/SSTOOLS.INI ... no Tessarom section found\n\n");
}

// Found, then gone before it is opened: the same report, and the run goes on.
TEST(SettingsSection, FileGoneBeforeItIsOpenedIsReported) {
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", "[TESSAROM]\nVIDEO=SF5\n");
    auto location = tessarom::findSettingsFile({});
    ASSERT_TRUE(location.has_value());
    // The lookup has recorded a path and keeps no file open, so removing the file here makes the
    // later opening fail.
    std::filesystem::remove("SSTOOLS.INI");
    RunState state;
    ConsoleCapture capture;
    capture.run([&](auto& console) { readSettingsFile(*location, state, console); });
    // The reading line is ended and an empty line follows, as in the report of a missing section,
    // but the reason goes to stderr.
    EXPECT_EQ(capture.transcript(), "reading ./SSTOOLS.INI ... \n\n");
    EXPECT_EQ(capture.errors(), "Error reading SSTOOLS.INI\n");
    EXPECT_EQ(state.videoMode.str(), "");
}

// The lookup must still find the file, since that takes no right to read it; the failure comes at
// the opening and gives the same report as a file that has gone.
TEST(SettingsSection, FileThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
    ScratchDir scratch;
    ScratchDir::write("SSTOOLS.INI", "[TESSAROM]\nVIDEO=SF5\n");
    ASSERT_EQ(chmod("SSTOOLS.INI", 0), 0);
    // The superuser can read a file in spite of mode 0, so the check would fail in a run as root
    // without this step.
    testsupport::runWithoutPrivileges([] {
        Outcome outcome = readHere();
        EXPECT_EQ(outcome.transcript, "reading ./SSTOOLS.INI ... \n\n");
        EXPECT_EQ(outcome.errors, "Error reading SSTOOLS.INI\n");
        EXPECT_EQ(outcome.state.videoMode.str(), "");
    });
}

}  // namespace
