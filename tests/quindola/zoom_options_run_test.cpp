// quindola's movie options, the real program with piped answers: named
// frames, both ends, the eased zoom and the video mode, alone and together,
// and the options it refuses before the first question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "piped_quindola.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace {

const std::string kPrefix = "Fractint batch=yes type=mandel corners=";

TEST(QuindolaMovieOptions, WorkedExampleWithNamedFramesAndBothEnds) {
    EXPECT_EQ(
        batchFileOf({"/N=ZM", "/B"}, kExampleViews + "4\n"),
        kPrefix + "-2.0000000000/1.0000000000/-1.5000000000/1.5000000000 savename=ZM0\r\n" +
            kPrefix + "-1.7500000000/0.7500000000/-1.2500000000/1.2500000000 savename=ZM1\r\n" +
            kPrefix + "-1.5000000000/0.5000000000/-1.0000000000/1.0000000000 savename=ZM2\r\n" +
            kPrefix + "-1.2500000000/0.2500000000/-0.7500000000/0.7500000000 savename=ZM3\r\n" +
            kPrefix + "-1.0000000000/0.0000000000/-0.5000000000/0.5000000000 savename=ZM4\r\n");
}

// The options together in another order and letter case, and each alone
// where it changes only its own part of the lines.
TEST(QuindolaMovieOptions, Combinations) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string steps;
        std::vector<std::string> lines;
    };
    for (const Case& expected : std::vector<Case>{
             {"names without /B start at 1, a % doubled for the batch line",
              {"/n=z%"},
              "3",
              {"-1.6666666667/0.6666666667/-1.1666666667/1.1666666667 savename=z%%1",
               "-1.3333333333/0.3333333333/-0.8333333333/0.8333333333 savename=z%%2"}},
             {"a video key alone, upper-cased, after every view",
              {"/v=sf10"},
              "2",
              {"-1.5000000000/0.5000000000/-1.0000000000/1.0000000000 video=SF10"}},
             {"/B with 1 step: the two ends, once each",
              {"/b", "/V=F3", "/N=ENDS"},
              "1",
              {"-2.0000000000/1.0000000000/-1.5000000000/1.5000000000 savename=ENDS0 video=F3",
               "-1.0000000000/0.0000000000/-0.5000000000/0.5000000000 savename=ENDS1 video=F3"}},
             {"/B with 2.5 steps: ends and the views at 0.4 and 0.8",
              {"/B"},
              "2.5",
              {"-2.0000000000/1.0000000000/-1.5000000000/1.5000000000",
               "-1.6000000000/0.6000000000/-1.1000000000/1.1000000000",
               "-1.2000000000/0.2000000000/-0.7000000000/0.7000000000",
               "-1.0000000000/0.0000000000/-0.5000000000/0.5000000000"}},
             {"/E: 3t^2 - 2t^3 of the way at t = 1/4, 1/2, 3/4",
              {"/E"},
              "4",
              {"-1.8437500000/0.8437500000/-1.3437500000/1.3437500000",
               "-1.5000000000/0.5000000000/-1.0000000000/1.0000000000",
               "-1.1562500000/0.1562500000/-0.6562500000/0.6562500000"}},
             {"all five, eleven frames: two digits",
              {"/V=AF1", "/E", "/N=LONGNAME", "/G", "/B"},
              "10",
              {}},
         }) {
        std::string file = batchFileOf(expected.words, kExampleViews + expected.steps + "\n");
        if (expected.lines.empty()) {
            // Eleven lines, LONGNAME cut to LONGNA for the two digits, the ends exact.
            EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 11) << file;
            EXPECT_TRUE(file.starts_with(kPrefix +
                                         "-2.0000000000/1.0000000000/-1.5000000000/1.5000000000 "
                                         "savename=LONGNA00 video=AF1\r\n"))
                << file;
            EXPECT_TRUE(file.ends_with(
                "-1.0000000000/0.0000000000/-0.5000000000/0.5000000000 savename=LONGNA10 "
                "video=AF1\r\n"))
                << file;
            continue;
        }
        std::string lines;
        for (const std::string& line : expected.lines)
            lines += kPrefix + line + "\r\n";
        EXPECT_EQ(file, lines) << expected.name;
    }
}

// A 1000x zoom in 100 steps under /E /G, as written: the widths fall at
// every frame, slowly at both ends and fastest in the middle.
TEST(QuindolaMovieOptions, EasedSteadyZoomAsWritten) {
    std::string file = batchFileOf({"/E", "/G", "/B"},
                                   "-2\n1\n-1.5\n1.5\n-0.7515\n-0.7485\n0.0985\n0.1015\n100\n");
    std::istringstream lines(file);
    std::vector<double> widths;
    for (std::string line; std::getline(lines, line);) {
        double x1, x2, y1, y2;
        ASSERT_EQ(
            std::sscanf(line.c_str(), "Fractint batch=yes type=mandel corners=%lf/%lf/%lf/%lf", &x1,
                        &x2, &y1, &y2),
            4)
            << line;
        widths.push_back(x2 - x1);
    }
    ASSERT_EQ(widths.size(), 101u);
    for (std::size_t k = 1; k < widths.size(); ++k)
        EXPECT_LT(widths[k], widths[k - 1]) << k;
    const double first = widths[0] / widths[1];
    const double middle = widths[50] / widths[51];
    const double last = widths[99] / widths[100];
    EXPECT_GT(middle, 1.1);   // 1000^(6/4 / 100): about 1.109
    EXPECT_LT(first, 1.003);  // about 1.002
    EXPECT_NEAR(first, last, 1e-4);
}

// A word that cannot be used ends the run with 106 and its reason before the
// first question; an earlier quindola.bat stays. Views that the options
// cannot take end after the dialogue the same way.
TEST(QuindolaMovieOptions, Refusals) {
    struct Case {
        std::vector<std::string> words;
        std::string answers;
        std::string report;
    };
    for (const Case& expected : std::vector<Case>{
             {{"/G", "/N=ZOOMFRAME1"},
              "",
              "Runtime error 106: the frame name \"ZOOMFRAM...\" is longer than the 8 "
              "characters of a DOS name (invalid numeric format)\n"},
             {{"/N=A>B"},
              "",
              "Runtime error 106: the frame name holds \">\", which a DOS name or a batch line "
              "cannot carry (invalid numeric format)\n"},
             {{"/V=F13", "/B"},
              "",
              "Runtime error 106: \"F13\" is not one of Fractint's video keys F1-F12, SF1-SF10, "
              "CF1-CF10, AF1-AF10 (invalid numeric format)\n"},
             {{"/B"},
              kExampleViews + "0.5\n",
              "Runtime error 106: /B and /E need 1 step or more: fewer steps lead off the way "
              "to the target view (invalid numeric format)\n"},
             {{"/E"},
              kExampleViews + "-2\n",
              "Runtime error 106: /B and /E need 1 step or more: fewer steps lead off the way "
              "to the target view (invalid numeric format)\n"},
             {{"/N=COM", "/B"},
              kExampleViews + "4\n",
              "Runtime error 106: the frame name COM1 is a DOS device, not a file (invalid "
              "numeric format)\n"},
         }) {
        ScratchDir scratch;
        ScratchDir::write("quindola.bat", "an earlier zoom\r\n");
        auto result = runQuindola(expected.words, expected.answers);
        EXPECT_EQ(result.status, 106) << expected.report;
        EXPECT_EQ(result.err, expected.report);
        EXPECT_EQ(result.out.empty(), expected.answers.empty()) << result.out;
        EXPECT_EQ(ScratchDir::read("quindola.bat"), "an earlier zoom\r\n");
    }
}

// 126 characters after "Fractint" are what DOS hands a program: one more
// would cut the video key (SF10 to SF1), so the run writes nothing.
TEST(QuindolaMovieOptions, LineThatDosWouldCutIsRefused) {
    const std::vector<std::string> words = {"/B", "/N=ZOOMNAME", "/V=SF10"};
    const std::string target = "-1\n1\n-1\n1\n1\n";
    std::string file = batchFileOf(words, "-1000\n10000\n-1000\n1000\n" + target);
    const std::string first = file.substr(0, file.find("\r\n"));
    EXPECT_EQ(first.size() - std::string("Fractint").size(), 126u) << first;
    EXPECT_TRUE(first.ends_with(" savename=ZOOMNAM0 video=SF10")) << first;

    ScratchDir scratch;
    auto result = runQuindola(words, "-1000\n10000\n-1000\n10000\n" + target);
    EXPECT_EQ(result.status, 106);
    EXPECT_EQ(result.err,
              "Runtime error 106: the line of frame 0 holds 127 characters after Fractint, more "
              "than the 126 that DOS hands a program (invalid numeric format)\n");
    EXPECT_FALSE(std::filesystem::exists("quindola.bat"));
}

}  // namespace
