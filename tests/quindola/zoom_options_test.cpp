// quindola's options in process: the words read in any order, the frame
// names and their rule, and the eased zoom's widths to the last bits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "quindola/command_line.h"
#include "quindola/frame_names.h"
#include "quindola/geometric_zoom.h"
#include "quindola/zoom_sequence.h"

namespace {

// The reason of a refusal (status 106), or "" when the words are taken.
std::string refusalOf(const std::vector<std::string_view>& words) {
    try {
        quindola::readOptions(words);
        return "";
    } catch (const platform::RunTimeError& refusal) {
        // A wrong status fails the calling test, yet the reason is still returned, so the caller's
        // own comparison reports as well.
        EXPECT_EQ(refusal.number, 106);
        return refusal.what;
    }
}

TEST(QuindolaOptions, AnyOrderAndLetterCase) {
    const std::vector<std::vector<std::string_view>> orders = {
        {"/n=Zm", "/v=sf10", "/g", "/E", "/b"},
        {"/B", "/e", "/V=SF10", "/G", "/N=Zm"},
        {"/X", "/N=OLD", "/G", "/e", "/v=F2", "/b", "/N=Zm", "/V=sf10"},  // the later value wins
    };
    for (const auto& words : orders) {
        const quindola::ZoomOptions options = quindola::readOptions(words);
        EXPECT_TRUE(options.geometric && options.eased && options.bothEnds) << words[0];
        EXPECT_EQ(options.frameName, "Zm");  // written as given
        // The key comes out in capitals whether it was written sf10 or SF10, while the frame name
        // keeps its small m: the two values follow different rules on letter case.
        EXPECT_EQ(options.videoKey, "SF10");
    }
    // A name reaches the batch line in code page 437, as every name does: é is 0x82.
    EXPECT_EQ(quindola::readOptions({"/N=Z\u00e9"}).frameName, "Z\x82");
    // Words that only resemble an option set nothing and raise no refusal: G lacks its slash, /GG
    // and /NAME run on past the option's letter, and -E has a dash for the slash.
    const quindola::ZoomOptions none = quindola::readOptions({"/X", "G", "/GG", "/NAME", "-E"});
    EXPECT_FALSE(none.geometric || none.eased || none.bothEnds);
    EXPECT_EQ(none.frameName + none.videoKey, "");
}

TEST(QuindolaOptions, RefusedWithTheirReason) {
    // ZOOMFRAME has nine characters, so its message quotes the first eight and then dots. In
    // "\x1aZ" the escape ends before the Z, which is no hexadecimal digit.
    struct Case {
        std::string_view word;
        std::string reason;
    } cases[] = {
        {"/N=ZOOMFRAME",
         "the frame name \"ZOOMFRAM...\" is longer than the 8 characters of a "
         "DOS name"},
        {"/N=Z|M", "the frame name holds \"|\", which a DOS name or a batch line cannot carry"},
        {"/N=Z&M", "the frame name holds \"&\", which a DOS name or a batch line cannot carry"},
        {"/N=Z^M", "the frame name holds \"^\", which a DOS name or a batch line cannot carry"},
        {"/N=Z.M", "the frame name holds \".\", which a DOS name or a batch line cannot carry"},
        {"/N=Z M", "the frame name holds \" \", which a DOS name or a batch line cannot carry"},
        {"/N=Z*", "the frame name holds \"*\", which a DOS name or a batch line cannot carry"},
        {"/N=\x1aZ",
         "the frame name holds a control character, which a DOS name or a batch "
         "line cannot carry"},
        {"/N=Z\u20ac", "the frame name holds a character that code page 437 has not"},
        {"/N=", "/N needs a value: /N=NAME"},
        {"/n", "/N needs a value: /N=NAME"},
        {"/V=SF11",
         "\"SF11\" is not one of Fractint's video keys F1-F12, SF1-SF10, CF1-CF10, "
         "AF1-AF10"},
        {"/V", "/V needs a value: /V=KEY"},
    };
    // The good word /G comes first and must not keep the refusal of the second from being raised.
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf({"/G", c.word}), c.reason) << c.word;
}

TEST(QuindolaFrameNames, NumberAsWideAsTheLastFrameAndNameCutToFit) {
    struct Case {
        const char* name;
        // The digits of last set the width of the number, and the name keeps what is left of 8
        // characters: for ZOOMIN up to 1000 that is 8 - 4 = 4 letters, so frame 0 is ZOOM0000.
        std::uint64_t first, last;
        const char* firstName;
        const char* lastName;
    } cases[] = {
        {"ZM", 0, 4, "ZM0", "ZM4"},
        {"ZM", 1, 99, "ZM01", "ZM99"},
        {"ZOOMIN", 0, 1000, "ZOOM0000", "ZOOM1000"},
        {"ABCDEFGH", 1, 9, "ABCDEFG1", "ABCDEFG9"},
        {"ABCDEFGH", 1, 9999999, "A0000001", "A9999999"},
        {"COM", 0, 10, "COM00", "COM10"},  // two digits: no device
        {"z%", 0, 3, "z%0", "z%3"},
    };
    for (const Case& c : cases) {
        const quindola::FrameNames names = quindola::planFrameNames(c.name, c.first, c.last);
        EXPECT_EQ(quindola::frameName(names, c.first), c.firstName) << c.name;
        EXPECT_EQ(quindola::frameName(names, c.last), c.lastName) << c.name;
    }
    EXPECT_EQ(quindola::planFrameNames("", 1, 3).stem, "");
}

TEST(QuindolaFrameNames, NoRoomOrADeviceIsRefused) {
    struct Case {
        const char* name;
        // The first frame is 0 in each row. The number 10000000 fills all 8 characters by itself;
        // com with frames 0 to 4 is refused for com1, which is neither the first nor the last
        // name, so checking the two ends would not be enough.
        std::uint64_t last;
        std::string reason;
    } cases[] = {
        {"Z", 10000000,
         "the last frame's number 10000000 has 8 digits: no room is left for the frame name"},
        {"com", 4, "the frame name com1 is a DOS device, not a file"},
        {"LPT", 9, "the frame name LPT1 is a DOS device, not a file"},
    };
    for (const Case& c : cases) {
        try {
            quindola::planFrameNames(c.name, 0, c.last);
            // Without this line a name that is wrongly taken would pass the test unnoticed, as
            // nothing would be thrown.
            ADD_FAILURE() << c.name << " was taken";
        } catch (const platform::RunTimeError& refusal) {
            EXPECT_EQ(refusal.number, 106);
            EXPECT_EQ(refusal.what, c.reason);
        }
    }
}

// /E /G from a width of 3 to one of 0.003 in 100 steps, in doubles: the
// widths fall at every frame, the zoom per frame grows to its largest in the
// middle and falls back symmetrically; /E alone moves symmetrically too.
TEST(QuindolaEasedZoom, RatioPeaksInTheMiddleAndIsSymmetric) {
    quindola::ZoomRun run;
    // Both views are square, 3 by 3 and 0.003 by 0.003, so height over width must stay 1 on the
    // whole way.
    run.start = {-2, 1, -1.5, 1.5};
    run.target = {-0.7515, -0.7485, 0.0985, 0.1015};
    run.steps = 100;
    run.options.eased = true;
    run.options.geometric = true;
    run.axes = quindola::planGeometricZoom(run.start, run.target);
    std::vector<double> widths;
    for (int k = 0; k <= 100; ++k) {
        const quindola::Corners view = quindola::viewOnTheWay(run, run.start, k / 100.0);
        widths.push_back(view.x2 - view.x1);
        EXPECT_NEAR((view.y2 - view.y1) / widths.back(), 1.0, 1e-9) << k;
    }
    EXPECT_NEAR(widths.front(), 3, 1e-12);
    // The tolerance shrinks with the width: 1e-12 on 3 and 1e-15 on 0.003 are the same share of
    // the value.
    EXPECT_NEAR(widths.back(), 0.003, 1e-15);
    std::vector<double> zoomPerFrame;
    // The 101 widths give 100 ratios, numbered 0 to 99, so the mirror image of ratio k is 99 - k.
    for (int k = 0; k < 100; ++k) {
        ASSERT_LT(widths[k + 1], widths[k]) << k;
        zoomPerFrame.push_back(widths[k] / widths[k + 1]);
    }
    for (int k = 0; k < 100; ++k)
        EXPECT_NEAR(zoomPerFrame[k], zoomPerFrame[99 - k], 1e-9) << k;
    // The last pair compared is 48 and 49. Ratios 49 and 50 mirror each other and are equal within
    // the tolerance, so a strict rise cannot be asked of them; the falling half follows from the
    // symmetry above.
    for (int k = 0; k < 49; ++k)
        EXPECT_LT(zoomPerFrame[k], zoomPerFrame[k + 1]) << k;

    run.options.geometric = false;
    // The axes planned for the geometric zoom are emptied, so that the plain eased move starts
    // without them.
    run.axes = {};
    // The middle, 0.5, is left out: symmetry puts the view exactly halfway there, so it could not
    // lag behind even steps.
    for (double t : {0.1, 0.25, 0.4}) {
        const double early = quindola::viewOnTheWay(run, run.start, t).x1 - run.start.x1;
        const double late = run.target.x1 - quindola::viewOnTheWay(run, run.start, 1 - t).x1;
        EXPECT_NEAR(early, late, 1e-12) << t;
        EXPECT_LT(early, t * (run.target.x1 - run.start.x1)) << t;  // slower than even steps
    }
}

}  // namespace
