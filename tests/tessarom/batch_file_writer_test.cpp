// The batch file of one PAR file: the exact lines, GIF names from the entry
// names or the code name, remark lines for pictures that exist, the scan of
// real-world PAR layouts, and names that must never reach a batch file.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/console_capture.h"
#include "support/files.h"
#include "support/scratch_dir.h"
#include "tessarom/batch_file_writer.h"
#include "tessarom/gif_names.h"
#include "video_guard.h"

namespace {

// Runs the batch file writer over small PAR files and checks the batch file, the screen text and
// the counters it leaves behind. stateWith() builds a RunState, writeFor() writes the PAR text to
// disk, reopens it and gathers the results, and saveNames() picks the picture names out of the
// batch file. The RunState outlives the call, so a test can read its counts afterwards or hand it
// to a second PAR file. The files go to the current folder, so a test that writes needs a
// ScratchDir before its first file. Other tests call the naming class and the command-tail
// function directly, without files.
struct WriteResult {
    std::string batchFile;
    std::string screen;
    std::string newPars;
};

// Writes NAME.BAT for NAME.PAR holding `parText`, as the writing phase does.
WriteResult writeFor(tessarom::RunState& state, const std::string& baseName,
                     const std::string& parText) {
    ScratchDir::write(baseName + ".PAR", parText);
    // Reset after the test has put its files on disk and before the reader opens one, so that
    // nothing remembered about the folder is older than those files.
    platform::resetDirectoryCache();
    platform::DosTextReader reader;
    EXPECT_EQ(reader.open(baseName + ".PAR"), 0);
    platform::DosTextWriter newPars;
    // The same condition decides three things below: whether NEWPARS.BAT is created, whether the
    // writer gets a pointer or null, and whether the file is read back. With parCount 1 newPars
    // stays empty.
    const bool several = state.parCount > 1;
    if (several) {
        EXPECT_EQ(newPars.create("NEWPARS.BAT"), 0);
    }
    tessarom::ParFileInHand par{reader, baseName + ".PAR", baseName};
    WriteResult result;
    {
        // The capture lives only in this block, so its transcript has to be taken before the block
        // ends.
        ConsoleCapture capture;
        tessarom::writeBatchFile(state, capture.console(), par, several ? &newPars : nullptr);
        result.screen = capture.transcript();
    }
    // Closed before it is read back below. NAME.BAT gets no such call, because writeBatchFile()
    // has to be done with it when it returns.
    if (several)
        newPars.close();
    result.batchFile = ScratchDir::read(baseName + ".BAT");
    if (several)
        result.newPars = ScratchDir::read("NEWPARS.BAT");
    return result;
}

// Fields not set here keep RunState's defaults, and tests add startup words, a code name or a GIF
// number afterwards. A video of "%1" leaves the mode to the batch file's parameter, and the video
// guard is expected only then.
std::unique_ptr<tessarom::RunState> stateWith(std::int16_t parCount, const std::string& video) {
    auto state = std::make_unique<tessarom::RunState>();
    state->parCount = parCount;
    state->videoMode = video;
    return state;
}

// The SAVENAME= values of a batch file, in order.
std::vector<std::string> saveNames(const std::string& batchFile) {
    std::vector<std::string> names;
    // The line end must follow the value directly, so a SAVENAME= that is not the last word of its
    // line is not found. Remark lines match too, since nothing here looks at how the line begins.
    std::regex saveName("SAVENAME=([^\r]*)\r\n");
    for (std::sregex_iterator it(batchFile.begin(), batchFile.end(), saveName), end; it != end;
         ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

// Only a whole GIF of the video mode's size is a picture that makes its line
// a remark: an empty one (a killed render), a cut one or one of another size
// leaves the line to render.
TEST(BatchFileWriter, OnlyAWholePictureMakesARemark) {
    ScratchDir dir;
    // Each bad picture fails in one way: CUT.GIF lacks just the last byte, and SMALL.GIF is whole
    // but 16x16 instead of the 640x480 used for SF5.
    const std::string whole = testsupport::wholeGif(640, 480);
    ScratchDir::write("EMPTY.GIF", "");
    ScratchDir::write("CUT.GIF", whole.substr(0, whole.size() - 1));
    ScratchDir::write("SMALL.GIF", testsupport::wholeGif(16, 16));
    ScratchDir::write("WHOLE.GIF", whole);
    auto state = stateWith(1, "SF5");
    WriteResult result =
        writeFor(*state, "P", "Empty {\r\n}\r\nCut {\r\n}\r\nSmall {\r\n}\r\nWhole {\r\n}\r\n");
    // The leading line end ties each text to the start of a line. Without it, "FRACTINT VIDEO=SF5
    // ..." would also be found inside a "rem FRACTINT" line and the test could not tell them
    // apart.
    for (const char* line :
         {"\r\nFRACTINT VIDEO=SF5 @P.PAR/EMPTY ", "\r\nFRACTINT VIDEO=SF5 @P.PAR/CUT ",
          "\r\nFRACTINT VIDEO=SF5 @P.PAR/SMALL ", "\r\nrem FRACTINT VIDEO=SF5 @P.PAR/WHOLE "})
        EXPECT_NE(result.batchFile.find(line), std::string::npos) << line << result.batchFile;
    EXPECT_EQ(state->remCount, 1);
}

TEST(BatchFileWriter, WritesTheFractalsExampleExactly) {
    ScratchDir dir;
    ScratchDir::write("SPIRAL1.GIF", testsupport::wholeGif());
    auto state = stateWith(2, "%1");
    // Given with a blank behind it. The writer leaves it with one blank in front and none behind,
    // as checked at the end, which is the form that fractintCommandTail() is given.
    state->startupParms = "MAXITER=500 ";
    WriteResult result = writeFor(*state, "FRACTALS",
                                  "Spiral1 { ; first\r\n  reset type=mandel\r\n}\r\n"
                                  "Spiral1 {\r\n}\r\n\r\nBig-Zoom! {\r\n corners=-2/2\r\n}\r\n");
    EXPECT_EQ(result.batchFile,
              "@rem  Fractint batch file for FRACTALS.PAR (created with Tessarom 3.0)\r\n"
              " \r\n" +
                  kVideoGuard +
                  "rem FRACTINT VIDEO=%1 @FRACTALS.PAR/SPIRAL1 MAXITER=500 BATCH=YES "
                  "SAVENAME=SPIRAL1\r\n"
                  "@IF ERRORLEVEL 2 GOTO END\r\n"
                  "FRACTINT VIDEO=%1 @FRACTALS.PAR/BIG-ZOOM! MAXITER=500 BATCH=YES "
                  "SAVENAME=BIG_ZOOM\r\n"
                  "@IF ERRORLEVEL 2 GOTO END\r\n"
                  ":END\r\n");
    // The progress dots are erased. Fractint would render the first Spiral1 again for the second.
    EXPECT_EQ(result.screen,
              "FRACTALS.BAT\n"
              "Entry SPIRAL1 left out: an earlier entry has the same name.\n");
    // The CALL line hands its own %1 on, so the video mode given to NEWPARS.BAT reaches the batch
    // file it calls.
    EXPECT_EQ(result.newPars, "CALL FRACTALS.BAT %1\r\n@IF ERRORLEVEL 2 GOTO END\r\n");
    EXPECT_EQ(state->batCount, 1);
    // Three headers are read: SPIRAL1 and BIG-ZOOM! count as entries, the second SPIRAL1 only as
    // unreachable. The remark for SPIRAL1 still counts as an entry.
    EXPECT_EQ(state->entryTotal, 2);
    EXPECT_EQ(state->unreachableCount, 1);
    EXPECT_EQ(state->remCount, 1);
    EXPECT_EQ(state->startupParms.str(), " MAXITER=500");
}

TEST(BatchFileWriter, CodeNameNumbersRunOnAcrossPARFiles) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    state->codeName = "WOW";
    // The number is the last one used, not the next: 27 makes the first picture WOW028. The second
    // call gets the same state and so goes on at WOW030.
    state->gifNumber = 27;
    const std::string par = "a {\n}\nb {\n}\n";
    EXPECT_EQ(saveNames(writeFor(*state, "ONE", par).batchFile),
              (std::vector<std::string>{"WOW028", "WOW029"}));
    EXPECT_EQ(saveNames(writeFor(*state, "TWO", par + "c {\n}\n").batchFile),
              (std::vector<std::string>{"WOW030", "WOW031", "WOW032"}));

    state->codeName = "ABCDE";
    // Names keep to 8 characters. ABCDE999 just fits; 1000 needs four digits, so the code name
    // loses its last letter and gives ABCD1000.
    state->gifNumber = 998;
    EXPECT_EQ(saveNames(writeFor(*state, "THREE", par + "c {\n}\n").batchFile),
              (std::vector<std::string>{"ABCDE999", "ABCD1000", "ABCD1001"}));
}

TEST(BatchFileWriter, OneParFileEchoesEveryLineAndNoVideoGuardWithAMode) {
    ScratchDir dir;
    auto state = stateWith(1, "SF5");
    // The PAR text has bare "\n" line ends, yet the batch file is expected with "\r\n" throughout.
    WriteResult result = writeFor(*state, "SOLO", "Dragon {\n}\n");
    EXPECT_EQ(result.batchFile,
              "@rem  Fractint batch file for SOLO.PAR (created with Tessarom 3.0)\r\n \r\n"
              "FRACTINT VIDEO=SF5 @SOLO.PAR/DRAGON BATCH=YES SAVENAME=DRAGON\r\n"
              "@IF ERRORLEVEL 2 GOTO END\r\n:END\r\n");
    // With a single PAR file the screen shows the command itself, a blank before it, instead of
    // the batch file's name.
    EXPECT_EQ(result.screen,
              "\n FRACTINT VIDEO=SF5 @SOLO.PAR/DRAGON BATCH=YES SAVENAME=DRAGON\n\n");
}

TEST(BatchFileWriter, AParFileWithoutEntriesStillGivesAWholeBatchFile) {
    ScratchDir dir;
    auto state = stateWith(2, "%1");
    WriteResult result = writeFor(*state, "EMPTY", "; nothing here\r\n");
    // The :END label is written even without entries, and the file still counts in batCount.
    EXPECT_EQ(result.batchFile,
              "@rem  Fractint batch file for EMPTY.PAR (created with Tessarom 3.0)\r\n \r\n" +
                  kVideoGuard + ":END\r\n");
    EXPECT_EQ(state->batCount, 1);
    EXPECT_EQ(state->entryTotal, 0);
}

TEST(GifNames, FromEntryNames) {
    struct Case {
        std::string headerLine;
        // The entry as it stands after "@P.PAR/": in capitals, but neither cut to 8 characters nor
        // cleared of punctuation.
        std::string entryInLine;
        std::string gifName;
    };
    // The name ends at the first blank or brace, is cut to 8 characters, gets "_" for characters
    // such as "." and "-", and loses underscores at its end but not at its start. So "ZOOM--"
    // becomes "ZOOM__" and then "ZOOM", while "---" has nothing left and becomes NONAME.
    const Case cases[] = {
        {"My Zoom {", "MY", "MY"},
        {"MANDELBROT1 {", "MANDELBROT1", "MANDELBR"},
        {"A.B.C {", "A.B.C", "A_B_C"},
        {"ZOOM-- {", "ZOOM--", "ZOOM"},
        {"_x_y_ {", "_X_Y_", "_X_Y"},
        {"name{ ; no blank before the brace", "NAME", "NAME"},
        // Nothing to name the picture after: a name of its own.
        {"--- {", "---", "NONAME"},
    };
    for (const Case& c : cases) {
        // A new folder and state for each case, so that no name or picture of an earlier case
        // changes the result.
        ScratchDir dir;
        auto state = stateWith(2, "SF5");
        std::string batch = writeFor(*state, "P", c.headerLine + "\n}\n").batchFile;
        EXPECT_NE(
            batch.find("@P.PAR/" + c.entryInLine + " BATCH=YES SAVENAME=" + c.gifName + "\r\n"),
            std::string::npos)
            << c.headerLine << "\n"
            << batch;
    }
}

TEST(GifNames, RepeatedNamesGetRunningNumbersOverTheirLastCharacters) {
    tessarom::EntryGifNames names;
    EXPECT_EQ(names.give("MANDELBR"), "MANDELBR");
    // The number replaces as many last characters as it has digits, so the name never grows:
    // MANDELBR with 1 is MANDELB1.
    EXPECT_EQ(names.give("MANDELBR"), "MANDELB1");
    EXPECT_EQ(names.give("MANDELBR"), "MANDELB2");
    EXPECT_EQ(names.give("SPIRAL1"), "SPIRAL1");
    EXPECT_EQ(names.give("SPIRAL1"), "SPIRAL2");  // try 1 gives SPIRAL1 again
    EXPECT_EQ(names.give("A"), "A");
    EXPECT_EQ(names.give("A"), "1");
    // Takes 2 to 9 as names of their own, so the next "A" finds every one-digit number in use.
    for (int i = 2; i <= 9; ++i)
        names.give(std::to_string(i));
    EXPECT_EQ(names.give("A"), "10");  // a name too short for two digits becomes the number
    // Clearing forgets the names given and the numbers reached: MANDELBR comes back without a
    // number.
    names.clear();
    EXPECT_EQ(names.give("MANDELBR"), "MANDELBR");
}

TEST(GifNames, MoreThan99EntriesOfOneNameStayUnique) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    std::string par;
    for (int i = 0; i < 250; ++i)  // ZOOM____0 ... all give ZOOM
        par += "Zoom____" + std::to_string(i) + " {\n}\n";
    std::vector<std::string> names = saveNames(writeFor(*state, "MANY", par).batchFile);
    ASSERT_EQ(names.size(), 250u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 250u);
    for (const auto& name : names)
        EXPECT_LE(name.size(), 8u) << name;
    // ZOOM, ZOO1..ZOO9, ZO10..ZO99, then three digits.
    EXPECT_EQ(names[99], "ZO99");
    // The index equals the number, because names[0] is the plain ZOOM. Three digits leave one
    // letter of the four.
    EXPECT_EQ(names[100], "Z100");
}

TEST(GifNames, ThousandsOfEntriesOfOneNameAreNamedQuickly) {
    // A generated PAR file may hold tens of thousands of entries of one name
    // (or none at all): naming them must not start every search from 1 again.
    tessarom::EntryGifNames names;
    const auto start = std::chrono::steady_clock::now();
    std::set<std::string> given;
    std::string last;
    for (int i = 0; i < 40000; ++i) {
        // Each of the two names is asked for 20,000 times. The first MANDELBR stays plain, so the
        // last one carries 19999 and keeps three letters.
        last = names.give(i % 2 == 0 ? "" : "MANDELBR");
        given.insert(last);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(given.size(), 40000u);
    EXPECT_EQ(last, "MAN19999");  // MANDELBR, MANDELB1 ... MAND9999, MAN10000 ...
    // Starting each search from 1 would take about 200 million tries for one name (1 + 2 + ... +
    // 19999). The limit is wide enough for a slow machine.
    EXPECT_LT(elapsed, std::chrono::seconds(10));
    // The search still goes on from where it stopped once a candidate is free again.
    tessarom::EntryGifNames other;
    EXPECT_EQ(other.give("AB"), "AB");
    // An entry's own name takes A1, which is also the first candidate for a repeated AB. The next
    // AB has to pass over it to A2, and the one after goes on with A3.
    EXPECT_EQ(other.give("A1"), "A1");
    EXPECT_EQ(other.give("AB"), "A2");
    EXPECT_EQ(other.give("AB"), "A3");
}

TEST(BatchFileWriter, EntriesOnOneLineAndBracesInCommentsHideNoEntries) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    WriteResult result = writeFor(*state, "LAYOUT",
                                  "; A comment that shows code: if (x) {\r\n"
                                  "First {\r\n reset\r\n}\r\n"
                                  "Short { reset type=mandel }\r\n"
                                  "Second {\r\n}\r\n"
                                  "   ;  indented comment {\r\n"
                                  "Third { ; } in the header comment\r\n"
                                  "Fourth {\r\n}\r\n");
    // THIRD has its only closing brace inside a comment, and FOURTH must be found all the same.
    // The two comment lines that hold a "{" must add no name.
    EXPECT_EQ(saveNames(result.batchFile),
              (std::vector<std::string>{"FIRST", "SHORT", "SECOND", "THIRD", "FOURTH"}));
}

TEST(BatchFileWriter, NamesThatWouldBreakTheBatchAreLeftOutAndPercentIsDoubled) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    WriteResult result =
        writeFor(*state, "RISKY",
                 "Good {\n}\nbrad>lee>me {\n}\nA<B {\n}\npipe|del {\n}\n"
                 "Tab\x01Name {\n}\n100%zoom {\n}\nB&WButterflies {\n}\nx^y {\n}\nSay\"Hi {\n}\n");
    // Searches the whole batch file, so a refused name may not turn up in a remark or any other
    // line either.
    EXPECT_EQ(result.batchFile.find_first_of("<>|\x01\""), std::string::npos) << result.batchFile;
    // The entry reference doubles "%" because a batch file reads a single one as the start of a
    // parameter; the picture's name gets "_" instead.
    EXPECT_NE(result.batchFile.find("@RISKY.PAR/100%%ZOOM BATCH=YES SAVENAME=100_ZOOM\r\n"),
              std::string::npos);
    // DOS, the default here, hands "&" and "^" over as they are.
    EXPECT_NE(result.batchFile.find("@RISKY.PAR/B&WBUTTERFLIES BATCH=YES"), std::string::npos);
    EXPECT_NE(result.batchFile.find("@RISKY.PAR/X^Y BATCH=YES"), std::string::npos);
    const std::string why = " left out: <, >, |, \" or a control character in its name.\n";
    // The control character is expected as its visible CP437 picture in UTF-8, not as the raw
    // byte.
    EXPECT_EQ(result.screen, "RISKY.BAT\nEntry BRAD>LEE>ME" + why + "Entry A<B" + why +
                                 "Entry PIPE|DEL" + why + "Entry TAB\xE2\x98\xBANAME" + why +
                                 "Entry SAY\"HI" + why);
    // The nine headers split into five refused and four written: GOOD, 100%ZOOM, B&WBUTTERFLIES
    // and X^Y.
    EXPECT_EQ(state->unsafeCount, 5);
    EXPECT_EQ(state->entryTotal, 4);
}

TEST(BatchFileWriter, EntryReferencesAreWhatFractintCanFind) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    WriteResult result = writeFor(*state, "REFS",
                                  "EightWrapperMandelblot{\n}\n"  // 22 characters
                                  "{===================}\n"       // a separator line
                                  "   { ; a header that begins with a blank\n}\n"
                                  "EightWrapperMandelbrot {\n}\n"  // the same first 18
                                  "eightwrapperMANDEL {\n}\n"      // the same in other letters
                                  "EightWrapperMandlbrot {\n}\n");
    // EIGHTWRAPPERMANDEL is exactly 18 characters, so the first, fourth and fifth headers are one
    // entry to Fractint. The last differs at the 17th character (MANDLB against MANDEL) and stays,
    // but shares the first 8, so its picture becomes EIGHTWR1.
    EXPECT_EQ(saveNames(result.batchFile), (std::vector<std::string>{"EIGHTWRA", "EIGHTWR1"}));
    EXPECT_NE(result.batchFile.find("@REFS.PAR/EIGHTWRAPPERMANDEL BATCH=YES SAVENAME=EIGHTWRA\r\n"),
              std::string::npos);
    EXPECT_NE(result.batchFile.find("@REFS.PAR/EIGHTWRAPPERMANDLB BATCH=YES SAVENAME=EIGHTWR1\r\n"),
              std::string::npos);
    const std::string why = " left out: an earlier entry shares its first 18 characters.\n";
    EXPECT_EQ(result.screen, "REFS.BAT\nEntry EIGHTWRAPPERMANDELBROT" + why +
                                 "Entry EIGHTWRAPPERMANDEL" + why +
                                 "2 header lines of REFS.PAR name no entry: no FRACTINT line for "
                                 "them.\n");
    // The six headers fall into three counts of two: written, unreachable and without a name.
    EXPECT_EQ(state->entryTotal, 2);
    EXPECT_EQ(state->unreachableCount, 2);
    EXPECT_EQ(state->noEntryCount, 2);
}

TEST(BatchFileWriter, StartupWordsPastTheDosLimitGoIntoTheCommandFile) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    // Words of 60 characters, 300 in all: no line could hold them within 126.
    std::string words;
    for (char c : {'K', 'L', 'M', 'N', 'O'})
        words += c + std::string("=") + std::string(58, c) + " ";
    state->startupParms = words + "PERIODICITY=100% ";
    WriteResult result = writeFor(*state, "LONG", "a {\n}\nb {\n}\n");
    EXPECT_EQ(result.screen, "LONG.BAT\n");
    // Nothing counts as too long, because the words moved out of the line before it was written.
    EXPECT_EQ(state->longLineCount, 0);
    EXPECT_NE(result.batchFile.find(
                  "\r\nFRACTINT VIDEO=SF5 @LONG.PAR/A @LONG.ARG BATCH=YES SAVENAME=A\r\n"),
              std::string::npos)
        << result.batchFile;
    // One word a line, whole; a "%" is no batch parameter there.
    std::string expected = "; Fractint startup parameters of LONG.BAT\r\n";
    for (char c : {'K', 'L', 'M', 'N', 'O'})
        expected += c + std::string("=") + std::string(58, c) + "\r\n";
    // The "%" stays single here, unlike in the batch file, and the blank that ended the startup
    // words is gone.
    EXPECT_EQ(ScratchDir::read("LONG.ARG"), expected + "PERIODICITY=100%\r\n");
}

TEST(BatchFileWriter, CommandFileNeverTakesAFileOfTheUsers) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    // 100 characters make a command tail of 144, past the limit of 126, so a command file is
    // needed.
    state->startupParms = std::string(100, 'X') + " ";
    // The first line decides who owns a file. This one lacks the writer's heading and must stay as
    // it is; LONG.AR1 below has the heading, so it may be replaced and its OLD=1 must be gone.
    ScratchDir::write("LONG.ARG", "the user's own notes\r\n");
    ScratchDir::write("LONG.AR1", "; Fractint startup parameters of LONG.BAT\r\nOLD=1\r\n");
    WriteResult result = writeFor(*state, "LONG", "a {\n}\n");
    EXPECT_NE(result.batchFile.find("@LONG.PAR/A @LONG.AR1 BATCH=YES"), std::string::npos);
    EXPECT_EQ(ScratchDir::read("LONG.ARG"), "the user's own notes\r\n");
    EXPECT_EQ(ScratchDir::read("LONG.AR1"),
              "; Fractint startup parameters of LONG.BAT\r\n" + std::string(100, 'X') + "\r\n");
}

// The startup words bring their own leading blank (" X=1"), so an empty string leaves no double
// blank. "%1" as the video mode is a real batch parameter and stays single, while a "%" in a file,
// entry or picture name is doubled.
TEST(BatchFileWriter, CommandTailKeepsItsOrderAndDoublesPercent) {
    constexpr auto kDos = platform::BatchInterpreter::kDos;
    EXPECT_EQ(tessarom::fractintCommandTail("SF5", "P.PAR", "A", " X=1", "A", kDos),
              " VIDEO=SF5 @P.PAR/A X=1 BATCH=YES SAVENAME=A");
    // A "%" in a code name is doubled like everywhere else.
    EXPECT_EQ(tessarom::fractintCommandTail("%1", "P%.PAR", "100%", "", "A%B001", kDos),
              " VIDEO=%1 @P%%.PAR/100%% BATCH=YES SAVENAME=A%%B001");
    // "&" and "^" as they are for DOS, escaped for cmd.exe.
    EXPECT_EQ(tessarom::fractintCommandTail("SF5", "B&W.PAR", "X^Y", "", "X^Y", kDos),
              " VIDEO=SF5 @B&W.PAR/X^Y BATCH=YES SAVENAME=X^Y");
    // For cmd.exe a "^" goes before each "&" and "^", in the file name, the entry and the picture
    // name alike.
    EXPECT_EQ(tessarom::fractintCommandTail("SF5", "B&W.PAR", "X^Y", "", "X^Y",
                                            platform::BatchInterpreter::kCmd),
              " VIDEO=SF5 @B^&W.PAR/X^^Y BATCH=YES SAVENAME=X^^Y");
}

TEST(BatchFileWriter, ShortLinesGiveNoWarning) {
    ScratchDir dir;
    auto state = stateWith(2, "SF5");
    // 82 is the most that fits with these names: the tail is 22 characters before the words, the
    // 82, and 22 after them counting the blank between, less the one shared blank, 126 in all with
    // the leading blank.
    state->startupParms = std::string(82, 'X');
    WriteResult result = writeFor(*state, "LONG", "a {\n}\n");
    std::string line =
        "FRACTINT VIDEO=SF5 @LONG.PAR/A " + std::string(82, 'X') + " BATCH=YES SAVENAME=A\r\n";
    ASSERT_NE(result.batchFile.find(line), std::string::npos);
    // Checks the test's own sum: DOS counts the tail behind the program's name, leading blank
    // included, without the line end. A change to the names above would otherwise move the line
    // off the limit unnoticed.
    ASSERT_EQ(line.size() - std::string("FRACTINT\r\n").size(), 126u);  // just at DOS's limit
    EXPECT_EQ(state->longLineCount, 0);
    EXPECT_EQ(result.screen, "LONG.BAT\n");
}

}  // namespace
