// The parameters Fractint stores in every GIF it saves: GIF application
// extensions "fractint001" ... "fractint007" after the image data. This
// reader walks the GIF's blocks without decoding the image, keeps the
// picture's palette and Fractint's blocks, and gives their fields with their
// meaning. Pure and bounded: it reads the bytes once, keeps at most some
// twenty kilobytes whatever the file holds, and answers "no Fractint
// parameters" with a reason for a cut, foreign or hostile file.
//
// Fractint's Unix port stores some 32-bit floats wrongly; every field given
// here comes from the 16-bit, 32-bit and 64-bit whole numbers and doubles,
// and the deep view from Fractint's big numbers, decoded exactly.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fractint_deep_view.h"

namespace platform {

// The view as Fractint stores it: (xmin, ymax) the top left, (xmax, ymin) the
// bottom right, (x3rd, y3rd) the bottom left.
struct FractintCorners {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, x3rd = 0, y3rd = 0;
    bool rotatedOrSkewed() const { return x3rd != xmin || y3rd != ymin; }
};

// The same view as Fractint's center-mag= gives it (angles in degrees).
struct FractintCenterMag {
    double xCenter = 0, yCenter = 0, magnification = 0, xMagFactor = 1, rotation = 0, skew = 0;
};

FractintCenterMag centerMagOf(const FractintCorners& corners);

struct RgbColour {
    unsigned char red = 0, green = 0, blue = 0;
    bool operator==(const RgbColour&) const = default;
};

// Fractint's calculation status codes.
inline constexpr int kCalcResumable = 2;
inline constexpr int kCalcComplete = 4;

struct FractintParameters {
    int typeIndex = 0;
    std::string typeName;  // as type= takes it ("mandel"); "" for an index Fractint has not
    FractintCorners corners;
    std::array<double, 10> params{};
    long iterations = 0;  // the 32-bit field (the 16-bit one before info version 10)
    int inside = 0;       // a colour, or a code (inside=maxiter is -1)
    int outside = 0;      // a colour, or a code (outside=iter is -1)
    long bailout = 0;     // 0: the type's own
    long calcTimeHundredths = 0;
    int calcStatus = 0;
    int infoVersion = 0;
    int release = 0;            // 2004 for Fractint 20.04
    int width = 0, height = 0;  // the GIF's screen
    int colours = 0;
    bool floatingPoint = false;       // float=yes
    bool resumable = false;           // Fractint's resume block is there
    bool arbitraryPrecision = false;  // the view needs more than the doubles hold
    int bigNumberLength = 0;          // the length Fractint stores for its big numbers
    // The view of an arbitrary-precision picture from Fractint's big numbers
    // (the corners above hold only a double's digits of it), or why there is none.
    std::optional<FractintDeepView> deepView;
    std::string deepViewProblem;
    std::string formulaName;             // of a formula, L-system or IFS type
    std::vector<std::string> functions;  // function=, as many as the type uses
    std::vector<RgbColour> palette;      // the GIF's global colour table

    bool complete() const { return calcStatus == kCalcComplete; }
};

struct FractintParametersReading {
    std::optional<FractintParameters> parameters;
    std::string problem;          // why there are none: "not a GIF", "cut short" ...
    bool reachedTrailer = false;  // the walk ended at the GIF's trailer, read no further
};

// Gives up to `most` bytes into `into`; 0 at the end.
using ByteSupplier = std::function<std::size_t(unsigned char* into, std::size_t most)>;

FractintParametersReading readFractintParameters(const ByteSupplier& supply);
FractintParametersReading readFractintParameters(std::span<const unsigned char> gif);

// Fractint's type name for a stored index, "" when it has none; the
// floating-point twin of a type (index 4, "*mandel") is named as type= names it.
std::string_view fractintTypeName(int index);

// inside= and outside= as Fractint's PAR text writes them: a name for a
// code, the number for a colour.
std::string insideText(int inside);
std::string outsideText(int outside);

// The code or colour of an inside= or outside= value as Fractint reads it;
// nothing for a value it refuses.
std::optional<int> insideValue(std::string_view text);
std::optional<int> outsideValue(std::string_view text);

// A palette as colors= writes it in Fractint's compact form: three digits
// (0-9, A-Z, _, `, a-z) of its 6-bit levels per colour, and "<N>" for N
// colours that Fractint's own interpolation between the two around them
// gives exactly.
std::string compactColours(const std::vector<RgbColour>& palette);

}  // namespace platform
