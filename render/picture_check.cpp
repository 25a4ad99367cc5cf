/*
 * Holds the parameters read from a picture against the settings its line asks and returns the
 * mismatches as short texts; an empty list means agreement. Both public checks share the type and
 * maxiter helpers, which return an empty string when nothing differs or nothing was asked.
 * madePictureProblems adds the calculation status, while staleDifferences adds the view, params=,
 * inside= and outside=. An asked view, params= or maxiter= that can't be read counts as a
 * difference, so it is reported and not passed over.
 */
#include "render/picture_check.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/exact_decimal.h"
#include "platform/fractint_deep_view.h"
#include "render/show.h"

namespace render {

namespace {

// Changes only A to Z, whatever the locale. typeDifference compares the result with the picture's
// type name as it stands, so a match relies on that name being in lower case.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The numbers of a "/"-separated value, or nothing when one is no number.
std::optional<std::vector<double>> numbersOf(const std::string& value) {
    std::vector<double> numbers;
    std::size_t start = 0;
    for (;;) {
        // After the last slash find gives npos, and npos - start still exceeds what is left, so
        // substr takes the rest of the value.
        std::size_t slash = value.find('/', start);
        std::string part = value.substr(start, slash - start);
        double number = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // from_chars stops at the first character it can't use, so the end is checked too: "1.5x"
        // is refused although 1.5 was read. One empty part refuses the whole value, as in "1//2",
        // "1/" or an empty text.
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        numbers.push_back(number);
        if (slash == std::string::npos)
            return numbers;
        start = slash + 1;
    }
}

// Only the first letter counts, so "y" and "Yes" both pass. A missing or empty value is a no,
// tested before front(), which needs a character.
bool yes(const std::optional<std::string>& value) {
    return value && !value->empty() && (value->front() == 'y' || value->front() == 'Y');
}

std::string typeDifference(const platform::FractintParameters& picture,
                           const AskedSettings& asked) {
    auto type = asked.value("type");
    if (!type || lowerCase(*type) == picture.typeName)
        return "";
    // Without a type name the message falls back on the stored type number, so that it still tells
    // what the picture holds.
    std::string shown = picture.typeName.empty()
                            ? "an unknown type (" + std::to_string(picture.typeIndex) + ")"
                            : picture.typeName;
    return "type " + shown + ", asked " + lowerCase(*type);
}

std::string maxiterDifference(const platform::FractintParameters& picture,
                              const AskedSettings& asked) {
    auto maxiter = asked.value("maxiter");
    if (!maxiter)
        return "";
    long wanted = 0;
    auto [end, error] = std::from_chars(maxiter->data(), maxiter->data() + maxiter->size(), wanted);
    // The text must be a number to its last character: "1e3" stops after the 1 and is reported,
    // even for a picture whose limit is 1.
    if (error == std::errc() && end == maxiter->data() + maxiter->size() &&
        wanted == picture.iterations)
        return "";
    return "maxiter " + std::to_string(picture.iterations) + ", asked " + *maxiter;
}

// The bound itself passes, so equal numbers are near even when the scale is 0.
bool near(double a, double b, double scale) {
    return std::fabs(a - b) <= scale;
}

// The view, to a millionth of its size: center-mag= gives Mag to 7 digits.
// A deep picture's view is its big numbers', held against every digit the
// entry gives; any other's is its doubles'.
std::string viewDifference(const platform::FractintParameters& picture,
                           const AskedSettings& asked) {
    auto corners = asked.value("corners");
    // corners= wins when both are set; center-mag= is then not looked at.
    auto centerMag = corners ? std::nullopt : asked.value("center-mag");
    if (!corners && !centerMag)
        return "";
    std::string viewKey = corners ? "corners=" + *corners : "center-mag=" + *centerMag;
    if (picture.deepView) {
        std::optional<platform::FractintDeepView> view;
        if (corners) {
            auto n = platform::parseExactDecimals(*corners);
            if (n && (n->size() == 4 || n->size() == 6)) {
                // Four numbers mean an upright view, whose third corner is xmin and ymin, the
                // first and third numbers of the list.
                if (n->size() == 4)
                    n->insert(n->end(), {(*n)[0], (*n)[2]});
                view = platform::deepViewOfCorners(*n);
            }
        } else {
            view = platform::deepViewOfCenterMag(*centerMag);
        }
        // A view that couldn't be read stays empty here and falls through to the message.
        if (view && platform::sameView(*picture.deepView, *view))
            return "";
        return "view center-mag=" + platform::deepCenterMagText(*picture.deepView) + ", asked " +
               viewKey;
    }
    std::optional<platform::FractintCorners> view;
    if (corners) {
        if (auto n = numbersOf(*corners); n && (n->size() == 4 || n->size() == 6))
            view = platform::FractintCorners{(*n)[0],
                                             (*n)[1],
                                             (*n)[2],
                                             (*n)[3],
                                             n->size() == 6 ? (*n)[4] : (*n)[0],
                                             n->size() == 6 ? (*n)[5] : (*n)[2]};
    } else {
        view = cornersOfCenterMag(*centerMag);
    }
    const auto& c = picture.corners;
    // The size is the longer of the two sides that meet at the third corner, each measured as its
    // x span plus its y span. For -2/2/-1.5/1.5 these are 4 and 3, so coordinates may differ by
    // 4e-6. It comes from the picture, not from the asked view, which may be unreadable.
    double scale = 1e-6 * std::max(std::fabs(c.xmax - c.x3rd) + std::fabs(c.ymin - c.y3rd),
                                   std::fabs(c.xmin - c.x3rd) + std::fabs(c.ymax - c.y3rd));
    // The third corner is compared as well, since a skewed view can share both opposite corners
    // with an upright one.
    if (view && near(view->xmin, c.xmin, scale) && near(view->xmax, c.xmax, scale) &&
        near(view->ymin, c.ymin, scale) && near(view->ymax, c.ymax, scale) &&
        near(view->x3rd, c.x3rd, scale) && near(view->y3rd, c.y3rd, scale))
        return "";
    return "view corners=" + cornersText(c) + ", asked " + viewKey;
}

}  // namespace

// Takes centre x, centre y and magnification, then optionally the x factor, rotation and skew in
// degrees. For -0.5/0/0.5, h is 2 and w is 2 / 0.75 = 2.667, so x runs from -3.167 to 2.167 and y
// from -2 to 2. Magnification 0 is refused because h divides by it.
std::optional<platform::FractintCorners> cornersOfCenterMag(const std::string& value) {
    auto numbers = numbersOf(value);
    if (!numbers || numbers->size() < 3 || numbers->size() > 6 || (*numbers)[2] == 0)
        return std::nullopt;
    std::vector<double> n = *numbers;
    // Numbers left out become 0: no rotation and no skew. A factor of 0 is read as 1, since w
    // divides by it.
    n.resize(6, 0);
    double xMagFactor = n[3] == 0 ? 1 : n[3];
    double turn = n[4] * std::numbers::pi / 180, lean = std::tan(n[5] * std::numbers::pi / 180);
    double h = 1 / n[2], w = h / (0.75 * xMagFactor);
    // Rotates a point about the origin, then shifts it to the centre. A positive angle turns
    // clockwise with y pointing up: at 90 degrees (1, 0) goes to (0, -1).
    auto turned = [&](double x, double y, double& tx, double& ty) {
        tx = x * std::cos(turn) + y * std::sin(turn) + n[0];
        ty = -x * std::sin(turn) + y * std::cos(turn) + n[1];
    };
    platform::FractintCorners corners;
    // Skew moves the top corner by h * lean one way and both bottom corners as far the other way.
    // Once the view is turned, xmin and xmax are coordinates of opposite corners, not bounds.
    turned(-w + h * lean, h, corners.xmin, corners.ymax);
    turned(w - h * lean, -h, corners.xmax, corners.ymin);
    turned(-w - h * lean, -h, corners.x3rd, corners.y3rd);
    if (n[4] == 0 && n[5] == 0) {
        corners.x3rd = corners.xmin;  // exactly, as Fractint keeps an upright view
        corners.y3rd = corners.ymin;
    }
    return corners;
}

std::vector<std::string> madePictureProblems(const platform::FractintParametersReading& reading,
                                             const AskedSettings& asked) {
    if (!reading.parameters) {
        if (yes(asked.value("gif87a")))
            return {};
        return {"no Fractint parameters in the picture (" + reading.problem + ")"};
    }
    const auto& picture = *reading.parameters;
    std::vector<std::string> problems;
    for (const auto& problem :
         {typeDifference(picture, asked), maxiterDifference(picture, asked)}) {
        if (!problem.empty())
            problems.push_back(problem);
    }
    if (!picture.complete())
        problems.push_back("calculation not complete (status " +
                           std::to_string(picture.calcStatus) + ")");
    return problems;
}

std::vector<std::string> staleDifferences(const platform::FractintParameters& picture,
                                          const AskedSettings& asked) {
    std::vector<std::string> differences;
    for (const auto& difference :
         {typeDifference(picture, asked), maxiterDifference(picture, asked)}) {
        if (!difference.empty())
            differences.push_back(difference);
    }

    if (auto difference = viewDifference(picture, asked); !difference.empty())
        differences.push_back(difference);

    if (auto params = asked.value("params")) {
        auto numbers = numbersOf(*params);
        bool same = numbers && numbers->size() <= picture.params.size();
        // Parameters the line leaves out count as 0, so "0.5" matches a picture holding 0.5 and
        // zeros; more numbers than the picture has slots is a difference. The tolerance is
        // relative above 1 and absolute below: 5e-12 for 5, 1e-12 for 0.5. An unreadable value
        // makes `same` false, which also keeps the loop from touching `numbers`.
        for (std::size_t i = 0; same && i < picture.params.size(); ++i) {
            double wanted = i < numbers->size() ? (*numbers)[i] : 0;
            same = near(wanted, picture.params[i], 1e-12 * std::max(1.0, std::fabs(wanted)));
        }
        if (!same)
            differences.push_back("params=" + paramsText(picture) + ", asked " + *params);
    }
    if (auto inside = asked.value("inside")) {
        // Compared as the values made of the text, not as text; the message keeps the asked
        // spelling. outside= below works the same way.
        if (platform::insideValue(lowerCase(*inside)) != picture.inside)
            differences.push_back("inside=" + platform::insideText(picture.inside) + ", asked " +
                                  *inside);
    }
    if (auto outside = asked.value("outside")) {
        if (platform::outsideValue(lowerCase(*outside)) != picture.outside)
            differences.push_back("outside=" + platform::outsideText(picture.outside) + ", asked " +
                                  *outside);
    }
    return differences;
}

}  // namespace render
