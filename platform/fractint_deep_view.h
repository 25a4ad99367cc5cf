// A view deeper than a double holds. Fractint keeps the corners of such a
// picture as big numbers (its arbitrary precision, from a magnification of
// about 1e13); here they are exact decimals. The centre keeps every digit;
// the view's size and shape, worked out from the corners less the centre,
// are numbers of ordinary size whatever the depth.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exact_decimal.h"

namespace platform {

struct FractintDeepView {
    ExactDecimal xCenter, yCenter;
    long double magnification = 0;
    double xMagFactor = 1, rotation = 0, skew = 0;  // angles in degrees
    // xmin, xmax, ymin, ymax, x3rd, y3rd (as FractintCorners orders them)
    // when the view was given by its corners; empty from a center-mag=.
    std::vector<ExactDecimal> corners;

    bool rotatedOrSkewed() const { return rotation != 0 || skew != 0; }
};

// The view of six exact corners; nothing for one of no area or a
// magnification beyond a long double.
std::optional<FractintDeepView> deepViewOfCorners(std::vector<ExactDecimal> corners);

// The view of a center-mag= value (Xctr/Yctr/Mag[/Xmagfactor[/Rotation[/Skew]]])
// with its centre's every digit; nothing for a value Fractint refuses.
std::optional<FractintDeepView> deepViewOfCenterMag(std::string_view value);

// Whether two views are the same to a millionth of their size: the centre
// within a millionth of the view, the magnification and Xmagfactor to their
// sixth digit, rotation and skew to a ten-thousandth of a degree.
bool sameView(const FractintDeepView& a, const FractintDeepView& b);

// Where a deep view's numbers are rounded: 10^this, a ten-billionth of the
// view's height, far below a pixel and far above the picture's last digit.
long deepDigitsExponent(const FractintDeepView& view);

// A value of the view rounded at deepDigitsExponent(), as Fractint reads it.
std::string deepNumberText(const FractintDeepView& view, const ExactDecimal& value);

// center-mag= as Fractint's own PAR writer gives a deep view: the centre
// with all the digits its magnification needs, the magnification to 7
// digits, Xmagfactor, and rotation and skew when there are any.
std::string deepCenterMagText(const FractintDeepView& view);

}  // namespace platform
