/*
 * Compares the size worked out for a batch in advance with the bytes writeLines really hands over.
 * A run is filled in, given its deltas by computeDeltas, copied, then written to a callback that
 * adds up bytes and lines, while the copy goes to batchSizeBound. The last test checks where
 * lineCount stops giving a number.
 */
#include "quindola/batch_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quindola/zoom_sequence.h"

namespace {

using quindola::Corners;

// The bound is never below what is written, and not far above it.
TEST(BatchSize, TheBoundHoldsWhatTheLinesTake) {
    struct Case {
        Corners start, target;
        double steps;
        std::uint64_t lines;
    } cases[] = {
        {{-2, 1, -1.5, 1.5}, {-1, 0.5, -1, 1}, 4, 3},
        {{-0.5, 0.5, -0.5, 0.5}, {0.5, -0.5, 0.5, -0.5}, 10, 9},  // corners change sign
        {{-12345.5, 1, 0, 1}, {3, 1e-9, 0, 1}, 2.5, 2},
        {{0, 0, 0, 0}, {1, 1, 1, 1}, -3, 1},
        {{0, 0, 0, 0}, {1, 1, 1, 1}, 1, 1},
    };
    for (const Case& c : cases) {
        quindola::ZoomRun run;
        run.start = c.start;
        run.target = c.target;
        run.steps = c.steps;
        quindola::computeDeltas(run);
        // Taken before writeLines, so nothing that writing does to run can enter the bound.
        const quindola::ZoomRun before = run;
        std::uint64_t written = 0, lines = 0;
        quindola::writeLines(run, [&](std::string_view line) {
            written += line.size() + 2;
            ++lines;
        });
        EXPECT_EQ(quindola::lineCount(c.steps), lines) << c.steps;
        EXPECT_EQ(lines, c.lines);
        const std::uint64_t bound = quindola::batchSizeBound(before, lines);
        EXPECT_GE(bound, written) << c.steps;
        // At 8 bytes a line, three lines may be estimated at most 24 bytes too high.
        EXPECT_LE(bound, written + 8 * lines) << c.steps;
    }
}

// Under /B the two ends are lines of their own (steps 1: the ends alone), and
// the words of /N and /V count in every line.
TEST(BatchSize, BothEndsAndFrameWordsAreCounted) {
    for (double steps : {1.0, 2.5, 12.0}) {
        quindola::ZoomRun run;
        run.start = {-2, 1, -1.5, 1.5};
        run.target = {-1, 0, -0.5, 0.5};
        run.steps = steps;
        run.options.bothEnds = true;
        run.options.videoKey = "SF10";
        quindola::computeDeltas(run);
        const std::optional<std::uint64_t> count = quindola::batchLineCount(run);
        ASSERT_TRUE(count);
        // Numbers start at 0, so steps 1 with its two lines gets frames 0 and 1. They are planned
        // before the copy, or the bound would miss their words.
        run.frames = quindola::planFrameNames("ZOOM", 0, *count - 1);
        const quindola::ZoomRun before = run;
        std::uint64_t written = 0, lines = 0;
        quindola::writeLines(run, [&](std::string_view line) {
            written += line.size() + 2;
            ++lines;
        });
        EXPECT_EQ(lines, *count) << steps;
        const std::uint64_t bound = quindola::batchSizeBound(before, lines);
        EXPECT_GE(bound, written) << steps;
        EXPECT_LE(bound, written + 8 * lines) << steps;
    }
}

// From 2^53, 9007199254740992, a double no longer tells each whole number from the next; one below
// it still counts.
TEST(BatchSize, StepsBeyondExactCountingHaveNoLineCount) {
    EXPECT_EQ(quindola::lineCount(9007199254740991.0), 9007199254740990u);
    EXPECT_FALSE(quindola::lineCount(9007199254740992.0));
    EXPECT_FALSE(quindola::lineCount(1.7e38));
}

}  // namespace
