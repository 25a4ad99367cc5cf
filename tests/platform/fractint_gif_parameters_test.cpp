/*
 * Reads the settings that Fractint stores in its GIF pictures and checks them against known
 * values, along with the conversions built on them. Bytes come from a stored picture or are made
 * up in the test, pass through readBytes, and give either parameters or a problem text; a deep
 * view inside the parameters has a problem text of its own. The tests of broken files change
 * single places of a picture that reads well, or build a tiny GIF around chosen blocks, so the
 * offsets they use depend on the layout of Fractint's block. For palettes the check goes the other
 * way: the text that is written is decoded by a separate reader here and compared colour by
 * colour. The tests share helpers but no state, so they can run in any order.
 */
#include "platform/fractint_gif_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace {

using platform::FractintParameters;

std::vector<unsigned char> fixtureGif(const std::string& name) {
    std::string bytes = testsupport::fixtureBytes("gif/" + name);
    return {bytes.begin(), bytes.end()};
}

platform::FractintParametersReading readBytes(const std::vector<unsigned char>& bytes) {
    return platform::readFractintParameters(std::span<const unsigned char>(bytes));
}

// Where Fractint's block "fractint001" begins (its extension introducer).
std::size_t infoBlockAt(const std::vector<unsigned char>& gif) {
    // The bytes are the extension introducer 0x21 ('!'), the application label 0xFF and the name's
    // length, 0x0B for 11 characters. The literal is split in two because a hex escape takes every
    // hex digit that follows it: joined, the 'f' of "fractint001" would become part of \x0B.
    static const std::string kText =
        "!\xFF\x0B"
        "fractint001";
    // Copied to unsigned char so that 0xFF compares equal to the picture's byte. Where plain char
    // is signed it would be -1 against 255, and the search would never match.
    const std::vector<unsigned char> name(kText.begin(), kText.end());
    auto found = std::search(gif.begin(), gif.end(), name.begin(), name.end());
    // When the block is absent the result is gif.size(), so a caller has to compare it with the
    // size before using it as an offset.
    return static_cast<std::size_t>(found - gif.begin());
}

// The data of a picture's block of that name, its sub-blocks joined.
std::vector<unsigned char> blockData(const std::vector<unsigned char>& gif,
                                     const std::string& name) {
    // The name is searched for without its introducer, so the first place where its letters occur
    // counts. Right behind the name stands the length byte of the first sub-block, which is where
    // the loop starts.
    auto found = std::search(gif.begin(), gif.end(), name.begin(), name.end());
    std::vector<unsigned char> data;
    // A sub-block is a length byte n and n bytes of data, so a step of 1 + n lands on the next
    // length byte. A length of 0 ends the block.
    for (auto at = found + static_cast<long>(name.size()); at < gif.end() && *at != 0;
         at += 1 + *at)
        data.insert(data.end(), at + 1, at + 1 + *at);
    return data;
}

// Pictures saved by Fractint 20.04's Unix port at 64 x 48 (tests/fixtures/SOURCES.md).
TEST(FractintGifParameters, PicturesOfTheUnixPort) {
    struct Case {
        const char* file;
        const char* type;
        int typeIndex;
        long iterations;
        double param1, param2;
        double xmin, xmax, ymin, ymax;
        const char* inside;
        const char* outside;
        const char* formula;
        bool complete, resumable;
    } cases[] = {
        {"mandel.gif", "mandel", 4, 1234, 0, 0, -1.5, 0.5, -1, 1, "0", "iter", "", true, false},
        {"julia.gif", "julia", 6, 300, -0.8, 0.156, -2, 2, -1.5, 1.5, "maxiter", "iter", "", true,
         false},
        {"formula.gif", "formula", 73, 200, -0.74, 0.11, -2, 2, -1.5, 1.5, "0", "real", "Dragon",
         true, false},
        {"lsys.gif", "lsystem", 107, 150, 2, 0, -1, 1, -1, 1, "0", "iter", "koch1", true, false},
        // Saved by savetime= during a calculation of 50 000 000 iterations:
        // beyond the 16-bit field, which holds 32767.
        {"resume.gif", "mandel", 4, 50000000, 0, 0, -0.5, 0.1, -0.3, 0.3, "0", "iter", "", false,
         true},
    };
    for (const auto& c : cases) {
        auto reading = readBytes(fixtureGif(c.file));
        // An assertion, not an expectation: the next line dereferences the parameters, and a
        // failure should show the reader's reason instead.
        ASSERT_TRUE(reading.parameters) << c.file << ": " << reading.problem;
        const FractintParameters& p = *reading.parameters;
        EXPECT_EQ(p.typeName, c.type) << c.file;
        EXPECT_EQ(p.typeIndex, c.typeIndex) << c.file;
        EXPECT_EQ(p.iterations, c.iterations) << c.file;
        EXPECT_DOUBLE_EQ(p.params[0], c.param1) << c.file;
        EXPECT_DOUBLE_EQ(p.params[1], c.param2) << c.file;
        // The corners are compared almost to the last bit because block 001 holds them as doubles;
        // nothing is rounded on the way to text and back.
        EXPECT_DOUBLE_EQ(p.corners.xmin, c.xmin) << c.file;
        EXPECT_DOUBLE_EQ(p.corners.xmax, c.xmax) << c.file;
        EXPECT_DOUBLE_EQ(p.corners.ymin, c.ymin) << c.file;
        EXPECT_DOUBLE_EQ(p.corners.ymax, c.ymax) << c.file;
        EXPECT_FALSE(p.corners.rotatedOrSkewed()) << c.file;
        EXPECT_EQ(platform::insideText(p.inside), c.inside) << c.file;
        EXPECT_EQ(platform::outsideText(p.outside), c.outside) << c.file;
        EXPECT_EQ(p.formulaName, c.formula) << c.file;
        EXPECT_EQ(p.complete(), c.complete) << c.file;
        EXPECT_EQ(p.resumable, c.resumable) << c.file;
        EXPECT_EQ(p.release, 2004) << c.file;
        EXPECT_EQ(p.infoVersion, 17) << c.file;
        EXPECT_EQ(p.width, 64) << c.file;
        EXPECT_EQ(p.height, 48) << c.file;
        EXPECT_EQ(p.palette.size(), 256u) << c.file;
        EXPECT_TRUE(p.functions.empty()) << c.file;
    }
    // The interrupted one's calculation time so far, in hundredths.
    EXPECT_GT(readBytes(fixtureGif("resume.gif")).parameters->calcTimeHundredths, 100);
}

// Pictures drawn in arbitrary precision: the view from Fractint's big
// numbers, decoded exactly, as the center-mag= they were drawn with gives it.
TEST(FractintGifParameters, DeepViews) {
    struct Case {
        const char* file;
        const char* xCenter;
        const char* yCenter;
        long double magnification;
        double xMagFactor, rotation;
        int bigNumberLength;
    } cases[] = {
        // Drawn with the entry's 49 digits; shown to a ten-billionth of the view.
        {"deep.gif", "-1.5221472600485209062617736546561776142684585116529",
         "0.003176121044107995872501752020237500940891791367849", 1.76933e46L, 1, 0, 24},
        // Drawn with 32 digits: the last one rounded away, 1e-11 of the view.
        {"deep_rotated.gif", "-0.7436438870371587047521915061148",
         "0.1318259042053119704931320563851", 2.5e20L, 1.2, 30, 12},
    };
    for (const auto& c : cases) {
        auto reading = readBytes(fixtureGif(c.file));
        ASSERT_TRUE(reading.parameters) << c.file << ": " << reading.problem;
        const FractintParameters& p = *reading.parameters;
        EXPECT_TRUE(p.arbitraryPrecision) << c.file;
        EXPECT_EQ(p.bigNumberLength, c.bigNumberLength) << c.file;
        // The deep view is optional even when the parameters were read, so it is checked before it
        // is dereferenced, and its own problem text explains a failure.
        ASSERT_TRUE(p.deepView) << c.file << ": " << p.deepViewProblem;
        const auto& view = *p.deepView;
        // The centre is compared as text because a double keeps about 16 digits, while these
        // centres have up to 49 that must all be right.
        EXPECT_EQ(platform::deepNumberText(view, view.xCenter), c.xCenter) << c.file;
        EXPECT_EQ(platform::deepNumberText(view, view.yCenter), c.yCenter) << c.file;
        // Magnifications are compared by their quotient. At 1e46 a difference of 1e-6 could not
        // even be represented, whereas a quotient near 1 gives a relative tolerance.
        EXPECT_NEAR(static_cast<double>(view.magnification / c.magnification), 1, 1e-6) << c.file;
        EXPECT_NEAR(view.xMagFactor, c.xMagFactor, 1e-6) << c.file;
        EXPECT_NEAR(view.rotation, c.rotation, 1e-6) << c.file;
        EXPECT_NEAR(view.skew, 0, 1e-6) << c.file;
        // This is a yes or no, so the tiny errors allowed in rotation and skew above must not turn
        // an upright view into a rotated one.
        EXPECT_EQ(view.rotatedOrSkewed(), c.rotation != 0) << c.file;
        // The doubles of block 001 hold the centre to 16 digits only.
        EXPECT_NEAR(p.corners.xmin, std::stod(c.xCenter), 1e-15) << c.file;
        // Exact equality is intended. A view magnified 2.5e20 times is about 1e-20 wide, while
        // neighbouring doubles near 0.74 lie about 1e-16 apart, so both edges round to the same
        // double. That is why the deep view cannot be taken from these corners.
        EXPECT_EQ(p.corners.xmin, p.corners.xmax) << c.file;
    }
    // A shallow picture has none, and no problem for lack of one.
    auto shallow = readBytes(fixtureGif("mandel.gif"));
    EXPECT_FALSE(shallow.parameters->arbitraryPrecision);
    EXPECT_FALSE(shallow.parameters->deepView);
    EXPECT_EQ(shallow.parameters->deepViewProblem, "");
}

// center-mag from the corners, against Fractint's own conversion the other
// way (rotation r and skew t in degrees).
TEST(FractintGifParameters, CenterMagOfCorners) {
    // The last pair is the third corner; here it is the bottom left one, (xmin, ymin), which means
    // no rotation and no skew. The view is 2 high, which is magnification 1. At that height a 4:3
    // picture would be 8/3 wide, and 8/3 over the real width of 2 gives the factor 4/3.
    auto plain = platform::centerMagOf({-1.5, 0.5, -1, 1, -1.5, -1});
    EXPECT_DOUBLE_EQ(plain.xCenter, -0.5);
    EXPECT_DOUBLE_EQ(plain.yCenter, 0);
    EXPECT_DOUBLE_EQ(plain.magnification, 1);
    EXPECT_NEAR(plain.xMagFactor, 4.0 / 3, 1e-12);
    EXPECT_NEAR(plain.rotation, 0, 1e-12);
    EXPECT_NEAR(plain.skew, 0, 1e-12);

    // One turn stays within a quarter circle and one goes beyond it, so the angle must come back
    // with its right quadrant and sign.
    for (double rotation : {30.0, -100.0}) {
        const double pi = std::acos(-1.0), r = rotation * pi / 180, t = std::tan(12 * pi / 180);
        // h and w are half the height and half the width of the view before it is turned.
        // Magnification 4 gives h = 0.25, and the factor 1.25 narrows w to 0.25 / 0.9375, about
        // 0.267.
        const double h = 1 / 4.0, w = h / (0.75 * 1.25), cx = 0.3, cy = -0.2;
        // Turns a point about the origin by r, clockwise for positive angles with y pointing up,
        // and only then moves it to the centre (cx, cy). In the other order the centre would be
        // turned as well.
        auto turned = [&](double x, double y, double& tx, double& ty) {
            tx = x * std::cos(r) + y * std::sin(r) + cx;
            ty = -x * std::sin(r) + y * std::cos(r) + cy;
        };
        platform::FractintCorners corners;
        // The skew moves the top edge right by h * t and the bottom edge left by as much, so the
        // top left and bottom right corners stay opposite each other and their middle is still the
        // centre. The names hold for an upright view only: at -100 degrees ymax is about -0.454
        // and ymin about 0.054.
        turned(-w + h * t, h, corners.xmin, corners.ymax);
        turned(w - h * t, -h, corners.xmax, corners.ymin);
        turned(-w - h * t, -h, corners.x3rd, corners.y3rd);
        auto view = platform::centerMagOf(corners);
        EXPECT_NEAR(view.xCenter, cx, 1e-12) << rotation;
        EXPECT_NEAR(view.yCenter, cy, 1e-12) << rotation;
        EXPECT_NEAR(view.magnification, 4, 1e-9) << rotation;
        EXPECT_NEAR(view.xMagFactor, 1.25, 1e-9) << rotation;
        EXPECT_NEAR(view.rotation, rotation, 1e-9) << rotation;
        EXPECT_NEAR(view.skew, 12, 1e-9) << rotation;
    }
}

// Cut, foreign and hostile files: no parameters and a reason, or the
// parameters where only what follows Fractint's block is missing.
TEST(FractintGifParameters, CutAndHostileFiles) {
    const auto good = fixtureGif("mandel.gif");
    const std::size_t info = infoBlockAt(good);
    // The offsets below are counted from the block, so the test stops here if the search ran to
    // the end of the picture.
    ASSERT_LT(info, good.size());
    auto cut = [&](std::size_t size) {
        return std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(size));
    };
    // Overwrites bytes in place and keeps the length, so all later offsets stay valid. The new
    // bytes must fit between the offset and the end.
    auto changed = [&](std::size_t at, std::vector<unsigned char> bytes) {
        auto copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<long>(at));
        return copy;
    };
    // A GIF of one 1 x 1 image and blocks of the given names and data.
    using Blocks = std::vector<std::pair<std::string, std::vector<unsigned char>>>;
    auto madeGifOf = [](const Blocks& blocks) {
        // The header gives a 1 x 1 screen and a flag byte of 0, which means no global colour
        // table, so the image follows at once.
        std::vector<unsigned char> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
        // The image descriptor (0x2C, position, size, flags) is followed by the code size, one
        // sub-block of 2 data bytes and the 0 that ends it.
        gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0});
        for (const auto& [name, data] : blocks) {
            gif.insert(gif.end(), {0x21, 0xFF, static_cast<unsigned char>(name.size())});
            gif.insert(gif.end(), name.begin(), name.end());
            // A sub-block's length is one byte, so the data is split at 255: 660 bytes become
            // pieces of 255, 255 and 150. Empty data gives no sub-block, only the 0 written after
            // the loop.
            for (std::size_t at = 0; at < data.size(); at += 255) {
                std::size_t length = std::min<std::size_t>(255, data.size() - at);
                gif.push_back(static_cast<unsigned char>(length));
                gif.insert(gif.end(), data.begin() + static_cast<long>(at),
                           data.begin() + static_cast<long>(at + length));
            }
            gif.push_back(0);
        }
        gif.push_back(0x3B);
        return gif;
    };
    auto madeGif = [&](const std::string& name, const std::vector<unsigned char>& data) {
        return madeGifOf({{name, data}});
    };
    // The blocks of the picture drawn in arbitrary precision: its 22 big
    // numbers of 30 bytes (28 of mantissa, 2 of exponent), and block 001.
    const auto deep = fixtureGif("deep.gif");
    const auto deepInfo = blockData(deep, "fractint001");
    const auto bigNumbers = blockData(deep, "fractint005");
    // The slices and offsets below assume 22 numbers of 30 bytes. The size also follows from the
    // length of 24 bytes in block 001: 22 * (24 + 6) = 660.
    ASSERT_EQ(bigNumbers.size(), 660u);
    // Both blocks are taken by value, so a case can damage its copy while the originals stay good
    // for the next one. Without the last two arguments nothing is overwritten.
    auto deepGif = [&](std::vector<unsigned char> big, std::vector<unsigned char> block001,
                       std::size_t at = 0, std::vector<unsigned char> bytes = {}) {
        std::copy(bytes.begin(), bytes.end(), big.begin() + static_cast<long>(at));
        return madeGifOf({{"fractint005", big}, {"fractint001", block001}});
    };
    // Writes the big numbers' length into bytes 414 and 415 of the block, low byte first. -4
    // becomes FC FF and has to be read back as a signed number; 20 makes the reader expect 22 *
    // (20 + 6) = 572 bytes.
    auto withLength = [&](int length) {
        auto lengthened = deepInfo;
        lengthened[414] = static_cast<unsigned char>(length & 0xFF);
        lengthened[415] = static_cast<unsigned char>(length >> 8 & 0xFF);
        return lengthened;
    };
    const std::vector<unsigned char> cutBig(bigNumbers.begin(), bigNumbers.begin() + 300);
    auto hugeBig = bigNumbers;
    hugeBig.resize(1 << 20, 0x7F);
    // The third number, copied out so that a case can write it over the fourth at offset 90. The
    // two vertical corners are then equal and the view has no height.
    std::vector<unsigned char> ymin(bigNumbers.begin() + 60, bigNumbers.begin() + 90);

    std::vector<unsigned char> marked(504, 0);
    // Eight bytes are copied, the seven letters and the terminating zero. The rest of the 504
    // bytes stays zero.
    std::copy_n("Fractal", 8, marked.begin());
    std::vector<unsigned char> huge = marked;
    huge.resize(1 << 20, 0xAB);

    // Offsets from the start of the block: info + 3 is the first letter of the name, info + 11 the
    // first digit of its number, info + 14 the first length byte and info + 15 the first byte of
    // data. In the deep cases, offset 28 is the exponent of the first big number.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* problem;        // "" when the parameters are read
        const char* deepView = "";  // why there is no deep view
    } cases[] = {
        {"empty", {}, "not a GIF (too short)"},
        {"header only", cut(6), "not a GIF (too short)"},
        {"a PNG", changed(0, {0x89, 'P', 'N', 'G'}), "not a GIF"},
        {"cut in the colour table", cut(100), "cut short in its colour table"},
        {"cut in the image data", cut(info - 200), "cut short before Fractint's block"},
        {"cut in Fractint's block", cut(info + 300), "cut short before Fractint's block"},
        {"cut before the trailer", cut(good.size() - 1), ""},
        {"garbage where a block begins", changed(info, {0x00}),
         "not a GIF block where one should begin"},
        {"Fractint's mark overwritten", changed(info + 15, {'X'}), "Fractint's block is damaged"},
        {"another program's block", changed(info + 3, {'F'}), "no Fractint block"},
        {"block number not a number", changed(info + 11, {'x'}), "no Fractint block"},
        {"a block too short for the view",
         madeGif("fractint001", {'F', 'r', 'a', 'c', 't', 'a', 'l', 0}),
         "Fractint's block is damaged"},
        {"a megabyte in Fractint's block", madeGif("fractint001", huge), ""},
        {"an animation's block only", madeGif("NETSCAPE2.0", {1, 0, 0}), "no Fractint block"},
        {"a sub-block longer than the file", changed(good.size() - 2, {0xFF}),
         "cut short before Fractint's block"},
        {"a deep picture", deepGif(bigNumbers, deepInfo), ""},
        {"a deep picture without its big numbers", madeGif("fractint001", deepInfo), "",
         "no block of big numbers"},
        {"big numbers of a hostile length", deepGif(bigNumbers, withLength(0x7FFF)), "",
         "big numbers of 32767 bytes, a length Fractint does not make"},
        {"big numbers of no length", deepGif(bigNumbers, withLength(-4)), "",
         "big numbers of -4 bytes, a length Fractint does not make"},
        {"big numbers of another length", deepGif(bigNumbers, withLength(20)), "",
         "a block of big numbers of 660 bytes, not 572"},
        {"a cut block of big numbers", deepGif(cutBig, deepInfo), "",
         "a block of big numbers of 300 bytes, not 660"},
        {"a megabyte of big numbers", deepGif(hugeBig, deepInfo), "",
         "a block of big numbers longer than Fractint writes"},
        {"a corner's exponent hostile", deepGif(bigNumbers, deepInfo, 28, {0xFF, 0x7F}), "",
         "a corner beyond the numbers Fractint computes with"},
        {"a corner's exponent beyond its digits", deepGif(bigNumbers, deepInfo, 28, {0, 0x80}), "",
         "a corner beyond the numbers Fractint computes with"},
        {"corners of no height", deepGif(bigNumbers, deepInfo, 90, ymin), "",
         "big numbers of a view of no area"},
    };
    for (const auto& c : cases) {
        auto reading = readBytes(c.bytes);
        // Holds both ways: a case with a problem text must give no parameters, and a case without
        // one must give them.
        EXPECT_EQ(reading.parameters.has_value(), std::string(c.problem).empty()) << c.name;
        EXPECT_EQ(reading.problem, c.problem) << c.name;
        if (reading.parameters) {
            EXPECT_EQ(reading.parameters->deepViewProblem, c.deepView) << c.name;
            // A shallow picture has neither a deep view nor a problem with one, so an empty text
            // alone does not call for a view; arbitraryPrecision has to be set as well.
            EXPECT_EQ(reading.parameters->deepView.has_value(),
                      reading.parameters->arbitraryPrecision && std::string(c.deepView).empty())
                << c.name;
        }
    }
    EXPECT_TRUE(readBytes(good).reachedTrailer);
    // Losing the trailer byte costs no parameters, as the table above shows; this flag is what
    // tells such a file from a whole one.
    EXPECT_FALSE(readBytes(cut(good.size() - 1)).reachedTrailer);

    // A type index Fractint has not: no name, nothing made up.
    auto strange = changed(info + 14 + 1 + 10, {0x0F, 0x27});
    auto reading = readBytes(strange);
    ASSERT_TRUE(reading.parameters);
    // The change skips the 14 bytes of introducer and name, the length byte and 10 bytes of data.
    // The bytes 0F 27, low byte first, are 0x270F = 9999.
    EXPECT_EQ(reading.parameters->typeIndex, 9999);
    EXPECT_EQ(reading.parameters->typeName, "");
}

TEST(FractintGifParameters, InsideAndOutsideNames) {
    // No value means that the text is not accepted on that side. The two sides differ in names, in
    // codes (atan is -104 inside and -6 outside) and in the numbers they take: -9 and 256 are good
    // inside only.
    struct Case {
        const char* text;
        std::optional<int> inside, outside;
    } cases[] = {
        {"maxiter", -1, std::nullopt},
        {"zmag", -59, std::nullopt},
        {"bof60", -60, std::nullopt},
        {"eps", -100, std::nullopt},
        {"epsiloncross", -100, std::nullopt},
        {"star", -101, std::nullopt},
        {"per", -102, std::nullopt},
        {"atan", -104, -6},
        {"fmo", -103, std::nullopt},
        {"fmod", -103, -7},
        {"iter", std::nullopt, -1},
        {"summ", std::nullopt, -5},
        {"0", 0, 0},
        {"255", 255, 255},
        {"-8", -8, -8},
        {"-9", -9, std::nullopt},
        {"256", 256, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::insideValue(c.text), c.inside) << c.text;
        EXPECT_EQ(platform::outsideValue(c.text), c.outside) << c.text;
    }
    // Goes from code to text and back, not the other way, because several texts can share a code:
    // eps and epsiloncross are both -100.
    for (int code : {-1, -59, -60, -61, -100, -101, -102, -103, -104, 0, 7})
        EXPECT_EQ(platform::insideValue(platform::insideText(code)), code) << code;
    for (int code = -8; code <= 3; ++code)
        EXPECT_EQ(platform::outsideValue(platform::outsideText(code)), code) << code;
}

// colors= read back as Fractint reads it.
std::vector<std::array<int, 3>> fractintColours(const std::string& text) {
    std::vector<std::array<int, 3>> dac;
    // Length of a run whose closing colour has not been read yet; 0 when none is open.
    int smooth = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A run "<n>" stands for n colours between its neighbours. Its entries are only reserved
        // here, since they can be worked out once the colour after the run is known.
        if (text[at] == '<') {
            auto close = text.find('>', at);
            smooth = std::stoi(text.substr(at + 1, close - at - 1));
            dac.resize(dac.size() + static_cast<std::size_t>(smooth));
            at = close + 1;
            continue;
        }
        std::array<int, 3> colour{};
        for (int& level : colour) {
            char k = text[at++];
            // Each level is one character for 0 to 63: '0' to '9' are 0 to 9, 'A' to 'Z' are 10 to
            // 35, and the characters from '_' on start at 36, so 'a' is 38 and 'z' is 63.
            level = k <= '9' ? k - '0' : k <= 'Z' ? k - 'A' + 10 : k - '_' + 36;
        }
        dac.push_back(colour);
        // Fills the open run between the colour before it (start) and the one just read (i),
        // rounding to the nearest level. For "000<3>444" spread is 4 and the levels between are (4
        // + 2) / 4 = 1, (8 + 2) / 4 = 2 and (12 + 2) / 4 = 3. A run needs a colour before it, or
        // start would fall below 0.
        if (smooth) {
            std::size_t i = dac.size() - 1, spread = static_cast<std::size_t>(smooth) + 1;
            std::size_t start = i - spread;
            for (std::size_t cnum = 1; cnum < spread; ++cnum)
                for (int j = 0; j < 3; ++j)
                    dac[start + cnum][j] = static_cast<int>(
                        (cnum * dac[i][j] + (spread - cnum) * dac[start][j] + spread / 2) / spread);
            smooth = 0;
        }
    }
    return dac;
}

TEST(FractintGifParameters, CompactColoursGiveThePaletteBack) {
    std::vector<std::vector<platform::RgbColour>> palettes;
    for (const char* file : {"mandel.gif", "lsys.gif"})
        palettes.push_back(readBytes(fixtureGif(file)).parameters->palette);
    // The fixed seed gives the same noise in every run, so a failure can be repeated. Noise is the
    // palette with hardly any smooth stretch to shorten.
    std::mt19937 random(7);
    std::vector<platform::RgbColour> noise(256);
    for (auto& colour : noise)
        colour = {static_cast<unsigned char>(random() & 0xFC),
                  static_cast<unsigned char>(random() & 0xFC),
                  static_cast<unsigned char>(random() & 0xFC)};
    palettes.push_back(noise);
    // Red climbs from 0 to 252 in steps of 4, four times over, and falls back to 0 at entries 64,
    // 128 and 192, where no run may smooth over the jump.
    std::vector<platform::RgbColour> ramp;
    for (int i = 0; i < 256; ++i)
        ramp.push_back({static_cast<unsigned char>(i % 64 * 4), 0, 252});
    palettes.push_back(ramp);

    for (const auto& palette : palettes) {
        std::string text = platform::compactColours(palette);
        auto dac = fractintColours(text);
        // The loop below indexes both lists with the same i, so their sizes have to agree first.
        ASSERT_EQ(dac.size(), palette.size()) << text;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            // The text carries 6 bits per level, so the palette's 8-bit levels are compared
            // without their low two bits: 252 becomes 63.
            EXPECT_EQ(dac[i][0], palette[i].red >> 2) << i << " " << text;
            EXPECT_EQ(dac[i][1], palette[i].green >> 2) << i;
            EXPECT_EQ(dac[i][2], palette[i].blue >> 2) << i;
        }
    }
    // Four smooth ramps are a handful of runs.
    std::string rampText = platform::compactColours(ramp);
    // Written out in full, 256 colours take 768 characters. Two end colours and a "<62>" for each
    // ramp come to 4 * 10 = 40, so the limit fails if the runs are broken up.
    EXPECT_LT(rampText.size(), 60u) << rampText;
    EXPECT_NE(rampText.find('<'), std::string::npos);
}

}  // namespace
