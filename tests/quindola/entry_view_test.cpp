// A PAR file entry read as Fractint reads it after "@FILE/ENTRY", its view
// taken from its last center-mag= or corners=, and the centre of corners
// worked out in decimal, digit for digit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "quindola/entry_commands.h"
#include "quindola/entry_view.h"
#include "quindola/par_lines.h"
#include "support/scratch_dir.h"

namespace {

using quindola::readEntryCommands;
using quindola::readEntryView;

// Fractint's reading of an entry: commands split at blanks, ";" comments,
// "\" joining lines (the next line's blanks skipped), the body ended by a
// "}" of its own; the first entry of the name in any letter case; the last
// view command wins; type= in any letter case, wherever it stands; entries
// that share a line.
TEST(EntryView, ReadAsFractintReadsIt) {
    ScratchDir scratch;
    ScratchDir::write("views.par",
                      "first { ; a comment, type=lsystem\r\n"
                      "  type=julia corners=-2/2/-1.5/1.5 ; corners=0/1/0/1\r\n"
                      "  params=0.3/0.6 colors=000abc\\\r\n"
                      "     def<3>zzz center-mag=-0.1234567890123456789012345678901\\\r\n"
                      "  2/0.5/1e5/1.25/30 maxiter=500\r\n"
                      "}\r\n"
                      "FIRST { type=mandel center-mag=0/0/1 }\r\n"
                      "later {\r\n"
                      "  center-mag=0/0/7 TYPE=Manzpower*\r\n"
                      "} one { center-mag=0/0/2 } two { type=julia center-mag=0/0/3 }\r\n");
    const quindola::EntryCommands entry = readEntryCommands("VIEWS.PAR", "First");
    EXPECT_EQ(entry.entryName, "first");
    EXPECT_EQ(
        entry.commands,
        (std::vector<std::string>{
            "type=julia", "corners=-2/2/-1.5/1.5", "params=0.3/0.6", "colors=000abcdef<3>zzz",
            "center-mag=-0.12345678901234567890123456789012/0.5/1e5/1.25/30", "maxiter=500"}));
    const quindola::EntryView view = readEntryView(entry);
    EXPECT_EQ(view.type.name, "julia");
    EXPECT_EQ(view.centreX, "-0.12345678901234567890123456789012");
    EXPECT_EQ(view.centreY, "0.5");
    EXPECT_EQ(view.magnificationText, "1e5");
    EXPECT_EQ(view.shape, "/1.25/30");
    // The frames' commands: the last view replaced, the earlier one left out.
    EXPECT_EQ(quindola::commandsWithView(entry, view, "center-mag=X"),
              (std::vector<std::string>{"type=julia", "params=0.3/0.6", "colors=000abcdef<3>zzz",
                                        "center-mag=X", "maxiter=500"}));

    const quindola::EntryView later = readEntryView(readEntryCommands("views.par", "later"));
    EXPECT_EQ(later.type.name, "manzpower");
    EXPECT_EQ(later.magnificationText, "7");
    // Entries that begin on the line where another one ends, or another begins.
    EXPECT_EQ(readEntryCommands("views.par", "one").commands,
              std::vector<std::string>{"center-mag=0/0/2"});
    EXPECT_EQ(readEntryCommands("views.par", "two").commands,
              (std::vector<std::string>{"type=julia", "center-mag=0/0/3"}));
}

// The corners that Fractint draws for a center-mag= view (its conversion:
// half height h = 1 / Mag, half width w = h / (0.75 Xmagfactor), skewed,
// rotated, then moved to the centre), in corners= order.
std::vector<long double> cornersOf(const quindola::EntryView& view) {
    std::vector<long double> shape{1, 0, 0};
    std::size_t from = 1;
    for (std::size_t i = 0; from <= view.shape.size() && !view.shape.empty(); ++i) {
        const std::size_t slash = view.shape.find('/', from);
        shape[i] = std::strtold(view.shape.substr(from, slash - from).c_str(), nullptr);
        from = slash == std::string::npos ? view.shape.size() + 1 : slash + 1;
    }
    const long double pi = std::acos(-1.0L);
    const long double h = 1 / view.magnification, w = h / (0.75L * shape[0]);
    const long double t = std::tan(shape[2] * pi / 180), r = shape[1] * pi / 180;
    const long double cx = std::strtold(view.centreX.c_str(), nullptr);
    const long double cy = std::strtold(view.centreY.c_str(), nullptr);
    auto x = [&](long double px, long double py) {
        return px * std::cos(r) + py * std::sin(r) + cx;
    };
    auto y = [&](long double px, long double py) {
        return -px * std::sin(r) + py * std::cos(r) + cy;
    };
    return {x(-w + h * t, h), x(w - h * t, -h),  y(w - h * t, -h),
            y(-w + h * t, h), x(-w - h * t, -h), y(-w - h * t, -h)};
}

// A view from corners=: the centre in decimal, and a magnification and shape
// that make Fractint draw the very corners again.
TEST(EntryView, CornersBecomeTheViewFractintDraws) {
    struct Case {
        const char* name;
        std::vector<long double> corners;
        const char* text;
        const char* centreX;
        const char* centreY;
        const char* shape;
    } cases[] = {
        {"4:3, Fractint's defaults", {-2.5, 1.5, -1.5, 1.5}, "-2.5/1.5/-1.5/1.5", "-0.5", "0", ""},
        {"stretched",
         {-2.0, 2.000012L, -1.499989L, 1.5},
         "-2.0/2.000012/-1.499989/1.5",
         "0.000006",
         "0.0000055",
         "/0.99999333335333327"},
        {"rotated by 90 degrees",
         {2, -2, -2, 2, -2, 2},
         "2/-2/-2/2/-2/2",
         "0",
         "0",
         "/1.3333333333333333/90"},
        {"skewed and rotated",
         {-1.9, 1.1, -1.2, 1.3, -2.3, -1.0},
         "-1.9/1.1/-1.2/1.3/-2.3/-1.0",
         "-0.4",
         "0.05",
         nullptr},
        {"mirrored", {1.5, -2.5, -1.5, 1.5}, "1.5/-2.5/-1.5/1.5", "-0.5", "0", nullptr},
    };
    ScratchDir scratch;
    for (const Case& c : cases) {
        ScratchDir::write("c.par", std::string("e { type=mandel corners=") + c.text + " }\r\n");
        const quindola::EntryView view = readEntryView(readEntryCommands("c.par", "e"));
        EXPECT_EQ(view.centreX, c.centreX) << c.name;
        EXPECT_EQ(view.centreY, c.centreY) << c.name;
        if (c.shape) {
            EXPECT_EQ(view.shape, c.shape) << c.name;
        }
        EXPECT_EQ(std::strtold(view.magnificationText.c_str(), nullptr), view.magnification)
            << c.name;
        std::vector<long double> expected = c.corners;
        if (expected.size() == 4)
            expected.insert(expected.end(), {expected[0], expected[2]});
        const std::vector<long double> drawn = cornersOf(view);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(static_cast<double>(drawn[i]), static_cast<double>(expected[i]), 1e-12)
                << c.name << " corner " << i;
    }
}

}  // namespace

// A frame's entry as quindola.par holds it, read back as Fractint reads it:
// the very commands, on lines of at most 78 characters, whether a command
// fills a line exactly, runs over many, or ends in a "\" of its own.
TEST(EntryView, FrameEntriesReadBackAsWritten) {
    ScratchDir scratch;
    const std::string longCentre = "center-mag=-0." + std::string(300, '7') + "/0.1/1e300";
    for (const std::vector<std::string>& commands : std::vector<std::vector<std::string>>{
             {"type=julia", longCentre, "params=0.3/0.6"},
             {std::string(76, 'a'), std::string(77, 'b'), std::string(151, 'c'), "d"},
             {"formulafile=c:\\frm\\", "x=1", std::string(75, 'e') + "\\",
              std::string(74, 'f') + "\\"},
             {std::string(75, 'g') + "\\\\" + std::string(80, 'h')},
         }) {
        std::string file;
        for (const std::string& line : quindola::parEntryLines("ZM01", commands)) {
            EXPECT_LE(line.size(), quindola::kParLineWidth) << line;
            file += line + "\r\n";
        }
        ScratchDir::write("quindola.par", "ZM00 { x=0 }\r\n" + file + "\r\nZM02 { y=2 }\r\n");
        EXPECT_EQ(readEntryCommands("quindola.par", "ZM01").commands, commands) << file;
    }
}
