#include "quindola/geometric_zoom.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "quindola/real_range.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

// Widths that differ by less than the real type's precision (a 40-bit
// significand) are the same width: 1.1 - (-1.9) and 3 are one width,
// although the doubles may differ in their last bit.
constexpr double kWidthPrecision = 0x1p-39;

// A width as the real type holds it: below its smallest magnitude it is 0.
double widthOf(double first, double second) {
    double width = second - first;
    return std::fabs(width) < kSmallestReal ? 0.0 : width;
}

AxisZoom planAxis(double startFirst, double startSecond, double targetFirst, double targetSecond,
                  char axis) {
    const std::string first = std::string(1, axis) + "1";
    const std::string second = std::string(1, axis) + "2";
    double startWidth = widthOf(startFirst, startSecond);
    double targetWidth = widthOf(targetFirst, targetSecond);
    if (startWidth == 0)
        refuse(first + " and " + second + " of the start view are equal: a /G zoom needs a width");
    if (targetWidth == 0)
        refuse(first + " and " + second + " of the target view are equal: a /G zoom needs a width");
    if ((startWidth < 0) != (targetWidth < 0)) {
        refuse(std::string("the target view's ") + axis +
               " axis is turned over against the start view's: a /G zoom cannot turn it");
    }
    double larger = std::max(std::fabs(startWidth), std::fabs(targetWidth));
    if (std::fabs(targetWidth - startWidth) <= kWidthPrecision * larger)
        return AxisZoom{};
    // Logarithms of the magnitudes: no ratio to underflow or overflow.
    return AxisZoom{false, std::log(std::fabs(targetWidth)) - std::log(std::fabs(startWidth))};
}

}  // namespace

GeometricZoom planGeometricZoom(const Corners& start, const Corners& target) {
    GeometricZoom zoom;
    zoom.x = planAxis(start.x1, start.x2, target.x1, target.x2, 'X');
    zoom.y = planAxis(start.y1, start.y2, target.y1, target.y2, 'Y');
    return zoom;
}

double zoomFraction(const AxisZoom& axis, double t) {
    if (axis.linear)
        return t;
    return std::expm1(t * axis.logRatio) / std::expm1(axis.logRatio);
}

}  // namespace quindola
