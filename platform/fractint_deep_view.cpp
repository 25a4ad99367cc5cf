/*
 * Turns six exact corners or a center-mag= value into one FractintDeepView, compares two such
 * views and writes one back as text. Centres stay exact decimals throughout, while magnification
 * and shape become floating point only after the centre is subtracted or when they are read as
 * numbers of their own. Both builders refuse a magnification that is zero or not finite, and the
 * later functions lean on that, as they divide by it or take its logarithm.
 */
#include "platform/fractint_deep_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/fractint_gif_parameters.h"

namespace platform {

namespace {

constexpr long kDigitsBelowTheView = 10;
constexpr long double kViewTolerance = 1e-6L;
constexpr double kAngleTolerance = 1e-4;
constexpr double kLeastAngle = 1e-9;

// The power of ten of the value's leading digit, plus one.
long leadingPlace(const ExactDecimal& value) {
    // Digits 123 with exponent -5 are 0.00123, which gives 3 - 5 = -2: the value lies below 10^-2.
    return static_cast<long>(value.digits.size()) + value.exponent;
}

ExactDecimal timesPowerOfTen(ExactDecimal value, long power) {
    // Zero has no digits, and its exponent is left alone.
    if (!value.digits.empty())
        value.exponent += power;
    return value;
}

}  // namespace

std::optional<FractintDeepView> deepViewOfCorners(std::vector<ExactDecimal> corners) {
    if (corners.size() != 6)
        return std::nullopt;
    FractintDeepView view;
    view.xCenter = half(corners[0] + corners[1]);
    view.yCenter = half(corners[2] + corners[3]);
    // The corners less the centre, scaled by a power of ten to about 1 so
    // that a double holds them at any depth.
    // xmin, xmax, x3rd against the x centre; ymin, ymax, y3rd against the y one.
    std::vector<ExactDecimal> offsets{corners[0] - view.xCenter, corners[1] - view.xCenter,
                                      corners[2] - view.yCenter, corners[3] - view.yCenter,
                                      corners[4] - view.xCenter, corners[5] - view.yCenter};
    // The largest place among the offsets. Zeros are skipped, since their exponent tells nothing
    // of size; if all six are zero the view has no extent and is refused.
    long place = std::numeric_limits<long>::min();
    for (const auto& offset : offsets) {
        if (!offset.digits.empty())
            place = std::max(place, leadingPlace(offset));
    }
    if (place == std::numeric_limits<long>::min())
        return std::nullopt;
    // One power serves x and y alike, so the shape is kept. With a largest offset of 2e-20, place
    // is -19 and that offset becomes 0.2.
    auto unit = [&](std::size_t i) {
        return static_cast<double>(toLongDouble(timesPowerOfTen(offsets[i], -place)));
    };
    FractintCenterMag shape =
        centerMagOf(FractintCorners{unit(0), unit(1), unit(2), unit(3), unit(4), unit(5)});
    if (shape.magnification <= 0 || !std::isfinite(shape.magnification))
        return std::nullopt;
    // Undoes the scaling: offsets made 10^19 times larger gave a magnification 10^19 times too
    // small. The product can still leave the range of a long double, hence the second test.
    view.magnification = static_cast<long double>(shape.magnification) *
                         std::pow(10.0L, static_cast<long double>(-place));
    if (!std::isfinite(view.magnification) || view.magnification == 0)
        return std::nullopt;
    view.xMagFactor = shape.xMagFactor;
    // Compared on the exact decimals, so an upright view gets angles of exactly 0.
    // rotatedOrSkewed() tests against 0, and a trace of rounding would add both angles to the
    // text.
    bool upright = corners[4] == corners[0] && corners[5] == corners[2];
    // Angles to a nanodegree: what is left of an upright side is rounding.
    auto angle = [&](double degrees) {
        return upright || std::fabs(degrees) < kLeastAngle ? 0 : degrees;
    };
    view.rotation = angle(shape.rotation);
    view.skew = angle(shape.skew);
    // Moved last, as the offsets and the upright test read the corners first.
    view.corners = std::move(corners);
    return view;
}

std::optional<FractintDeepView> deepViewOfCenterMag(std::string_view value) {
    auto numbers = parseExactDecimals(value);
    if (!numbers || numbers->size() < 3 || numbers->size() > 6)
        return std::nullopt;
    FractintDeepView view;
    view.xCenter = (*numbers)[0];
    view.yCenter = (*numbers)[1];
    view.magnification = toLongDouble((*numbers)[2]);
    if (view.magnification == 0 || !std::isfinite(view.magnification))
        return std::nullopt;
    auto plain = [&](std::size_t i) {
        // Numbers left out count as 0, so a value of three numbers gets no rotation or skew, and
        // Xmagfactor 0, given or left out, becomes 1.
        return i < numbers->size() ? static_cast<double>(toLongDouble((*numbers)[i])) : 0.0;
    };
    view.xMagFactor = plain(3) == 0 ? 1 : plain(3);
    view.rotation = plain(4);
    view.skew = plain(5);
    return view;
}

bool sameView(const FractintDeepView& a, const FractintDeepView& b) {
    auto nearly = [](long double x, long double y) {
        return std::fabs(x - y) <= kViewTolerance * std::max(std::fabs(x), std::fabs(y));
    };
    auto angle = [](double x, double y) {
        // The remainder takes whole turns away, so 180 and -180 degrees are the same angle.
        return std::fabs(std::remainder(x - y, 360.0)) <= kAngleTolerance;
    };
    // Settled before the centres, so that the size of `a` can stand for both views below.
    if (!nearly(a.magnification, b.magnification) || !nearly(a.xMagFactor, b.xMagFactor) ||
        !angle(a.rotation, b.rotation) || !angle(a.skew, b.skew))
        return false;
    // The view's larger side, 2 / Mag high and 2 / (0.75 Mag Xmagfactor) wide.
    long double size =
        2 / a.magnification * std::max(1.0L, 1 / (0.75L * static_cast<long double>(a.xMagFactor)));
    long double tolerance = kViewTolerance * std::fabs(size);
    // Subtracted exactly and only then made a long double; converted first, two deep centres could
    // round to the same number. With Mag 2 and Xmagfactor 1 the size is 1.333 and the tolerance
    // about 1.3e-6.
    return std::fabs(toLongDouble(a.xCenter - b.xCenter)) <= tolerance &&
           std::fabs(toLongDouble(a.yCenter - b.yCenter)) <= tolerance;
}

long deepDigitsExponent(const FractintDeepView& view) {
    // The magnification must not be 0 here, as its logarithm would not fit a long. For 5000 the
    // floor is 3 and the answer -(3 + 1 + 10) = -14. fabs lets a negative magnification through,
    // which deepViewOfCenterMag accepts.
    long double place = std::floor(std::log10(std::fabs(view.magnification)));
    return -(static_cast<long>(place) + 1 + kDigitsBelowTheView);
}

std::string deepNumberText(const FractintDeepView& view, const ExactDecimal& value) {
    return toText(roundedAt(value, deepDigitsExponent(view)));
}

std::string deepCenterMagText(const FractintDeepView& view) {
    char number[48];
    std::string text =
        deepNumberText(view, view.xCenter) + "/" + deepNumberText(view, view.yCenter);
    std::snprintf(number, sizeof number, "/%.7Lg", view.magnification);
    text += number;
    std::snprintf(number, sizeof number, "/%.7g", view.xMagFactor);
    text += number;
    // Rotation and skew are written together even when one is 0, because skew is told by its place
    // after rotation.
    if (view.rotatedOrSkewed()) {
        std::snprintf(number, sizeof number, "/%.4g/%.4g", view.rotation, view.skew);
        text += number;
    }
    return text;
}

}  // namespace platform
