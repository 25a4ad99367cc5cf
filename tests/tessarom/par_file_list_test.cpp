// The PAR file list: wildcards and indirect files, the batch mark, sorting,
// the display five to a line, the interactive question with its rewritten
// answer line, and every stop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/console_capture.h"
#include "support/scratch_dir.h"
#include "support/separator_line.h"
#include "tessarom/par_file_list.h"

namespace {

using testsupport::kSeparatorLine;
// The transcript is UTF-8, where this sign takes three bytes for one column. With the blank that
// makes four bytes on two columns, so entry() counts 2 for the mark and not kMark.size().
const std::string kMark = " \xE2\x88\x9A";  // the batch mark: a blank and CP437 0xFB

// What one getList call leaves for the checks. stop is empty when the step came back normally and
// holds the exit code, 99 in these tests, when it ended the run.
struct ListRun {
    std::optional<int> stop;
    std::string screen;
    std::string errors;  // the lines that report an error or the stop
    std::unique_ptr<tessarom::RunState> state;
};

// Runs the list step on a fresh state with typed as the console input. The files must be in the
// scratch folder before the call. An option word is merely counted here, so the two overwrite
// flags have to be passed to match it.
ListRun getList(std::vector<std::string> words, const std::string& typed = {},
                bool overwriteGiven = false, bool overwrite = false) {
    ListRun run;
    run.state = std::make_unique<tessarom::RunState>();
    run.state->words = std::move(words);
    // Just the first word is looked at: for -o+, -o-, M.PAR the count is 1, and the step takes the
    // second word as the pattern. The test for empty must come first, since words[0] does not
    // exist in a run without words.
    run.state->optionCount = !run.state->words.empty() && run.state->words[0][0] == '-' ? 1 : 0;
    run.state->overwriteGiven = overwriteGiven;
    run.state->overwrite = overwrite;
    ConsoleCapture capture(typed);
    run.stop = capture.run(
        [&](platform::LineConsole& console) { tessarom::getParFilePattern(*run.state, console); });
    run.screen = capture.transcript();
    run.errors = capture.errors();
    return run;
}

// One list entry as shown, 16 columns wide: M with the mark is 1 + 2 columns and gets 13 blanks. A
// name may have at most 16 characters, or 14 with the mark, because the count is unsigned and
// would wrap below zero.
std::string entry(const std::string& name, bool marked = false) {
    std::string text = name + (marked ? kMark : "");
    return text + std::string(16 - name.size() - (marked ? 2 : 0), ' ');
}

// The files are empty because the list step is tested on names alone. The caller needs a
// ScratchDir in place first.
void makeFiles(const std::vector<std::string>& names) {
    for (const auto& name : names)
        ScratchDir::write(name, "");
}

// Names sort character by character, not by number, so M10 comes before M2. Other.PAR and
// notes.txt must stay out, and m.bat counts as the batch file of M in spite of its case.
TEST(ParFileList, ListsSortedFiveToALineWithTheBatchMark) {
    ScratchDir dir;
    // Lower-case names on the disk are found and shown in capitals.
    makeFiles({"mb.par", "M2.PAR", "MA.par", "M10.PAR", "M.PAR", "Other.PAR", "MB.BAT", "m.bat",
               "notes.txt"});
    // A pattern without an extension gets .PAR and is put in capitals: m* becomes M*.PAR.
    ListRun run = getList({"m*"});
    EXPECT_FALSE(run.stop);
    EXPECT_EQ(run.state->parSpec.str(), "M*.PAR");
    EXPECT_EQ(run.state->parCount, 5);
    EXPECT_EQ(run.state->existCount, 2);
    // Exactly five entries fill the line: no extra line end after them.
    EXPECT_EQ(run.screen, kSeparatorLine +
                              "\nM*.PAR files in current directory (\xE2\x88\x9A when "
                              "batchfile exists) :\n\n" +
                              entry("M", true) + entry("M10") + entry("M2") + entry("MA") +
                              entry("MB", true) + "\n" + kSeparatorLine + "\n");
}

// Six entries need a line end after the fifth and one after the short last line. Ten fill two
// lines exactly and must not leave an empty one behind.
TEST(ParFileList, SixAndTenEntries) {
    for (int count : {6, 10}) {
        ScratchDir dir;
        std::string entries;
        for (int i = 0; i < count; ++i) {
            std::string name = "P" + std::to_string(i);
            ScratchDir::write(name + ".PAR", "");
            entries += entry(name);
            // For i = 9 of ten both conditions hold, yet one line end is added. The one-digit
            // names keep the order of creation equal to the sorted order.
            if (i % 5 == 4 || i == count - 1)
                entries += "\n";
        }
        ListRun run = getList({"P*.PAR"});
        EXPECT_EQ(run.screen, kSeparatorLine +
                                  "\nP*.PAR files in current directory (\xE2\x88\x9A when "
                                  "batchfile exists) :\n\n" +
                                  entries + kSeparatorLine + "\n")
            << count;
    }
}

// Given as a command word, these four spellings all end as *.PAR, and the heading and the list are
// left out. A typed answer run still shows the *.PAR list before its question.
TEST(ParFileList, EveryParFileIsNeitherSortedNorShown) {
    for (std::string spec : {"*.PAR", "*", "*.*", "*.p*"}) {
        ScratchDir dir;
        makeFiles({"B.PAR", "A.PAR"});
        ListRun run = getList({spec});
        EXPECT_FALSE(run.stop) << spec;
        EXPECT_EQ(run.state->parSpec.str(), "*.PAR");
        EXPECT_EQ(run.screen, "") << spec;
        EXPECT_EQ(run.state->parCount, 2);
    }
}

// The first six patterns are refused on their form, before the separator line is printed. The
// other four pass that check and stop in the search, so the line is already on the screen.
TEST(ParFileList, Stops) {
    struct Case {
        std::vector<std::string> words;
        std::string screen;
        std::string report;
    };
    const std::string rule = kSeparatorLine + "\n";
    const Case cases[] = {
        {{"C:\\FRACT\\*.PAR"}, "", "PAR files in the current directory, please.\n"},
        {{"pars/a.par"}, "", "PAR files in the current directory, please.\n"},
        {{".PAR"}, "", "Invalid filename.\n"},
        {{"@"}, "", "Invalid filename.\n"},
        {{"NAME.PA?"}, "", "Filename extension must be '.PAR'.\n"},
        {{"NAME.TXT"}, "", "Filename extension must be '.PAR'.\n"},
        {{"nope*"}, rule, "NOPE*.PAR: no files found in the current directory !\n"},
        // A second option word is the PAR file pattern, and no file has that name.
        {{"-o+", "-o-", "M.PAR"}, rule, "-O-.PAR: no files found in the current directory !\n"},
        {{"@nolist.txt"}, rule, "Can't open indirect file NOLIST.TXT.\n"},
        {{"@LIST"}, rule, "LIST: no valid PAR filenames found in indirect file!\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        makeFiles({"A.PAR"});
        // LIST holds one name without a PAR file and one empty line, so it opens but yields
        // nothing. A.PAR is there so that no case stops merely because the folder has no PAR file.
        ScratchDir::write("LIST", "nofile\r\n\r\n");
        ListRun run = getList(c.words);
        EXPECT_EQ(run.stop, 99) << c.words[0];
        EXPECT_EQ(run.screen, c.screen) << c.words[0];
        EXPECT_EQ(run.errors, c.report) << c.words[0];
    }
}

// With overwriting settled as off and a batch file for each listed name, nothing is left to do and
// the run stops. The same files pass when the matter is still open or overwriting is on.
TEST(ParFileList, AllBatchFilesExistAndOverwriteIsOff) {
    ScratchDir dir;
    makeFiles({"A.PAR", "A.BAT"});
    ListRun given = getList({"-o-", "A.PAR"}, {}, true, false);
    EXPECT_EQ(given.stop, 99);
    EXPECT_NE(given.errors.find("All batch files exist. Use -o+ option to enable overwrite.\n"),
              std::string::npos);
    // Not given: the overwrite question decides later.
    EXPECT_FALSE(getList({"A.PAR"}).stop);
    EXPECT_FALSE(getList({"-o", "A.PAR"}, {}, true, true).stop);
}

// The first word of a line counts, so the mark and "more words" are dropped. Empty lines and names
// without a file are passed over, and A.TXT is listed as A because that file exists. Ctrl-Z ends
// the reading before zzz.
TEST(ParFileList, IndirectFile) {
    ScratchDir dir;
    makeFiles({"MANDEL.PAR", "JULIA.PAR", "A.TXT", "S1.PAR", "S2.PAR", "MANDEL.BAT"});
    ScratchDir::write("list.txt",
                      "mandel \xFB\r\n"
                      "  julia more words\r\n"
                      "\r\n"
                      "nofile\r\n"
                      "A.TXT\r\n"
                      "s*\r\n"
                      "\x1A garbage after the end of the file\r\nzzz\r\n");
    ListRun run = getList({"@list.txt", "VIDEO=SF5"});
    EXPECT_FALSE(run.stop);
    EXPECT_TRUE(run.state->indirect);
    EXPECT_EQ(run.state->indirectName.str(), "LIST.TXT");
    // Sorting goes by character code, so the capitals A, S1 and S2 come before julia and mandel,
    // which keep the file's small letters.
    EXPECT_EQ(run.state->parSpec.str(), "LIST.TXT");
    // The names stand as the file gives them; a wildcard line stands for every match.
    EXPECT_EQ(run.screen, kSeparatorLine +
                              "\nLIST.TXT files in current directory (\xE2\x88\x9A when batchfile "
                              "exists) :\n\n" +
                              entry("A") + entry("S1") + entry("S2") + entry("julia") +
                              entry("mandel", true) + "\n" + kSeparatorLine + "\n");
}

// Going over the limit is a notice on the screen and not a stop: five of the 1005 files are left
// out and the run goes on.
TEST(ParFileList, NoMoreThan1000ParFiles) {
    ScratchDir dir;
    for (int i = 0; i < 1005; ++i)
        ScratchDir::write("P" + std::to_string(i) + ".PAR", "");
    ListRun run = getList({"*.PAR"});
    EXPECT_FALSE(run.stop);
    EXPECT_EQ(run.state->parCount, 1000);
    EXPECT_EQ(run.screen, "More than 1000 PAR files found: only the first 1000 are batched.\n");
}

// The option word alone leaves the pattern open, so *.PAR is listed first and then the question
// comes. The answer line shows M*.PAR instead of the typed m*, and the second list replaces the
// first. MA and MB have no batch file, so overwriting being off does not stop the run.
TEST(ParFileList, TypedPatternRewritesTheAnswerLine) {
    ScratchDir dir;
    makeFiles({"MA.PAR", "MB.PAR", "X.PAR", "X.BAT"});
    ListRun run = getList({"-o-"}, "m*\n", true, false);
    EXPECT_FALSE(run.stop);
    EXPECT_EQ(run.screen,
              kSeparatorLine +
                  "\n*.PAR files in current directory (\xE2\x88\x9A when batchfile exists) :\n\n" +
                  entry("MA") + entry("MB") + entry("X", true) + "\n" + kSeparatorLine +
                  "\nExisting batchfiles will NOT be overwritten.\n"
                  "PAR file name (or wildcard)       : M*.PAR\n" +
                  kSeparatorLine +
                  "\nM*.PAR files in current directory (\xE2\x88\x9A when batchfile exists) :\n\n" +
                  entry("MA") + entry("MB") + "\n" + kSeparatorLine + "\n");
}

TEST(ParFileList, TypedIndirectFileIsNamedSo) {
    ScratchDir dir;
    makeFiles({"MA.PAR"});
    ScratchDir::write("LIST.TXT", "ma\r\n");
    ListRun run = getList({}, "@list.txt\n");
    EXPECT_FALSE(run.stop);
    EXPECT_NE(run.screen.find("\nPAR file name (or wildcard)       : LIST.TXT (indirect file) \n"),
              std::string::npos);
}

TEST(ParFileList, EmptyAnswerOrEndOfInputStopsWithoutAMessage) {
    ScratchDir dir;
    makeFiles({"MA.PAR"});
    ListRun empty = getList({}, "\n");
    EXPECT_EQ(empty.stop, 99);
    // The prompt with its line end is 37 characters long. A shorter screen would make the
    // subtraction below wrap, so the test must end here in that case.
    ASSERT_GE(empty.screen.size(), 37u);
    EXPECT_EQ(empty.screen.substr(empty.screen.size() - 37),
              "PAR file name (or wildcard)       : \n");
    ListRun ended = getList({}, "");
    EXPECT_EQ(ended.stop, 99);
}

// The *.PAR search comes before the question. In an empty folder it stops the run, and the typed
// m* is not asked for: no prompt follows the separator line.
TEST(ParFileList, NoParFileHereStopsBeforeTheQuestion) {
    ScratchDir dir;
    ListRun run = getList({}, "m*\n");
    EXPECT_EQ(run.stop, 99);
    EXPECT_EQ(run.screen, kSeparatorLine + "\n");
    EXPECT_EQ(run.errors, "*.PAR: no files found in the current directory !\n");
}

}  // namespace
