// quindola /G, the real program with piped answers: views that zoom by a
// steady ratio, pans that stay exactly as without /G, and the views that
// cannot zoom geometrically.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "piped_quindola.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace {

using View = std::array<double, 4>;  // X1, X2, Y1, Y2

// The views of quindola.bat, read back from the corners= words.
std::vector<View> viewsOf(const std::string& batchFile) {
    std::vector<View> views;
    std::istringstream lines(batchFile);
    std::string line;
    while (std::getline(lines, line)) {
        View view{};
        EXPECT_EQ(
            std::sscanf(line.c_str(), "Fractint batch=yes type=mandel corners=%lf/%lf/%lf/%lf",
                        &view[0], &view[1], &view[2], &view[3]),
            4)
            << line;
        views.push_back(view);
    }
    return views;
}

// The example zooms by s = 1/3 on both axes around the point (-0.5, 0) that
// both views share: the view at t has its corners at p + s^t (start - p).
TEST(QuindolaGeometricZoom, ExampleViewsAtEveryStepsValue) {
    struct Case {
        const char* steps;
        std::vector<double> fractions;  // t of each written view
    };
    const View start{-2, 1, -1.5, 1.5};
    const View shared{-0.5, -0.5, 0, 0};
    for (const Case& expected : std::vector<Case>{
             {"4", {0.25, 0.5, 0.75}},
             {"2.5", {0.4, 0.8}},
             {"1", {1}},
             {"0.5", {2}},    // beyond the target
             {"-2", {-0.5}},  // beyond the start, zoomed out
         }) {
        std::vector<View> views =
            viewsOf(batchFileOf({"/G"}, kExampleViews + expected.steps + "\n"));
        ASSERT_EQ(views.size(), expected.fractions.size()) << "steps " << expected.steps;
        for (std::size_t line = 0; line < views.size(); ++line) {
            double scale = std::pow(1.0 / 3, expected.fractions[line]);
            for (int corner = 0; corner < 4; ++corner) {
                EXPECT_NEAR(views[line][corner],
                            shared[corner] + scale * (start[corner] - shared[corner]), 6e-11)
                    << "steps " << expected.steps << ", line " << line + 1 << ", corner " << corner;
            }
        }
    }
    // The middle view of four steps, as written; /g is the same option.
    std::string fourSteps = batchFileOf({"/g"}, kExampleViews + "4\n");
    EXPECT_NE(fourSteps.find("\r\nFractint batch=yes type=mandel "
                             "corners=-1.3660254038/0.3660254038/-0.8660254038/0.8660254038\r\n"),
              std::string::npos)
        << fourSteps;
}

// An axis whose width stays the same moves in equal steps, byte for byte as
// without /G, also when the typed widths differ in the last bits of a double
// (0.1 - (-0.2) is not 0.15 - (-0.15) there, nor 4.3 - 1.4 equal to 4.177 -
// 1.277, whose logarithms are equal). Other words are ignored.
TEST(QuindolaGeometricZoom, PansAndOtherWordsAsWithoutG) {
    for (const std::string& answers : {
             std::string("-2\n1\n-1.5\n1.5\n-1.9\n1.1\n-0.5\n2.5\n4\n"),
             std::string("-2\n1\n-0.15\n0.15\n-1\n2\n-0.2\n0.1\n7\n"),
             std::string("1.4\n4.3\n-1\n1\n1.277\n4.177\n-1.5\n0.5\n5\n"),
             std::string("0.25\n0.75\n-1\n-0.5\n0.25\n0.75\n-1\n-0.5\n2.5\n"),
             std::string("-2\n1\n-1.5\n1.5\n-1.9\n1.1\n-1.6\n1.4\n-2\n"),
         }) {
        std::string linear = batchFileOf({}, answers);
        ASSERT_FALSE(linear.empty());
        EXPECT_EQ(batchFileOf({"/G"}, answers), linear) << answers;
    }
    std::string linear = batchFileOf({}, kExampleViews + "4\n");
    EXPECT_EQ(batchFileOf({"/X", "G", "-g", "/GG", "--G"}, kExampleViews + "4\n"), linear);
}

// From a width of 2000 to one of 0.04 in 100 steps: every frame, the start and
// target views included, is the one before it times the same ratio, on both
// axes, to 9 significant digits.
TEST(QuindolaGeometricZoom, DeepZoomKeepsASteadyRatio) {
    const View start{-1500, 500, -1000, 1000};
    const View target{-0.77, -0.73, 0.1, 0.14};
    std::vector<View> frames =
        viewsOf(batchFileOf({"/G"}, "-1500\n500\n-1000\n1000\n-0.77\n-0.73\n0.1\n0.14\n100\n"));
    ASSERT_EQ(frames.size(), 99u);
    frames.insert(frames.begin(), start);
    frames.push_back(target);
    const double ratio = std::pow(0.04 / 2000, 0.01);
    for (std::size_t frame = 1; frame < frames.size(); ++frame) {
        for (int axis : {0, 2}) {
            double width = frames[frame][axis + 1] - frames[frame][axis];
            double before = frames[frame - 1][axis + 1] - frames[frame - 1][axis];
            EXPECT_NEAR(width / before / ratio, 1.0, 5e-9)
                << "frame " << frame << ", axis " << (axis == 0 ? "X" : "Y");
        }
    }
}

// Views with no ratio to zoom by end after the dialogue with one line and
// 106, the batch file empty; so do the ends that /G shares with the run
// without it.
TEST(QuindolaGeometricZoom, ViewsThatCannotZoom) {
    struct Case {
        const char* name;
        std::string views;
        std::string steps;
        int status;
        std::string report;
    };
    for (const Case& expected : std::vector<Case>{
             {"no X width in the start view", "-2\n-2\n-1.5\n1.5\n-1\n0\n-0.5\n0.5\n", "4", 106,
              "Runtime error 106: X1 and X2 of the start view are equal: a /G zoom needs a width "
              "(invalid numeric format)\n"},
             {"no Y width in the target view", "-2\n1\n-1.5\n1.5\n-1\n0\n0.5\n0.5\n", "4", 106,
              "Runtime error 106: Y1 and Y2 of the target view are equal: a /G zoom needs a width "
              "(invalid numeric format)\n"},
             {"X turned over", "-2\n1\n-1.5\n1.5\n0\n-1\n-0.5\n0.5\n", "4", 106,
              "Runtime error 106: the target view's X axis is turned over against the start "
              "view's: a /G zoom cannot turn it (invalid numeric format)\n"},
             {"Y turned over in the start view", "-2\n1\n1.5\n-1.5\n-1\n0\n-0.5\n0.5\n", "4", 106,
              "Runtime error 106: the target view's Y axis is turned over against the start "
              "view's: a /G zoom cannot turn it (invalid numeric format)\n"},
             {"steps 0", kExampleViews, "0", 200,
              "Runtime error 200: the number of steps is 0 (division by zero)\n"},
             {"zoomed out 3^1000 times", "-1\n0\n-0.5\n0.5\n-2\n1\n-1.5\n1.5\n", "0.001", 205,
              "Runtime error 205: corner X1 is beyond the range of real numbers (floating point "
              "overflow)\n"},
         }) {
        ScratchDir scratch;
        auto result = runQuindola({"/G"}, expected.views + expected.steps + "\n");
        EXPECT_EQ(result.status, expected.status) << expected.name;
        EXPECT_EQ(result.err, expected.report) << expected.name;
        EXPECT_EQ(ScratchDir::read("quindola.bat"), "") << expected.name;
        // Nothing on the screen past the dialogue.
        EXPECT_TRUE(result.out.ends_with("Enter the number of steps " + expected.steps + "\n"))
            << expected.name << ":\n"
            << result.out;
    }
}

}  // namespace
