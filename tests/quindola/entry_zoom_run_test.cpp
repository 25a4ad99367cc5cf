// quindola @FILE/ENTRY, the real program with piped answers: the frames'
// PAR file read back as Fractint reads it (every digit of the centre, the
// entry's other commands, the magnifications), the batch lines, the
// refusals and the precision warning.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "piped_quindola.h"
#include "quindola/entry_commands.h"
#include "quindola/entry_view.h"
#include "support/fixtures.h"
#include "support/scratch_dir.h"

namespace {

struct Frame {
    quindola::EntryCommands entry;
    quindola::EntryView view;
};

// The frames that quindola.bat calls, read back from quindola.par as
// Fractint finds them by the names on the batch lines.
std::vector<Frame> framesOfBatch() {
    std::vector<Frame> frames;
    std::istringstream batch(ScratchDir::read("quindola.bat"));
    for (std::string line; std::getline(batch, line);) {
        EXPECT_TRUE(line.ends_with("\r")) << line;
        line.pop_back();
        EXPECT_LE(line.size() - std::string("Fractint").size(), 126u) << line;
        const std::size_t at = line.find(" @quindola.par/");
        EXPECT_TRUE(line.starts_with("Fractint batch=yes @quindola.par/")) << line;
        const std::string name = line.substr(at + 15, line.find(' ', at + 1) - at - 15);
        EXPECT_NE(line.find(" savename=" + name), std::string::npos) << line;
        quindola::EntryCommands entry = quindola::readEntryCommands("quindola.par", name);
        frames.push_back({entry, quindola::readEntryView(entry)});
    }
    return frames;
}

std::vector<std::string> magnifications(const std::vector<Frame>& frames) {
    std::vector<std::string> texts;
    for (const Frame& frame : frames)
        texts.push_back(frame.view.magnificationText);
    return texts;
}

// The frames keep the entry: the same commands but the view, the same centre
// texts and the same shape.
void expectEntryKept(const std::vector<Frame>& frames, const std::string& file,
                     const std::string& name) {
    const quindola::EntryCommands entry = quindola::readEntryCommands(file, name);
    const quindola::EntryView view = quindola::readEntryView(entry);
    for (const Frame& frame : frames) {
        EXPECT_EQ(frame.view.centreX, view.centreX);
        EXPECT_EQ(frame.view.centreY, view.centreY);
        EXPECT_EQ(frame.view.shape, view.shape);
        EXPECT_EQ(quindola::commandsWithView(frame.entry, frame.view, "VIEW"),
                  quindola::commandsWithView(entry, view, "VIEW"));
    }
}

// Henry Birdseye's "233" of diverse.par, magnification 1.3e233: a centre of
// 2 x 233 digits and more in every frame, lines of at most 126 characters,
// a steady ratio from the type's whole view to the entry's own.
TEST(QuindolaEntryZoom, DeepestEntryKeepsEveryDigitInEveryFrame) {
    ScratchDir scratch;
    testsupport::copyFixture("par/diverse.par", "DIVERSE.PAR");
    auto result = runQuindola({"@diverse.par/233", "/B", "/N=DEEP", "/V=SF5"}, "\n5\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "Zoom into 233 of diverse.par, type mandel, magnification 1.306558e+233\n"
              "Enter the starting magnification [0.6666667] \n"
              "Enter the number of steps 5\n"
              "Render the frames into a video with:\n"
              "fractint-render --video DEEP.mp4 . quindola.bat\n");
    std::string expectedBatch;
    for (int k = 0; k <= 5; ++k) {
        const std::string name = "DEEP" + std::to_string(k);
        expectedBatch +=
            "Fractint batch=yes @quindola.par/" + name + " savename=" + name + " video=SF5\r\n";
    }
    EXPECT_EQ(ScratchDir::read("quindola.bat"), expectedBatch);

    const std::vector<Frame> frames = framesOfBatch();
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_GT(frames[0].view.centreX.size(), 233u);
    EXPECT_GT(frames[0].view.centreY.size(), 233u);
    expectEntryKept(frames, "diverse.par", "233");
    EXPECT_EQ(frames.front().view.magnificationText, "0.6666667");
    EXPECT_EQ(frames.back().view.magnificationText, "1.306558e+233");
    const long double wholeWay = std::log(1.306558e233L / (2.0L / 3));
    for (int k = 1; k < 5; ++k) {
        const auto way =
            static_cast<double>(std::log(frames[static_cast<std::size_t>(k)].view.magnification /
                                         frames[0].view.magnification) /
                                wholeWay);
        EXPECT_NEAR(way, k / 5.0, 1e-7) << k;
    }
}

// A Julia set from corners=, with its params and colours: every frame keeps
// them, and its centre is the middle of the corners, in decimal.
TEST(QuindolaEntryZoom, JuliaFromCornersKeepsItsParamsAndColours) {
    ScratchDir scratch;
    testsupport::copyFixture("par/examples.par", "examples.par");
    auto result = runQuindola({"@examples.par/SAI003"}, "0.001\n4\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<Frame> frames = framesOfBatch();
    ASSERT_EQ(frames.size(), 3u);
    expectEntryKept(frames, "examples.par", "sai003");
    EXPECT_EQ(frames[0].view.centreX, "0.000006");
    EXPECT_EQ(frames[0].view.centreY, "0.0000055");
    EXPECT_EQ(frames[0].entry.commands[1], "type=julia");
    EXPECT_EQ(frames[0].entry.commands[4], "params=-7.15255737304688e-007/1.99");
    EXPECT_TRUE(frames[0].entry.commands.back().starts_with("colors=000eZM<16>xo`zpaypa<13>"));
    EXPECT_TRUE(frames[0].entry.commands.back().ends_with(
        "DzfCyfC<30>PFF0A0<15>Zc0<14>0A0<15>Zc0<15>0A0SNC<11>dYM"));
}

// The magnifications: at k / steps of the way by a steady ratio, eased under
// /E, the ends under /B, with as many digits as keep every frame its own.
TEST(QuindolaEntryZoom, MagnificationSequence) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string answers;
        std::vector<std::string> magnifications;
    };
    ScratchDir scratch;
    ScratchDir::write("z.par",
                      "thousand { type=mandel center-mag=-0.75/0.1/1000 }\r\n"
                      "near { type=julia center-mag=0/0/1.0000001/1.5 }\r\n");
    for (const Case& c : std::vector<Case>{
             {"steady ratio, no ends", {"@z.par/thousand"}, "1\n3\n", {"10", "100"}},
             {"both ends", {"@z.par/thousand", "/B"}, "1\n3\n", {"1", "10", "100", "1000"}},
             {"zoom out",
              {"@z.par/thousand", "/b"},
              "1e6\n3\n",
              {"1000000", "100000", "10000", "1000"}},
             {"eased",
              {"@z.par/thousand", "/B", "/E"},
              "1\n4\n",
              // 1000^e(t), e(t) = 3t^2 - 2t^3 at t = 1/4, 1/2, 3/4
              {"1", "2.942727", "31.62278", "339.8208", "1000"}},
             {"steps 1: the entry's own view", {"@z.par/thousand"}, "1\n1\n", {"1000"}},
             {"steps 2.5: at 0.4 and 0.8",
              {"@z.par/thousand"},
              "1\n2.5\n",
              {"15.84893", "251.1886"}},
             {"the whole view by default",
              {"@z.par/thousand", "/B"},
              "\n1\n",
              {"0.6666667", "1000"}},
             {"more digits where 7 are not enough",
              {"@z.par/near", "/B"},
              "1\n4\n",
              {"1", "1.00000002", "1.00000005", "1.00000007", "1.0000001"}},
         }) {
        auto result = runQuindola(c.words, c.answers);
        ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_EQ(magnifications(framesOfBatch()), c.magnifications) << c.name;
    }
}

// What quindola refuses before a question or after the dialogue: the
// status, the reason, and no file written.
TEST(QuindolaEntryZoom, Refusals) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string answers;
        int status;
        std::string report;
    };
    ScratchDir scratch;
    ScratchDir::write("r.par",
                      "plant { type=lsystem lname=plant }\r\n"
                      "fern { type=ifs ifs=fern }\r\n"
                      "noview { type=mandel maxiter=100 }\r\n"
                      "flat { corners=-1/1/0/0 }\r\n"
                      "word { center-mag=0/zero/5 }\r\n"
                      "odd { type=mandelbrot center-mag=0/0/5 }\r\n"
                      "deep { center-mag=0/0/5 }\r\n"
                      "comment { center-mag=0/0/5 }\r\n"
                      "wide { corners=-2e20000/1.5/-1/1 }\r\n");
    ScratchDir::write("quindola.par", "mine { center-mag=0/0/5 }\r\n");
    ScratchDir::write("big.par",
                      "f { type=formula formulaname=big center-mag=0/0/5 }\r\n"
                      "frm:big {\r\n" +
                          std::string(1 << 20, 'z') + "\r\n}\r\n");
    const std::string end = " (invalid numeric format)\n";
    for (const Case& c : std::vector<Case>{
             {"no such file",
              {"@none.par/x"},
              "",
              2,
              "Runtime error 002: cannot open none.par (file not found)\n"},
             {"no such entry",
              {"@r.par/tree"},
              "",
              2,
              "Runtime error 002: r.par has no picture entry named tree (file not found)\n"},
             {"a comment block is no picture",
              {"@r.par/comment"},
              "",
              2,
              "Runtime error 002: r.par has no picture entry named comment (file not found)\n"},
             {"no entry named",
              {"@r.par"},
              "",
              106,
              "Runtime error 106: @ needs a PAR file and an entry: @FILE/ENTRY" + end},
             {"an L-system",
              {"@r.par/plant"},
              "",
              106,
              "Runtime error 106: plant of r.par is of type lsystem, which has no view to zoom" +
                  end},
             {"an IFS",
              {"@r.par/fern"},
              "",
              106,
              "Runtime error 106: fern of r.par is of type ifs, which has no view to zoom" + end},
             {"no view",
              {"@r.par/noview"},
              "",
              106,
              "Runtime error 106: noview of r.par sets no view: neither center-mag= nor corners=" +
                  end},
             {"no area",
              {"@r.par/flat"},
              "",
              106,
              "Runtime error 106: the entry's corners= encloses no area" + end},
             {"no number",
              {"@r.par/word"},
              "",
              106,
              "Runtime error 106: the entry's center-mag= holds \"zero\", which is no number" +
                  end},
             {"a formula of its own longer than a megabyte",
              {"@big.par/f"},
              "",
              106,
              "Runtime error 106: the definition frm:big of big.par is longer than a megabyte" +
                  end},
             {"a centre longer than a command",
              {"@r.par/wide"},
              "",
              106,
              "Runtime error 106: the centre of wide of r.par is too long for a frame: its "
              "center-mag= would pass the 10000 characters Fractint takes in a command" +
                  end},
             {"an unknown type",
              {"@r.par/odd"},
              "",
              106,
              "Runtime error 106: odd of r.par is of type \"mandelbrot\", which Fractint has not" +
                  end},
             {"two entries",
              {"@r.par/deep", "@r.par/deep"},
              "",
              106,
              "Runtime error 106: quindola zooms into one entry: a second @FILE/ENTRY" + end},
             {"the frames' own file",
              {"@QUINDOLA.PAR/mine"},
              "",
              106,
              "Runtime error 106: QUINDOLA.PAR is the frames' file quindola.par, which this run "
              "writes anew" +
                  end},
             {"a name that ends an entry's name",
              {"@r.par/deep", "/N=A(B"},
              "",
              106,
              "Runtime error 106: the frame name holds \"(\", which ends an entry's name in a PAR "
              "file" +
                  end},
             {"steps 0",
              {"@r.par/deep"},
              "1\n0\n",
              200,
              "Runtime error 200: the number of steps is 0 (division by zero)\n"},
             {"a start magnification of 0",
              {"@r.par/deep"},
              "0\n",
              106,
              "Runtime error 106: the starting magnification 0 is not above 0" + end},
             {"the entry's own magnification with both ends",
              {"@r.par/deep", "/B"},
              "5\n3\n",
              106,
              "Runtime error 106: frames 0 and 1 would share the magnification 5: the start "
              "magnification must differ more from the entry's for so many steps" +
                  end},
             {"/E below 1 step",
              {"@r.par/deep", "/E"},
              "1\n0.5\n",
              106,
              "Runtime error 106: /B and /E need 1 step or more: fewer steps lead off the way to "
              "the target view" +
                  end},
         }) {
        auto result = runQuindola(c.words, c.answers);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.err, c.report) << c.name;
        EXPECT_FALSE(std::filesystem::exists("quindola.bat")) << c.name;
        EXPECT_EQ(ScratchDir::read("quindola.par"), "mine { center-mag=0/0/5 }\r\n") << c.name;
    }
}

// A formula that the entry's own PAR file defines goes into quindola.par
// once, ahead of the frames, as Fractint would find it there: from its name
// to the "}" that ends it, its lines as they stand, each ended by CR LF.
// Where Fractint would not look for it there, quindola.par is the same as
// for the entry alone.
TEST(QuindolaEntryZoom, OwnDefinitions) {
    struct Case {
        const char* name;
        std::string entry;        // the entry's header and body
        std::string definitions;  // the rest of the PAR file
        std::string copied;       // what comes ahead of the frames
    };
    const std::string spiral = "myf { type=formula formulaname=Spiral center-mag=0/0/4 }\r\n";
    const std::string longName = "A23456789012345678";  // the 18 characters Fractint takes
    for (const Case& c : std::vector<Case>{
             {"the first one of its name, byte for byte", spiral,
              "\r\n  frm:SPIRAL (XAXIS) { ; a spiral\n z = pixel:\r\n"
              "   z = z*z + c ; } hidden by the comment\n |z| <= 4 } ; left out\r\n"
              "frm:spiral { z = 0: z = z + 1, |z| < 9 }\r\n",
              "frm:SPIRAL (XAXIS) { ; a spiral\r\n z = pixel:\r\n"
              "   z = z*z + c ; } hidden by the comment\r\n |z| <= 4 }\r\n\r\n"},
             {"after an entry on its line, the name as far as Fractint compares it",
              "long { type=formula formulaname=" + longName + " center-mag=0/0/4 }\r\n",
              "x { } frm:" + longName + "XYZ { z = 0: z = z + 1, |z| < 9 } y { }\r\n",
              "frm:" + longName + "XYZ { z = 0: z = z + 1, |z| < 9 }\r\n\r\n"},
             {"no formula type", "m { type=mandel formulaname=spiral center-mag=0/0/4 }\r\n",
              "frm:spiral { z = 0: z = z + 1, |z| < 9 }\r\n", ""},
             {"a formula found in parmfile=",
              "p { type=formula formulaname=spiral parmfile=other.par center-mag=0/0/4 }\r\n",
              "frm:spiral { z = 0: z = z + 1, |z| < 9 }\r\n", ""},
             {"a formula of another name, and L-system and IFS definitions of its name", spiral,
              "frm:spiral2 { z = 0: z = z + 1, |z| < 9 }\r\nlsys:spiral { axiom f }\r\n"
              "ifs:spiral { 0 0 0 0 0 0 1 }\r\n",
              ""},
             {"no definition for Fractint: another \"{\" before its \"}\"", spiral,
              "frm:spiral { z = 0: ; {\r\n  FRAME1 { center-mag=1/1/1 }\r\n", ""},
             {"a definition whose end is hidden by comments", spiral,
              "frm:spiral { z = 0: ; }\r\n z = z + 1 ; }\r\n", ""},
         }) {
        ScratchDir scratch;
        ScratchDir::write("alone.par", c.entry);
        auto alone = runQuindola({"@alone.par/" + c.entry.substr(0, c.entry.find(' '))}, "\n3\n");
        ASSERT_EQ(alone.status, 0) << c.name << ": " << alone.err;
        const std::string frames = ScratchDir::read("quindola.par");
        ScratchDir::write("own.par", c.entry + c.definitions);
        auto own = runQuindola({"@own.par/" + c.entry.substr(0, c.entry.find(' '))}, "\n3\n");
        ASSERT_EQ(own.status, 0) << c.name << ": " << own.err;
        EXPECT_EQ(ScratchDir::read("quindola.par"), c.copied + frames) << c.name;
        EXPECT_EQ(framesOfBatch().size(), 2u) << c.name;
    }
}

// Past 1e13 only the types that Fractint zooms with arbitrary precision show
// more detail: for the others quindola warns, and writes the frames.
TEST(QuindolaEntryZoom, WarnsWherePrecisionEnds) {
    ScratchDir scratch;
    ScratchDir::write("p.par",
                      "man { type=manowar center-mag=0/0/1e15 }\r\n"
                      "shallow { type=manowar center-mag=0/0/1e13 }\r\n"
                      "deep { type=julzpower center-mag=0/0/1e300 }\r\n");
    auto warned = runQuindola({"@p.par/man"}, "\n3\n");
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err,
              "quindola: warning: Fractint draws type manowar in double precision, which shows no "
              "more detail beyond magnification 1e+13; this zoom reaches 1e+15\n");
    EXPECT_EQ(framesOfBatch().size(), 2u);
    for (const char* entry : {"@p.par/shallow", "@p.par/deep"}) {
        auto quiet = runQuindola({entry}, "\n3\n");
        EXPECT_EQ(quiet.status, 0) << entry;
        EXPECT_EQ(quiet.err, "") << entry;
    }
}

}  // namespace
