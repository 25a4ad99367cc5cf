// Whole runs of the real tessarom with the PAR file pattern on the
// command line: the files written byte for byte, the transcript, the listing
// through COMSPEC or our own, the summary, the stops, and a run as a user sees
// it in a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "listing_and_summary.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/terminal_session.h"
#include "support/windows_launch.h"

namespace {

namespace fs = std::filesystem;
using Environment = std::vector<std::pair<std::string, std::string>>;

// No SSTOOLS.INI along the PATH and no command interpreter: our own listing.
const Environment kPlainMachine = {{"PATH", ""}, {"COMSPEC", ""}};

// The guard jumps to an END label it does not hold; NEWPARS.BAT supplies ":END" as its last line.
// It is expected just where no VIDEO= was given: the runs with VIDEO=SF5 expect a NEWPARS.BAT that
// goes straight from its header to the CALL lines.
const std::string kGuard =
    "@IF \"%1\" == \"\" GOTO NOVIDEO\r\n"
    "@GOTO START\r\n"
    ":NOVIDEO\r\n"
    "@ECHO Please enter a video mode (e.g. SF5) as command line parameter.\r\n"
    "@GOTO END\r\n"
    ":START\r\n";

// The box-drawing character takes three bytes in UTF-8, so this line is 80 columns wide but 240
// bytes long. Compare it as bytes and don't use its size() as a width.
const std::string kSeparator = [] {
    std::string line;
    for (int i = 0; i < 80; ++i)
        line += "\xE2\x94\x80";
    return line;
}();

// The working directory is read at the moment of the call, so a test must have put its files in
// the current directory before it calls this. With the default empty input a run that gets as far
// as the video mode question stops with status 99; tests that leave input out therefore pass
// VIDEO= on the command line.
testsupport::PipedResult run(const std::vector<std::string>& args, const std::string& input = "",
                             Environment environment = kPlainMachine) {
    return testsupport::runPiped(TESSAROM_BIN, args, input, fs::current_path().string(),
                                 std::move(environment));
}

// An interpreter by the name of DOS's that notes the words it was started
// with and lists nothing.
Environment fakeInterpreter() {
    // printf repeats its format for each argument, so every word lands on a line of its own and
    // two words glued together would show up in comspec.args. The " listing" line goes to the
    // output, where it marks the place of the directory listing in the transcript.
    ScratchDir::write("COMMAND.COM",
                      "#!/bin/sh\nprintf '%s\\n' \"$@\" > comspec.args\necho ' listing'\n");
    // A script started through its "#!" line needs the execute bit, which writing the file is not
    // relied on to set.
    chmod("COMMAND.COM", 0755);
    // The path is absolute, and its file name is one that isDosCommandInterpreter accepts. Under
    // another name the built-in listing would appear and comspec.args would not be written.
    return {{"PATH", ""}, {"COMSPEC", (fs::current_path() / "COMMAND.COM").string()}};
}

// Builds the text of a PAR file with one minimal entry for each name, in the order given and with
// DOS line ends: {"A"} gives "A {", "  type=mandel" and "}". Names go in unchanged, in their own
// letter case, and an empty list gives an empty text.
std::string entries(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += name + " {\r\n  type=mandel\r\n}\r\n";
    return text;
}

// The size test has to come first: with a text shorter than the tail the unsigned subtraction
// would wrap round and compare() would throw. A failed match then prints the output instead of
// ending the test with an exception.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives the names in whatever order the directory yields them, so callers should not rely on the
// order. The extension counts in all capitals or all small letters; a directory named like a batch
// file counts too, and a bare ".BAT" does not.
std::vector<std::string> batchFilesIn(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(dir)) {
        std::string name = item.path().filename().string();
        if (name.size() > 4 && (name.ends_with(".BAT") || name.ends_with(".bat")))
            found.push_back(name);
    }
    return found;
}

TEST(TessaromRun, OneParFileTranscriptAndListingThroughComspec) {
    SKIP_UNDER_WINE(
        "Wine sets COMSPEC to its own cmd.exe whatever the caller gives "
        "(COMSPEC= and COMSPEC=Z:\\tmp\\COMMAND.COM both read C:\\windows\\system32\\cmd.exe)");
    // The scratch directory must exist before fakeInterpreter() is called below, because that
    // writes COMMAND.COM into the current directory and puts its full path in COMSPEC.
    ScratchDir dir;
    ScratchDir::write("fractals.par", entries({"Spiral1", "Spiral2", "Big-Zoom!"}));
    // Numbering goes on from the code name: after wow027 the three entries get 028, 029 and 030.
    // This file collides with the second, whose line is kept behind "rem" and still uses up its
    // number, which leaves two new GIF files.
    ScratchDir::write("WOW029.GIF", "");
    auto result =
        run({"fractals.par", "VIDEO=sf5", "CODENAME=wow027", "x=1"}, "", fakeInterpreter());
    EXPECT_EQ(result.status, 0) << result.err;
    // One cell of the file list is 16 columns wide: eight for the name and eight blanks, where the
    // check mark would stand if FRACTALS.BAT had existed.
    std::string entry = "FRACTALS        ";
    // The output is compared whole, so a stray question, blank line or message anywhere in the run
    // fails here. The file was written as fractals.par, yet its name appears in capitals
    // throughout.
    EXPECT_EQ(result.out,
              "\nTessarom 3.0 generates batch files for Fractint PAR files.\n"
              "May your day be as colourful as your fractals!\n" +
                  kSeparator +
                  "\nFRACTALS.PAR files in current directory (\xE2\x88\x9A when batchfile exists) "
                  ":\n\n" +
                  entry + "\n" + kSeparator +
                  "\n\n"
                  " FRACTINT VIDEO=SF5 @FRACTALS.PAR/SPIRAL1 X=1 BATCH=YES SAVENAME=WOW028\n"
                  " rem FRACTINT VIDEO=SF5 @FRACTALS.PAR/SPIRAL2 X=1 BATCH=YES SAVENAME=WOW029\n"
                  " FRACTINT VIDEO=SF5 @FRACTALS.PAR/BIG-ZOOM! X=1 BATCH=YES SAVENAME=WOW030\n"
                  "\n"
                  " listing\n"
                  "\n"
                  "Batch file FRACTALS.BAT generated.\n"
                  "Running the new batch(es) will produce 2 new GIF files.\n"
                  "One line was commented out because a GIF file exists.\n");
    // The interpreter gets three separate words. With a single PAR file the listing is asked for
    // that one batch file, not for a pattern.
    EXPECT_EQ(ScratchDir::read("comspec.args"), "/c\nDIR\nFRACTALS.BAT\n");
    // A single PAR file needs no master batch file to call the others.
    EXPECT_FALSE(fs::exists("NEWPARS.BAT"));
}

TEST(TessaromRun, TwoParFilesWithoutVideoModeWriteTheNewparsExample) {
    ScratchDir dir;
    ScratchDir::write("FRACTALS.PAR", entries({"A"}));
    ScratchDir::write("SPIRALS.PAR", entries({"B"}));
    auto result = run({"*.PAR"}, "\n");  // the video mode question answered empty
    ASSERT_EQ(result.status, 0) << result.err;
    // Read back after the status check, so that a run that stopped early reports its own error
    // text and not a missing file.
    std::string newPars = ScratchDir::read("NEWPARS.BAT");
    // Batch files come in directory order: compare the CALL pairs as a set.
    std::string fractalsCall = "CALL FRACTALS.BAT %1\r\n@IF ERRORLEVEL 2 GOTO END\r\n";
    // ERRORLEVEL 2 is true for exit codes of 2 and above, so each CALL is followed by a way out to
    // END that skips the remaining batch files.
    std::string spiralsCall = "CALL SPIRALS.BAT %1\r\n@IF ERRORLEVEL 2 GOTO END\r\n";
    std::string head =
        "@rem  This batch can be used to call the latest batch files\r\n"
        "@rem  that were generated by Tessarom.\r\n\r\n" +
        kGuard;
    // Both orders of the two CALL pairs are accepted, but header, guard and the closing label must
    // match byte for byte.
    EXPECT_TRUE(newPars == head + fractalsCall + spiralsCall + ":END\r\n" ||
                newPars == head + spiralsCall + fractalsCall + ":END\r\n")
        << newPars;
    // The hint to enter a video mode belongs to runs where the question was answered empty; with
    // VIDEO= on the command line the summary ends one sentence earlier.
    EXPECT_TRUE(endsWith(result.out,
                         "\n2 PAR files found, 0 batch files existed, 2 batch files generated.\n"
                         "Running the new batch(es) will produce 2 new GIF files.\n\n"
                         "Run NEWPARS.BAT to execute all new batch files at once.\n"
                         "Enter a videomode (e.g. SF7) as a command line parameter for "
                         "NEWPARS.BAT.\n"))
        << result.out;
}

// The sum behind the 8: A, B and C hold 3 + 4 + 3 = 10 entries, and two of those have a GIF file
// already. The entry in D.PAR is not counted, since "-o-" leaves the existing D.BAT alone.
TEST(TessaromRun, FourParFilesSummary) {
    ScratchDir dir;
    ScratchDir::write("A.PAR", entries({"a1", "a2", "a3"}));
    ScratchDir::write("B.PAR", entries({"b1", "b2", "b3", "b4"}));
    ScratchDir::write("C.PAR", entries({"c1", "c2", "c3"}));
    ScratchDir::write("D.PAR", entries({"d1"}));
    ScratchDir::write("D.BAT", "keep me");
    // Without a code name the entry's own name is the GIF name. This file and the next differ in
    // letter case from entry a2 and from each other's style, so they also check that the lookup
    // ignores case.
    ScratchDir::write("A2.GIF", "");
    ScratchDir::write("c3.gif", "");
    auto result = run({"-o-", "*.PAR"}, "\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(endsWith(result.out,
                         "\n4 PAR files found, 1 batch files existed, 3 batch files generated.\n"
                         "Running the new batch(es) will produce 8 new GIF files.\n"
                         "2 lines were commented out because GIF files exist.\n"
                         "\n"
                         "Run NEWPARS.BAT to execute all new batch files at once.\n"
                         "Enter a videomode (e.g. SF7) as a command line parameter for "
                         "NEWPARS.BAT.\n"))
        << result.out;
    EXPECT_EQ(ScratchDir::read("D.BAT"), "keep me");
    // The master batch file calls just the batch files written in this run, so one that was kept
    // must not appear in it.
    EXPECT_EQ(ScratchDir::read("NEWPARS.BAT").find("CALL D.BAT"), std::string::npos);
}

TEST(TessaromRun, OverwriteOnWritesEveryBatchFileAgain) {
    ScratchDir dir;
    ScratchDir::write("A.PAR", entries({"a"}));
    ScratchDir::write("B.PAR", entries({"b"}));
    ScratchDir::write("A.BAT", "old");
    ScratchDir::write("B.BAT", "old");
    auto result = run({"-o+", "*.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    // With "-o+" the count of existing batch files drops out of the first line, although both
    // files were there before the run.
    EXPECT_TRUE(endsWith(result.out,
                         "\n2 PAR files found, 2 batch files generated.\n"
                         "Running the new batch(es) will produce 2 new GIF files.\n\n"
                         "Run NEWPARS.BAT to execute all new batch files at once.\n"))
        << result.out;
    EXPECT_NE(ScratchDir::read("A.BAT"), "old");
    EXPECT_NE(ScratchDir::read("NEWPARS.BAT").find("CALL B.BAT %1"), std::string::npos);
}

// PAR files are read through a buffer of fixed size: one of 64 MB (its tail
// a hole in the disk, so the test costs no disk space) takes no more memory
// than a small one.
TEST(TessaromRun, MemoryDoesNotGrowWithTheParFile) {
    ScratchDir dir;
    ScratchDir::write("SMALL.PAR", entries({"a", "b"}));
    ScratchDir::write("BIG.PAR", entries({"a", "b"}));
    // Growing the file adds zero bytes after the two entries, so they stay at the front and 64 MB
    // of zeros follow them: 64 << 20 is 67,108,864 bytes.
    fs::resize_file("BIG.PAR", 64 << 20);
    // The small run measures what the program needs anyway. Taking it away from the big run leaves
    // the share that depends on the size of the file.
    auto small = run({"SMALL.PAR", "VIDEO=SF5"});
    auto big = run({"BIG.PAR", "VIDEO=SF5"});
    ASSERT_EQ(small.status, 0) << small.err;
    ASSERT_EQ(big.status, 0) << big.err;
    // Shows that the big file was really processed; a run that gave up on it early would also use
    // little memory.
    EXPECT_NE(ScratchDir::read("BIG.BAT").find("@BIG.PAR/B BATCH=YES SAVENAME=B\r\n"),
              std::string::npos);
    // The limit is 8 MB, given in kilobytes. It leaves room for variation between runs, while
    // holding the 64 MB file in memory would exceed it by far.
    EXPECT_LT(big.peakKilobytes - small.peakKilobytes, 8 * 1024)
        << "small: " << small.peakKilobytes << " KB, big: " << big.peakKilobytes << " KB";
}

TEST(TessaromRun, NothingWrittenGivesTheThreeLineSummary) {
    ScratchDir dir;
    ScratchDir::write("A.PAR", entries({"a"}));
    // A batch file that cannot be opened for the overwrite test: no question, left alone.
    fs::create_directory("A.BAT");
    auto result = run({"A.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(endsWith(result.out,
                         "\n1 PAR files found\n"
                         "All batch files existed\n"
                         "Overwrite was not enabled: No batch files were generated\n"))
        << result.out;
    // With no new batch file there is nothing to call, so the master batch file is not created
    // either.
    EXPECT_FALSE(fs::exists("NEWPARS.BAT"));
}

TEST(TessaromRun, ListingArgument) {
    SKIP_UNDER_WINE(
        "Wine sets COMSPEC to its own cmd.exe whatever the caller gives "
        "(COMSPEC= and COMSPEC=Z:\\tmp\\COMMAND.COM both read C:\\windows\\system32\\cmd.exe)");
    struct Case {
        std::vector<std::string> args;
        std::string argument;
    };
    // The argument follows what the user typed: a pattern keeps its stem and gets the extension
    // BAT, so m* becomes M*.BAT, while an indirect file is passed on under its own name in
    // capitals. Each case selects the same two PAR files.
    const Case cases[] = {
        {{"m*", "VIDEO=SF5"}, "M*.BAT"},
        {{"*.par", "VIDEO=SF5"}, "*.BAT"},
        {{"@list.txt", "VIDEO=SF5"}, "LIST.TXT"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps the comspec.args of the case before from being
        // read as the result of this one.
        ScratchDir dir;
        ScratchDir::write("MA.PAR", entries({"x"}));
        ScratchDir::write("MB.PAR", entries({"y"}));
        ScratchDir::write("LIST.TXT", "ma\r\nmb\r\n");
        auto result = run(c.args, "", fakeInterpreter());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ScratchDir::read("comspec.args"), "/c\nDIR\n" + c.argument + "\n");
    }
}

TEST(TessaromRun, OnlyADosOrWindowsInterpreterInComspecIsStarted) {
    SKIP_UNDER_WINE(
        "Wine sets COMSPEC to its own cmd.exe whatever the caller gives "
        "(COMSPEC= and COMSPEC=Z:\\tmp\\COMMAND.COM both read C:\\windows\\system32\\cmd.exe)");
    // These calls pin down the rule: the part after the last slash or backslash is compared as a
    // whole and without regard to letter case. CMD passes even without an extension, whereas
    // xcmd.exe and command.sh fail although they contain or resemble an accepted name.
    EXPECT_TRUE(tessarom::isDosCommandInterpreter("C:\\DOS\\COMMAND.COM"));
    EXPECT_TRUE(tessarom::isDosCommandInterpreter("c:/windows/system32/cmd.exe"));
    EXPECT_TRUE(tessarom::isDosCommandInterpreter("4dos.com"));
    EXPECT_TRUE(tessarom::isDosCommandInterpreter("/opt/dos/CMD"));
    EXPECT_FALSE(tessarom::isDosCommandInterpreter("/bin/sh"));
    EXPECT_FALSE(tessarom::isDosCommandInterpreter("/usr/bin/command.sh"));
    EXPECT_FALSE(tessarom::isDosCommandInterpreter("/usr/bin/xcmd.exe"));

    // A Unix shell there would take "/c" for a file to run: the built-in listing shows instead.
    ScratchDir dir;
    ScratchDir::write("MA.PAR", entries({"x"}));
    // A bait: if this script is ever started it leaves a file RAN behind, which the last check of
    // the test looks for.
    ScratchDir::write("c", "#!/bin/sh\ntouch RAN\n");
    chmod("c", 0755);
    auto result = run({"MA.PAR", "VIDEO=SF5"}, "", {{"PATH", ""}, {"COMSPEC", "/bin/sh"}});
    EXPECT_EQ(result.status, 0) << result.err;
    // The heading and the padded name column come from the built-in listing, so together with the
    // absence of RAN they show which way the listing was made.
    EXPECT_NE(result.out.find(" Directory of "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("MA       BAT "), std::string::npos) << result.out;
    EXPECT_FALSE(fs::exists("RAN"));
}

TEST(TessaromRun, IndirectFileKeepsTheLetterCaseItGives) {
    ScratchDir dir;
    ScratchDir::write("MANDEL.PAR", entries({"m"}));
    ScratchDir::write("JULIA.PAR", entries({"j"}));
    // The list gives one name in small letters while both files on disk are in capitals, so the
    // lookup must ignore case and the output must follow the list. It is also out of alphabetical
    // order on purpose for the NEWPARS.BAT check.
    ScratchDir::write("LIST.TXT", "mandel\r\nJULIA\r\n");
    auto result = run({"@LIST.TXT", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string batch = ScratchDir::read("mandel.BAT");
    EXPECT_EQ(batch.substr(0, batch.find("\r\n")),
              "@rem  Fractint batch file for mandel.PAR (created with Tessarom 3.0)");
    // The file name keeps its small letters here, but the entry name m is still turned into
    // capitals, both after the slash and in SAVENAME.
    EXPECT_NE(batch.find("FRACTINT VIDEO=SF5 @mandel.PAR/M BATCH=YES SAVENAME=M\r\n"),
              std::string::npos);
    // Sorted list order: JULIA before mandel.
    EXPECT_EQ(ScratchDir::read("NEWPARS.BAT"),
              "@rem  This batch can be used to call the latest batch files\r\n"
              "@rem  that were generated by Tessarom.\r\n\r\n"
              "CALL JULIA.BAT %1\r\n@IF ERRORLEVEL 2 GOTO END\r\n"
              "CALL mandel.BAT %1\r\n@IF ERRORLEVEL 2 GOTO END\r\n:END\r\n");
}

TEST(TessaromRun, OwnDirListingWithoutComspec) {
    SKIP_UNDER_WINE(
        "Wine sets COMSPEC to its own cmd.exe whatever the caller gives "
        "(COMSPEC= and COMSPEC=Z:\\tmp\\COMMAND.COM both read C:\\windows\\system32\\cmd.exe)");
    ScratchDir dir;
    ScratchDir::write("fractals.par", entries({"a", "b"}));
    // The name is given without an extension and in another letter case than the file; PAR is
    // assumed and fractals.par is found. The default environment has an empty COMSPEC, which
    // brings up the program's own listing.
    auto result = run({"FRACTALS", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Size, free space, date and time differ from run to run, so they are matched by shape: digits
    // with commas, three pairs of digits for the date, and a 12-hour time closed by "a" or "p".
    // The fixed text around them also pins the blank lines.
    std::regex listing(
        "\n\n Directory of " + fs::current_path().string() +
        "\n\nFRACTALS BAT +[0-9,]+ [0-9]{2}-[0-9]{2}-[0-9]{2} +[0-9]{1,2}:[0-9]{2}[ap]\n"
        " +1 file\\(s\\) +[0-9,]+ bytes\n\nBatch file FRACTALS.BAT generated.\n");
    EXPECT_TRUE(std::regex_search(result.out, listing)) << result.out;
}

TEST(TessaromRun, StopsWith99BeforeAnyBatchFile) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string expected;  // in the output
    };
    // The cases follow the stops in turn: the usage text, even when a PAR pattern comes along;
    // unknown options, echoed in capitals with just their first dash taken as the option sign; a
    // code name of seven letters where five are allowed; a wildcard in a code name; a pattern
    // without a match; and input that ends before the question is answered.
    const Case cases[] = {
        {{"/?"}, "", " e.g. Tessarom -o+ M*.PAR VIDEO=SF7 CODENAME=WOW027 SOUND=ON HERTZ=440\n"},
        {{"?", "*.PAR"},
         "",
         " Tessarom [o[+|-]] [PAR files] [VIDEO=<mode>] [CODENAME=xxxxx[nnn]] [parms]\n"},
        {{"-x", "*.PAR"}, "", kSeparator + "\nUnknown option -X\n"},
        {{"--o", "*.PAR"}, "", "\nUnknown option --O\n"},
        {{"*.PAR", "CODENAME=TOOLONG"},
         "",
         "\nMaximum length of the code name is 5 (plus optional 3 digits).\n"},
        {{"*.PAR", "CODENAME=A.B*"}, "", "\nIllegal character * in the specified code name.\n"},
        {{"NONE*"}, "", "NONE*.PAR: no files found in the current directory !\n"},
        {{"*.PAR"}, "", "Video mode (e.g. SF5) (optional)  : "},  // the input ends at the question
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        // Two PAR files are there in each case, so an empty set of batch files means that the
        // program stopped first and not that it had nothing to write.
        ScratchDir::write("A.PAR", entries({"a"}));
        ScratchDir::write("B.PAR", entries({"b"}));
        auto result = run(c.args, c.input);
        EXPECT_EQ(result.status, 99) << c.args[0];
        EXPECT_NE(result.out.find(c.expected), std::string::npos) << c.args[0] << "\n"
                                                                  << result.out;
        // In the last case this also shows that the video mode is asked for before the first batch
        // file is created.
        EXPECT_TRUE(batchFilesIn(fs::current_path()).empty()) << c.args[0];
    }
}

TEST(TessaromRun, FailedCreationsAreReportedAndNotCounted) {
    ScratchDir dir;
    ScratchDir::write("A.PAR", entries({"a"}));
    ScratchDir::write("B.PAR", entries({"b"}));
    fs::create_directory("B.BAT");  // B.BAT cannot be created
    fs::create_directory("C.PAR");  // a PAR file that cannot be read
    auto result = run({"-o+", "*.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\nCan't create B.BAT (access denied).\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\nCan't open C.PAR (access denied): no batch file written.\n"),
              std::string::npos);
    // The directory C.PAR counts as found, so the three add up as one written and two failed. The
    // hint to run NEWPARS.BAT is missing because one new batch file came out, though NEWPARS.BAT
    // itself is written, as the next check shows.
    EXPECT_TRUE(endsWith(result.out,
                         "\n3 PAR files found, 1 batch files generated.\n"
                         "2 batch files could not be written.\n"
                         "Running the new batch(es) will produce 1 new GIF files.\n"))
        << result.out;
    EXPECT_EQ(ScratchDir::read("NEWPARS.BAT"),
              "@rem  This batch can be used to call the latest batch files\r\n"
              "@rem  that were generated by Tessarom.\r\n\r\n"
              "CALL A.BAT %1\r\n@IF ERRORLEVEL 2 GOTO END\r\n:END\r\n");
}

TEST(TessaromRun, FailedNewparsIsReported) {
    ScratchDir dir;
    ScratchDir::write("A.PAR", entries({"a"}));
    ScratchDir::write("B.PAR", entries({"b"}));
    fs::create_directory("NEWPARS.BAT");
    // Failing to create the master batch file comes after the others are written, so it costs
    // neither those files nor the exit status of 0; the closing hint just gives way to a message.
    auto result = run({"*.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Can't create NEWPARS.BAT (access denied).\n"), std::string::npos);
    EXPECT_TRUE(endsWith(result.out,
                         "2 batch files generated.\n"
                         "Running the new batch(es) will produce 2 new GIF files.\n\n"
                         "NEWPARS.BAT could not be written.\n"))
        << result.out;
    EXPECT_TRUE(fs::exists("A.BAT") && fs::exists("B.BAT"));
}

TEST(TessaromRun, RealParFiles) {
    ScratchDir dir;
    for (std::string name :
         {"96_msg_3.par", "ckp375.par", "diverse.par", "adhifs01.par", "lgd-0003.par"}) {
        fs::copy_file(fs::path(TESSAROM_FIXTURES_DIR) / "par" / name, name);
    }
    auto result = run({"-o+", "*.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;

    for (std::string name : {"96_MSG_3", "CKP375", "DIVERSE", "ADHIFS01", "LGD-0003"}) {
        std::string batch = ScratchDir::read(name + ".BAT");
        // An empty batch would slip through the searches for forbidden characters below, so it
        // ends the test here.
        ASSERT_FALSE(batch.empty()) << name;
        EXPECT_TRUE(endsWith(batch, "\r\n:END\r\n")) << name;
        // Once the proper line ends are removed, any CR or LF left over was a lone one that came
        // in from the PAR text and would break a command line. 0x1A is the DOS end-of-file
        // character and could cut the batch short.
        EXPECT_EQ(std::regex_replace(batch, std::regex("\r\n"), "").find_first_of("\r\n\x1A"),
                  std::string::npos)
            << name;
        // Outside quotes the interpreter takes these as redirection or a pipe, so a single one
        // copied from a PAR file could overwrite a file instead of rendering an entry.
        EXPECT_EQ(batch.find_first_of("<>|"), std::string::npos) << name;
    }
    // A "{" in a comment no longer swallows the entries after it.
    std::string msg = ScratchDir::read("96_MSG_3.BAT");
    EXPECT_NE(msg.find("@96_MSG_3.PAR/ICECAVE BATCH"), std::string::npos);
    EXPECT_NE(msg.find("@96_MSG_3.PAR/CLAZMRE BATCH"), std::string::npos);
    // Separator lines "{====}" close at once: every named entry is there.
    std::string ckp = ScratchDir::read("CKP375.BAT");
    const std::regex namedEntry("@CKP375\\.PAR/[A-Z0-9]");
    // A default-constructed iterator marks the end, so the distance is the number of matches. The
    // iterators refer to ckp and namedEntry, which must both stay alive while they are used.
    auto named = std::distance(std::sregex_iterator(ckp.begin(), ckp.end(), namedEntry),
                               std::sregex_iterator());
    EXPECT_EQ(named, 34);
    // This and the next check catch header lines without a name that were taken for entries: they
    // would leave a blank or a brace right after the slash.
    EXPECT_EQ(ckp.find("@CKP375.PAR/ "), std::string::npos);
    EXPECT_EQ(ckp.find("@CKP375.PAR/{"), std::string::npos);
    EXPECT_NE(ckp.find("@CKP375.PAR/A0351 "), std::string::npos);
    EXPECT_NE(ckp.find("@CKP375.PAR/CKP0375 "), std::string::npos);
    // "%" reaches Fractint through the batch language's escape.
    EXPECT_NE(ScratchDir::read("ADHIFS01.BAT")
                  .find("@ADHIFS01.PAR/SQU925%% BATCH=YES SAVENAME=SQU925\r\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("Entry BRAD>LEE>ME left out"), std::string::npos);
    EXPECT_NE(result.out.find("Entry 1.READ_THIS<F2> left out"), std::string::npos);
    // Entries are dropped for three separate reasons, each with its own count. The second is about
    // names that become equal when cut to 18 characters: the earlier one keeps its line.
    EXPECT_NE(result.out.find("\n7 entries were left out: their names hold <, >, |, &, ^ or "
                              "control characters.\n"
                              "2 entries were left out: earlier ones share their first 18 "
                              "characters.\n"
                              "18 header lines name no entry and got no FRACTINT line.\n"),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(
        endsWith(result.out, "\nRun NEWPARS.BAT to execute all new batch files at once.\n"));
}

TEST(TessaromRun, ScreenInATerminal) {
    ScratchDir dir;
    ScratchDir::write("mb.par", entries({"one", "two"}));
    ScratchDir::write("MA.PAR", entries({"three"}));
    ScratchDir::write("MA.BAT", "old");
    testsupport::SessionOptions options;
    options.args = {"-o+", "m*", "VIDEO=SF5", "CODENAME=WOW"};
    options.workingDirectory = fs::current_path().string();
    options.environment = kPlainMachine;
    options.columns = 100;  // the program keeps to 80 columns whatever the width
    testsupport::TerminalSession session(TESSAROM_BIN, options);
    // Waiting for the last line of the summary first means that a run that hangs or stops early
    // fails here with its screen shown. The exit status and the final screen are read after that.
    ASSERT_TRUE(session.waitForText("Run NEWPARS.BAT to execute all new batch files at once."))
        << session.screenText();
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(session.terminalModesRestored());
    std::string screen = session.screenText();
    // The list is sorted and shown in capitals whatever the case on disk. MA has its check mark
    // because MA.BAT existed; name, blank and mark take 4 columns, and 12 blanks fill the cell to
    // 16 before MB starts.
    EXPECT_NE(
        screen.find("M*.PAR files in current directory (\xE2\x88\x9A when batchfile exists) :\n\n"
                    "MA \xE2\x88\x9A" +
                    std::string(12, ' ') + "MB\n"),
        std::string::npos)
        << screen;
    // The progress note must have been wiped from the screen by the time the run ends.
    EXPECT_EQ(screen.find("sorting ..."), std::string::npos);
    EXPECT_NE(screen.find("\n2 PAR files found, 2 batch files generated.\n"
                          "Running the new batch(es) will produce 3 new GIF files.\n"),
              std::string::npos)
        << screen;
}

}  // namespace

// A single percent sign would start a parameter or variable in a batch line. On disk the file is
// still A%B.BAT; the doubling belongs to the text inside the batch files, where the interpreter
// turns it back into one.
TEST(TessaromRun, APercentInAParFileNameIsDoubledInTheLinesThatRun) {
    ScratchDir dir;
    ScratchDir::write("A%B.PAR", entries({"X"}));
    ScratchDir::write("C.PAR", entries({"Y"}));
    auto result = run({"*.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string batch = ScratchDir::read("A%B.BAT");
    EXPECT_NE(batch.find("@rem  Fractint batch file for A%%B.PAR "), std::string::npos) << batch;
    EXPECT_NE(batch.find("FRACTINT VIDEO=SF5 @A%%B.PAR/X BATCH=YES SAVENAME=X\r\n"),
              std::string::npos)
        << batch;
    // The sign in the file name is doubled while the one in %1 stays single, since that one must
    // be replaced by the video mode when the batch runs.
    EXPECT_NE(ScratchDir::read("NEWPARS.BAT").find("CALL A%%B.BAT %1\r\n"), std::string::npos);
}

TEST(TessaromRun, NewparsParNeverReplacesTheMasterBatchFile) {
    ScratchDir dir;
    // By the usual rule this PAR file would get a batch file named NEWPARS.BAT, the very name of
    // the master. Even with "-o+" it is refused, reported and counted as not written.
    ScratchDir::write("NEWPARS.PAR", entries({"X"}));
    ScratchDir::write("OTHER.PAR", entries({"Y"}));
    auto result = run({"-o+", "*.PAR", "VIDEO=SF5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("NEWPARS.PAR left out: its batch file would replace NEWPARS.BAT."),
              std::string::npos)
        << result.out;
    std::string master = ScratchDir::read("NEWPARS.BAT");
    EXPECT_EQ(master.find("CALL NEWPARS.BAT"), std::string::npos) << master;
    EXPECT_NE(master.find("CALL OTHER.BAT %1\r\n"), std::string::npos) << master;
    // The master must be complete to its last label, which shows that it was written as a master
    // and not overwritten by a batch for the entry X.
    EXPECT_TRUE(endsWith(master, "@IF ERRORLEVEL 2 GOTO END\r\n:END\r\n")) << master;
    EXPECT_NE(result.out.find("One batch file could not be written."), std::string::npos)
        << result.out;
}

// An answer file written line by line: the overwrite key takes the first byte
// that answers it, and a line end right after that byte belongs to it, so the
// next line answers the next question.
TEST(TessaromRun, PipedOverwriteAnswerTakesTheLineEndAfterIt) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string batchFile;  // the one written
        std::string video;      // its VIDEO= value
    };
    // Traced for "y\nSF5\n": y answers the overwrite question, the line end goes with it, and SF5
    // is left for the video mode. In "y\n\n" the second line end is an empty answer, which gives
    // VIDEO=%1. With "x\ny\n" neither x nor its line end answers, so reading goes on to y.
    const Case cases[] = {
        {{"MANDEL.PAR"}, "y\nSF5\n", "MANDEL.BAT", "SF5"},
        {{"MANDEL.PAR"}, "y\r\nSF5\r\n", "MANDEL.BAT", "SF5"},
        {{"MANDEL.PAR"}, "ySF5\n", "MANDEL.BAT", "SF5"},
        {{"MANDEL.PAR"}, "x\ny\nSF5\n", "MANDEL.BAT", "SF5"},  // the first byte that answers
        {{"MANDEL.PAR"}, "y\n\n", "MANDEL.BAT", "%1"},         // one line end only
        {{"*.PAR"}, "nSF5\n", "SPIRAL.BAT", "SF5"},
        {{"*.PAR"}, "n\nSF5\n", "SPIRAL.BAT", "SF5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " with " + c.input);
        ScratchDir dir;
        ScratchDir::write("MANDEL.PAR", entries({"m1"}));
        ScratchDir::write("MANDEL.BAT", "@rem written before\r\n");
        // The cases that answer n need a second PAR file: with MANDEL.BAT kept, SPIRAL.BAT is
        // where the video mode can be seen.
        if (c.args[0] == "*.PAR")
            ScratchDir::write("SPIRAL.PAR", entries({"s1"}));
        auto result = run(c.args, c.input);
        ASSERT_EQ(result.status, 0) << result.out << result.err;
        // The blank and "@" after the value make the match exact, so a leftover character that
        // slipped into the video mode would fail.
        EXPECT_NE(ScratchDir::read(c.batchFile).find("VIDEO=" + c.video + " @"), std::string::npos)
            << ScratchDir::read(c.batchFile);
        const bool overwritten = c.batchFile == "MANDEL.BAT";
        // Checks both directions at once: the old text must be gone after y and untouched after n.
        EXPECT_EQ(ScratchDir::read("MANDEL.BAT") == "@rem written before\r\n", !overwritten);
    }
}

// `yes | tessarom ...`, as scripts answer such questions.
TEST(TessaromRun, YesPipedIntoTheRunAnswersTheOverwriteQuestion) {
    ScratchDir dir;
    ScratchDir::write("MANDEL.PAR", entries({"m1"}));
    ScratchDir::write("MANDEL.BAT", "@rem written before\r\n");
    // The first word after the script becomes $0, so the program's path needs no quoting inside
    // the script. PATH is empty, hence the full path of yes. The pipeline's status is that of its
    // last command, so yes being cut off does not matter. VIDEO= is given because the endless y
    // lines would otherwise answer that question too.
    auto result = testsupport::runPiped(
        "/bin/sh", {"-c", "/usr/bin/yes | \"$0\" MANDEL.PAR VIDEO=SF5", TESSAROM_BIN}, "",
        fs::current_path().string(), kPlainMachine);
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("MANDEL.BAT will be overwritten."), std::string::npos) << result.out;
    EXPECT_NE(ScratchDir::read("MANDEL.BAT").find("VIDEO=SF5 @MANDEL.PAR/M1"), std::string::npos);
}
