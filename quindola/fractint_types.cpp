/*
 * Answers what the zoom needs to know about a fractal type: whether the name exists, how tall its
 * default view is, whether it can be zoomed and whether it goes past double precision.
 * fractintType looks a name up in one constant table and returns a copy of the row; the other
 * functions work from such a row. The two lists of special types compare against the table's own
 * spelling, so a name changed in the table must be changed there too.
 */
#include "quindola/fractint_types.h"

#include <initializer_list>
#include <string>

#include "platform/letter_case.h"

namespace quindola {
namespace {

// Every type name Fractint 20.04 takes after type=, with the bottom and top
// of its default view (from its type table, fractalp.c).
constexpr FractintType kTypes[] = {
    {"mandel", -1.5, 1.5},
    {"julia", -1.5, 1.5},
    {"lambda", -1.5, 1.5},
    {"plasma", -1.5, 1.5},
    {"manowar", -1.5, 1.5},
    {"test", -1.5, 1.5},
    {"sierpinski", -1.5, 1.5},
    {"barnsleyj1", -1.5, 1.5},
    {"barnsleym2", -1.5, 1.5},
    {"barnsleyj2", -1.5, 1.5},
    {"sqr(fn)", -3.0, 3.0},
    {"fn+fn", -3.0, 3.0},
    {"mandellambda", -3.0, 3.0},
    {"marksmandel", -1.5, 1.5},
    {"marksjulia", -1.5, 1.5},
    {"unity", -1.5, 1.5},
    {"mandel4", -1.5, 1.5},
    {"julia4", -1.5, 1.5},
    {"ifs", -1.0, 11.0},
    {"barnsleym3", -1.5, 1.5},
    {"barnsleyj3", -1.5, 1.5},
    {"fn(z*z)", -3.0, 3.0},
    {"fn*fn", -3.0, 3.0},
    {"sqr(1/fn)", -3.0, 3.0},
    {"fn*z+z", -3.0, 3.0},
    {"kamtorus", -0.75, 0.75},
    {"kamtorus3d", -1.0, 3.5},
    {"lambdafn", -3.0, 3.0},
    {"manfn+zsqrd", -1.5, 1.5},
    {"julfn+zsqrd", -1.5, 1.5},
    {"mandelfn", -6.0, 6.0},
    {"manzpower", -1.5, 1.5},
    {"julzpower", -1.5, 1.5},
    {"manzzpwr", -1.5, 1.5},
    {"julzzpwr", -1.5, 1.5},
    {"manfn+exp", -6.0, 6.0},
    {"julfn+exp", -3.0, 3.0},
    {"popcorn", -2.25, 2.25},
    {"lorenz", 0.0, 30.0},
    {"lorenz3d", -30.0, 30.0},
    {"newton", -1.5, 1.5},
    {"newtbasin", -1.5, 1.5},
    {"complexnewton", -1.5, 1.5},
    {"complexbasin", -1.5, 1.5},
    {"cmplxmarksmand", -1.5, 1.5},
    {"cmplxmarksjul", -1.5, 1.5},
    {"formula", -1.5, 1.5},
    {"julibrot", -1.5, 1.5},
    {"rossler3d", -20.0, 40.0},
    {"henon", -0.5, 0.5},
    {"pickover", -4.5, 8.5},
    {"diffusion", -1.5, 1.5},
    {"spider", -1.5, 1.5},
    {"tetrate", -1.5, 1.5},
    {"magnet1m", -3.0, 3.0},
    {"magnet1j", -6.0, 6.0},
    {"magnet2m", -1.95, 1.95},
    {"magnet2j", -6.0, 6.0},
    {"bifurcation", 0.0, 1.34},
    {"biflambda", -1.0, 2.0},
    {"popcornjul", -2.25, 2.25},
    {"lsystem", -1.0, 1.0},
    {"manowarj", -1.5, 1.5},
    {"fn(z)+fn(pix)", -2.7, 2.7},
    {"marksmandelpwr", -1.5, 1.5},
    {"tim's_error", -2.7, 2.7},
    {"bif=sinpi", -3.5, 3.5},
    {"bif+sinpi", 0.0, 2.0},
    {"bifstewart", -1.1, 1.1},
    {"hopalong", -1.625, 2.625},
    {"circle", -1.5, 1.5},
    {"martin", -24, 24},
    {"lyapunov", -6.0, 6.0},
    {"lorenz3d1", -30.0, 30.0},
    {"lorenz3d3", -30.0, 30.0},
    {"lorenz3d4", -30.0, 30.0},
    {"lambda(fn||fn)", -3.0, 3.0},
    {"julia(fn||fn)", -3.0, 3.0},
    {"manlam(fn||fn)", -3.0, 3.0},
    {"mandel(fn||fn)", -3.0, 3.0},
    {"bifmay", -0.5, 3.2},
    {"halley", -1.5, 1.5},
    {"dynamic", -20.0, 20.0},
    {"quat", -1.5, 1.5},
    {"quatjul", -1.5, 1.5},
    {"cellular", -1.0, 1.0},
    {"julia_inverse", -1.5, 1.5},
    {"mandelcloud", -1.5, 1.5},
    {"phoenix", -1.5, 1.5},
    {"mandphoenix", -1.5, 1.5},
    {"hypercomplex", -1.5, 1.5},
    {"hypercomplexj", -1.5, 1.5},
    {"frothybasin", -2.355, 1.845},
    {"icons", -1.5, 1.5},
    {"icons3d", -1.5, 1.5},
    {"phoenixcplx", -1.5, 1.5},
    {"mandphoenixclx", -1.5, 1.5},
    {"ant", -1.0, 1.0},
    {"chip", -570.0, 570.0},
    {"quadruptwo", -55.76383, 90.64257},
    {"threeply", -6000.0, 6000.0},
    {"volterra-lotka", 0.0, 4.5},
    {"escher_julia", -1.2, 1.2},
    {"latoocarfian", -1.5, 1.5},
    {"mandelbrotmix4", -1.5, 1.5},
    {"dividebrot5", -1.5, 1.5},
};

// Compares whole names, case included: "julia" does not match "julia_inverse". That suits names
// taken from the table, not names as a user typed them.
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view candidate : names) {
        if (candidate == name)
            return true;
    }
    return false;
}

}  // namespace

// Case does not matter and one trailing "*" is dropped, so "Mandel*" finds "mandel". An empty
// name, or a lone "*", matches no row and gives nothing, which readEntryView reports as an unknown
// type.
std::optional<FractintType> fractintType(std::string_view name) {
    std::string wanted = platform::upperCase(name);
    if (!wanted.empty() && wanted.back() == '*')
        wanted.pop_back();
    // Fractint takes "ifs3d" for "ifs".
    if (wanted == "IFS3D")
        wanted = "IFS";
    // Returns the row and not the name that was asked for, so callers go on with the table's
    // lower-case spelling, which isOneOf needs.
    for (const FractintType& type : kTypes) {
        if (platform::upperCase(type.name) == wanted)
            return type;
    }
    return std::nullopt;
}

// The same measure as for corners=, 2 divided by the view's height, so the result can be set
// against an entry's magnification: mandel from -1.5 to 1.5 gives 2/3, lorenz from 0 to 30 gives
// 1/15. Every row needs a top above its bottom, or the starting magnification offered to the user
// would be infinite or negative.
long double wholeViewMagnification(const FractintType& type) {
    return 2.0L / (static_cast<long double>(type.ymax) - static_cast<long double>(type.ymin));
}

// readEntryView refuses these types even when the entry sets a view. "ifs3d" is covered as well,
// because fractintType has already turned it into "ifs".
bool hasNoView(const FractintType& type) {
    return isOneOf(type.name, {"lsystem", "ifs", "plasma", "diffusion", "cellular", "ant"});
}

// Decides only about a warning: for any type not listed here, a zoom beyond
// kDoublePrecisionMagnification is reported as showing no more detail, but its frames are written
// all the same.
bool zoomsWithArbitraryPrecision(const FractintType& type) {
    return isOneOf(type.name, {"mandel", "julia", "manzpower", "julzpower", "dividebrot5"});
}

}  // namespace quindola
