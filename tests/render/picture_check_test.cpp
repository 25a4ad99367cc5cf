/*
 * Checks how a picture is compared with the settings its text asks for. askedSettings gathers the
 * words of a line, its PAR entry and its command files through a reader, which here serves files
 * from memory, while readPictureParameters takes what the picture itself records. The two meet in
 * madePictureProblems, for a picture just made, and in staleDifferences, for one whose text may
 * have been edited since. Both return messages, and an empty list means that picture and text
 * agree.
 */
#include "render/picture_check.h"

#include <gtest/gtest.h>

#include <map>

#include "render/asked_settings.h"
#include "render/show.h"
#include "support/fixtures.h"

namespace {

using Files = std::map<std::string, std::vector<std::string>>;

// The map is copied into the lambda, so the reader stays usable after its argument, often a
// temporary, is gone.
render::LineReader readerOf(const Files& files) {
    return [files](const std::string& name) -> std::optional<std::vector<std::string>> {
        auto found = files.find(name);
        if (found == files.end())
            return std::nullopt;
        return found->second;
    };
}

// ASSERT_TRUE needs a function that returns nothing, so a failed reading is only reported here and
// the test goes on with empty parameters.
platform::FractintParameters fixtureParameters(const std::string& name) {
    auto reading = render::readPictureParameters(testsupport::fixturePath("gif/" + name));
    EXPECT_TRUE(reading.parameters) << name;
    return reading.parameters.value_or(platform::FractintParameters{});
}

// The words Fractint takes for a line: the entry's body where @FILE/ENTRY
// stands, a command file's words where @FILE stands, the last word of a key
// winning.
TEST(AskedSettings, LineEntryAndCommandFileInFractintsOrder) {
    // Other values stand where they must not be read: in comments and in the entries before and
    // after. A type of lambda or a maxiter of 7 or 9 would show which border failed.
    const Files files{
        {"MY.PAR",
         {"; type=julia in a comment", "other { type=lambda }",
          "Spiral_Of_Eighteen_Chars_More (XAXIS) {",
          "  type=mandel maxiter=500 ; a comment with maxiter=9", "  corners=-2/1/\\",
          "  -1/1 inside=0 }", "after { maxiter=7 }"}},
        {"COLOURS.TXT", {"outside=real maxiter=600", "; type=julia"}},
    };
    // The entry's name is longer and in another letter case, yet it is found, as names are matched
    // on their first 18 characters. The plain spiral further down is too short for that and finds
    // nothing.
    auto asked = render::askedSettings(
        "fractint batch=yes MAXITER=100 @MY.PAR/spiral_of_eighteen_chars inside=maxiter "
        "@COLOURS.TXT",
        readerOf(files));
    EXPECT_EQ(asked.value("type"), "mandel");
    EXPECT_EQ(asked.value("corners"), "-2/1/-1/1");
    // The entry says inside=0, but the line's own inside=maxiter comes after @MY.PAR and wins.
    EXPECT_EQ(asked.value("inside"), "maxiter");
    EXPECT_EQ(asked.value("OUTSIDE"), "real");
    // The line gives 100, then the entry 500, then COLOURS.TXT 600, and the last one read counts.
    EXPECT_EQ(asked.value("maxiter"), "600");
    EXPECT_EQ(asked.value("batch"), "yes");
    EXPECT_FALSE(asked.value("params"));

    // An entry Fractint does not find, or a file that is not there, adds nothing.
    for (const char* line : {"fractint maxiter=3 @MY.PAR/none", "fractint maxiter=3 @NO.PAR/other",
                             "fractint maxiter=3 @MY.PAR/spiral"}) {
        auto only = render::askedSettings(line, readerOf(files));
        EXPECT_EQ(only.value("maxiter"), "3") << line;
        EXPECT_FALSE(only.value("type")) << line;
    }
    // The brace is never closed, so there is no entry at all, rather than one that runs to the end
    // of the file.
    EXPECT_FALSE(render::entryWords({"open { type=mandel", "maxiter=5"}, "open"));
}

// The runner's check of a new picture.
TEST(PictureCheck, MadePicturesHaveWhatTheirLinesAsk) {
    const auto julia = render::readPictureParameters(testsupport::fixturePath("gif/julia.gif"));
    const auto resume = render::readPictureParameters(testsupport::fixturePath("gif/resume.gif"));
    // A PAR file is no GIF, so this reading comes back without parameters.
    const auto none = render::readPictureParameters(testsupport::fixturePath("par/3d3.par"));
    struct Case {
        const char* name;
        const platform::FractintParametersReading& picture;
        const char* line;
        std::vector<std::string> problems;
    } cases[] = {
        {"as asked", julia, "fractint type=julia maxiter=300", {}},
        {"nothing asked", julia, "fractint batch=yes", {}},
        {"type asked in another letter case", julia, "fractint type=JULIA", {}},
        {"another type", julia, "fractint type=mandel", {"type julia, asked mandel"}},
        {"another limit", julia, "fractint maxiter=301", {"maxiter 300, asked 301"}},
        {"a limit that is no number", julia, "fractint maxiter=3x", {"maxiter 300, asked 3x"}},
        {"not complete",
         resume,
         "fractint type=mandel maxiter=50000000",
         {"calculation not complete (status 2)"}},
        {"no blocks",
         none,
         "fractint type=mandel",
         {"no Fractint parameters in the picture (not a GIF)"}},
        {"no blocks asked for", none, "fractint type=mandel gif87a=yes", {}},
    };
    // resume.gif matches its line in type and limit and is still reported, because its calculation
    // did not finish. Missing parameters are no problem where the line asks for gif87a=yes, as
    // GIF87a has no extension blocks to hold them.
    for (const auto& c : cases)
        EXPECT_EQ(
            render::madePictureProblems(c.picture, render::askedSettings(c.line, readerOf({}))),
            c.problems)
            << c.name;
}

// A picture against its entry as edited since: what the PAR text sets, and
// views that are the same given another way.
TEST(PictureCheck, StaleWhereTheTextSetsOtherwise) {
    const auto mandel = fixtureParameters("mandel.gif");  // corners=-1.5/0.5/-1/1, inside 0
    const auto julia = fixtureParameters("julia.gif");    // -2/2/-1.5/1.5, params -0.8/0.156
    // Drawn in arbitrary precision at center-mag=DEEP_X/DEEP_Y/1.76933e46,
    // and at 2.5e20 turned by 30 degrees, Xmagfactor 1.2.
    const auto deep = fixtureParameters("deep.gif");
    const auto turnedDeep = fixtureParameters("deep_rotated.gif");
    // Kept as text, since a double holds only about 17 digits and a view magnified 1e46 times is
    // far narrower than the last of them.
    const std::string deepX = "-1.5221472600485209062617736546561776142684585116529";
    const std::string deepY = "0.003176121044107995872501752020237500940891791367849";
    // The 22nd digit of the centre one higher: a double cannot tell.
    const std::string movedX = "-1.5221472600485209062627736546561776142684585116529";
    const std::string shownDeep = "view center-mag=" + deepX + "/" + deepY + "/1.76933e+46/1";
    // A view is 2 / magnification high, and 4/3 of that / Xmagfactor wide. So
    // center-mag=-0.5/0/1/1.333333 is 2 high and 2.667 / 1.333 = 2 wide, from -1.5 to 0.5, which
    // are the corners of mandel.gif. The height of 3 in julia.gif gives a magnification of 2/3,
    // and its rounded form 0.6666667 must not count as another view.
    struct Case {
        const char* name;
        const platform::FractintParameters& picture;
        std::string words;
        std::vector<std::string> differences;
    } cases[] = {
        {"as made",
         mandel,
         "type=mandel maxiter=1234 corners=-1.5/0.5/-1/1 inside=0 outside=iter",
         {}},
        {"nothing set", mandel, "", {}},
        {"the same view as center-mag", mandel, "center-mag=-0.5/0/1/1.333333", {}},
        {"the same view rounded as Fractint writes it", julia, "center-mag=0/0/0.6666667", {}},
        {"params given in full", julia, "params=-0.8/0.156/0/0", {}},
        {"inside and outside by number", julia, "inside=-1 outside=-1", {}},
        {"another view",
         mandel,
         "corners=-1.5/0.5/-1/1.001",
         {"view corners=-1.5/0.5/-1/1, asked corners=-1.5/0.5/-1/1.001"}},
        {"another center",
         mandel,
         "center-mag=-0.4/0/1/1.333333",
         {"view corners=-1.5/0.5/-1/1, asked center-mag=-0.4/0/1/1.333333"}},
        {"a view Fractint refuses",
         mandel,
         "center-mag=0/0/0",
         {"view corners=-1.5/0.5/-1/1, asked center-mag=0/0/0"}},
        {"a deep view as made", deep, "center-mag=" + deepX + "/" + deepY + "/1.76933e46", {}},
        {"a deep view as corners",
         deep,
         "corners=-1.52214726004852090626177365465617761426845851172825809/"
         "-1.52214726004852090626177365465617761426845851157754191/"
         "0.00317612104410799587250175202023750094089179131133043/"
         "0.00317612104410799587250175202023750094089179142436757",
         {}},
        {"a deep centre moved at its 22nd digit",
         deep,
         "center-mag=" + movedX + "/" + deepY + "/1.76933e46",
         {shownDeep + ", asked center-mag=" + movedX + "/" + deepY + "/1.76933e46"}},
        {"a deep view a thousandth larger",
         deep,
         "center-mag=" + deepX + "/" + deepY + "/1.77e46",
         {shownDeep + ", asked center-mag=" + deepX + "/" + deepY + "/1.77e46"}},
        {"a deep view given by a double's digits",
         deep,
         "center-mag=-1.5221472600485209/0.003176121044107996/1.76933e46",
         {shownDeep + ", asked center-mag=-1.5221472600485209/0.003176121044107996/1.76933e46"}},
        {"a turned deep view as made",
         turnedDeep,
         "center-mag=-0.74364388703715870475219150611477/0.13182590420531197049313205638514/"
         "2.5e20/1.2/30",
         {}},
        {"a turned deep view unturned",
         turnedDeep,
         "center-mag=-0.74364388703715870475219150611477/0.13182590420531197049313205638514/"
         "2.5e20/1.2",
         {"view center-mag=-0.7436438870371587047521915061148/0.1318259042053119704931320563851/"
          "2.5e+20/1.2/30/0, asked "
          "center-mag=-0.74364388703715870475219150611477/0.13182590420531197049313205638514/"
          "2.5e20/1.2"}},
        {"other params", julia, "params=-0.8/0.157", {"params=-0.8/0.156, asked -0.8/0.157"}},
        {"a param added", julia, "params=-0.8/0.156/1", {"params=-0.8/0.156, asked -0.8/0.156/1"}},
        {"another type, limit, inside and outside",
         mandel,
         "type=julia maxiter=150 inside=maxiter outside=real",
         {"type mandel, asked julia", "maxiter 1234, asked 150", "inside=0, asked maxiter",
          "outside=iter, asked real"}},
    };
    // The settings are read as the words of a command line. With none after fractint nothing is
    // asked, so nothing can differ.
    for (const auto& c : cases)
        EXPECT_EQ(render::staleDifferences(
                      c.picture, render::askedSettings("fractint " + c.words, readerOf({}))),
                  c.differences)
            << c.name;

    // A turned view from center-mag= to corners, as Fractint makes it.
    auto turned = render::cornersOfCenterMag("0.3/-0.2/4/1.25/30/12");
    ASSERT_TRUE(turned);
    // Going back from the corners must give the same angles, up to rounding.
    auto back = platform::centerMagOf(*turned);
    EXPECT_NEAR(back.rotation, 30, 1e-9);
    EXPECT_NEAR(back.skew, 12, 1e-9);
    // In turn: no magnification, a magnification of zero, a centre that is no number, seven fields
    // where six are the most, and nothing at all.
    for (const char* refused : {"0/0", "0/0/0", "a/0/1", "0/0/1/1/1/1/1", ""})
        EXPECT_FALSE(render::cornersOfCenterMag(refused)) << refused;
}

}  // namespace
