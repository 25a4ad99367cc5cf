#include "render/show.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "support/fixtures.h"

namespace {

platform::FractintParameters fixtureParameters(const std::string& name) {
    auto reading = render::readPictureParameters(testsupport::fixturePath("gif/" + name));
    EXPECT_TRUE(reading.parameters) << name << ": " << reading.problem;
    return reading.parameters.value_or(platform::FractintParameters{});
}

// The entry's text with its continued lines joined, as Fractint reads it.
std::string joinedLines(std::string text) {
    for (std::size_t at; (at = text.find("\\\r\n  ")) != std::string::npos;)
        text.erase(at, 5);
    return text;
}

// The entry's words (after its continued lines are joined).
std::vector<std::string> wordsOf(const std::string& entry) {
    std::istringstream in(joinedLines(entry));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool holds(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The PAR entry of a formula picture: Fractint's words in DOS lines, the
// palette whole in colors=, no "<N>" cut by a line's end. (The real-renderer
// check renders such entries again and compares the pixels.)
TEST(ShowParameters, ParEntryOfAFormulaPicture) {
    const auto p = fixtureParameters("formula.gif");
    const std::string entry = render::parEntry("formula.gif", p);
    EXPECT_TRUE(entry.starts_with("formula { ; from formula.gif, saved by Fractint 20.04\r\n"))
        << entry;
    EXPECT_TRUE(entry.ends_with("\r\n  }\r\n"));
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.ends_with('\r')) << line;
        EXPECT_LE(line.size(), 76u) << line;
        auto opened = line.rfind('<');
        EXPECT_TRUE(opened == std::string::npos || line.find('>', opened) != std::string::npos)
            << line;
    }
    const auto words = wordsOf(entry);
    for (const char* word :
         {"reset=2004", "type=formula", "formulaname=Dragon", "float=y", "corners=-2/2/-1.5/1.5",
          "params=-0.74/0.11", "maxiter=200", "inside=0", "outside=real"})
        EXPECT_TRUE(holds(words, word)) << word << "\n" << entry;
    EXPECT_TRUE(holds(words, "colors=" + platform::compactColours(p.palette))) << entry;
}

// A picture drawn in arbitrary precision: its view from Fractint's big
// numbers, shown and written as center-mag= with every digit its
// magnification needs, carried over lines as Fractint joins them. (The
// real-renderer check renders such an entry again and compares the pixels.)
TEST(ShowParameters, DeepViews) {
    auto p = fixtureParameters("deep.gif");
    const std::string centerMag =
        "-1.5221472600485209062617736546561776142684585116529/"
        "0.003176121044107995872501752020237500940891791367849/1.76933e+46/1";
    const std::string entry = render::parEntry("deep.gif", p);
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 76u) << line;
    const auto words = wordsOf(entry);
    EXPECT_TRUE(holds(words, "center-mag=" + centerMag)) << entry;
    EXPECT_EQ(entry.find("corners="), std::string::npos) << entry;

    std::string shown = render::shownParameters("deep.gif", p);
    EXPECT_NE(shown.find("\n  center-mag  " + centerMag + "\n"), std::string::npos) << shown;
    EXPECT_NE(
        shown.find("\n  precision   arbitrary (the view above from Fractint's big numbers)\n"),
        std::string::npos)
        << shown;
    EXPECT_NE(render::pictureSummary(testsupport::fixturePath("gif/deep.gif")).find(centerMag),
              std::string::npos);

    // Without its big numbers: a double's digits, and why.
    p.deepView.reset();
    p.deepViewProblem = "no block of big numbers";
    shown = render::shownParameters("deep.gif", p);
    EXPECT_NE(shown.find("\n  precision   arbitrary (the view above holds only a double's "
                         "digits: no block of big numbers)\n"),
              std::string::npos)
        << shown;
    EXPECT_TRUE(holds(wordsOf(render::parEntry("deep.gif", p)),
                      "corners=" + render::cornersText(p.corners)));
}

// What the entry writes where the view, the parameters and the type differ.
TEST(ShowParameters, ViewsParametersAndFunctions) {
    platform::FractintParameters p;
    p.typeName = "fn*fn";
    p.typeIndex = 35;
    p.corners = {-1, 1, -0.5, 0.75, -1.25, -0.5};
    p.params = {0, 0.1, 0, 1e-300};
    p.functions = {"sin", "sqr"};
    p.iterations = 100000;
    p.inside = -102;
    p.outside = 7;
    p.bailout = 64;
    const std::string joined = joinedLines(render::parEntry("odd name!.gif", p));
    EXPECT_TRUE(joined.starts_with("odd_name_ { ; from odd name!.gif\r\n")) << joined;
    const auto words = wordsOf(joined);
    for (const char* word :
         {"corners=-1/1/-0.5/0.75/-1.25/-0.5", "params=0/0.1/0/1e-300", "function=sin/sqr",
          "maxiter=100000", "inside=period", "outside=7", "bailout=64"})
        EXPECT_TRUE(holds(words, word)) << word << "\n" << joined;
    EXPECT_EQ(joined.find("reset="), std::string::npos);  // no release known
    EXPECT_EQ(joined.find("colors="), std::string::npos);

    p.params = {};
    EXPECT_EQ(render::paramsText(p), "0");  // params= zeroes what it does not give
    EXPECT_EQ(render::calcTimeText(36061234), "100:10:12.34");
    EXPECT_EQ(render::centerMagText({-2, 2, -1.5, 1.5, -2, -1.5}), "0/0/0.6666667/1");
}

TEST(ShowParameters, PicturesWithoutParametersFailTheShow) {
    std::ostringstream errors, output;
    auto* oldErrors = std::cerr.rdbuf(errors.rdbuf());
    auto* oldOutput = std::cout.rdbuf(output.rdbuf());
    int withOne = render::showPictures(
        {testsupport::fixturePath("par/3d3.par").string(),
         testsupport::fixturePath("gif/julia.gif").string(), "/nonexistent/x.gif"},
        false);
    int allGood = render::showPictures({testsupport::fixturePath("gif/julia.gif").string()}, true);
    std::cerr.rdbuf(oldErrors);
    std::cout.rdbuf(oldOutput);
    EXPECT_EQ(withOne, 1);
    EXPECT_EQ(allGood, 0);
    EXPECT_NE(errors.str().find("3d3.par: no Fractint parameters (not a GIF)\n"), std::string::npos)
        << errors.str();
    EXPECT_NE(errors.str().find("x.gif: no Fractint parameters (cannot be read)\n"),
              std::string::npos);
    EXPECT_NE(output.str().find("  type        julia\n"), std::string::npos) << output.str();
    EXPECT_NE(output.str().find("  inside      maxiter\n"), std::string::npos);
    EXPECT_NE(output.str().find("julia { ; from "), std::string::npos);
}

}  // namespace
