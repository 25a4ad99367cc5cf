/*
 * Reduces whichever view command an entry uses to one form, centre, magnification and shape, and
 * builds a frame's commands from it. readEntryView walks the commands in order and lets
 * takeCenterMag or takeCorners overwrite the view, so the last one counts. Centres stay as text or
 * exact decimals throughout, while magnification and shape are worked out in long double.
 * commandsWithView relies on the command index stored in the view, so it must be given the same
 * entry the view was read from.
 */
#include "quindola/entry_view.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/exact_decimal.h"
#include "platform/letter_case.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

using platform::ExactDecimal;
using platform::parseExactDecimal;

constexpr long double kDefaultAspect = 0.75L;  // Fractint's screen height / width
constexpr long double kDegreesPerRadian = 180.0L / 3.14159265358979323846264338327950288L;

// Empty values keep their place, since a value's meaning is its position: "1//3" gives "1", "" and
// "3". Text without a slash gives one value, even when it is empty.
std::vector<std::string> splitValues(const std::string& value) {
    std::vector<std::string> values;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = value.find('/', from);
        values.push_back(value.substr(from, slash - from));
        if (slash == std::string::npos)
            return values;
        from = slash + 1;
    }
}

// A view command with nothing after its "=" does not count as one: it sets no view, and
// commandsWithView passes it on unchanged.
bool isViewCommand(const Command& command) {
    return command.hasValue && !command.value.empty() &&
           (command.name == "CENTER-MAG" || command.name == "CORNERS");
}

// A value of a view: a number as Fractint reads one; an empty value is 0.
ExactDecimal number(const std::string& text, const std::string& command) {
    if (text.empty())
        return ExactDecimal{};
    std::optional<ExactDecimal> value = parseExactDecimal(text);
    if (!value)
        refuse("the entry's " + command + "= holds \"" + shownParName(text) +
               "\", which is no number");
    return *value;
}

std::string shortText(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17Lg", value);
    return text;
}

// Xmagfactor, rotation and skew as written after the magnification; the
// trailing ones that are Fractint's defaults (1, 0, 0) are left out.
std::string shapeText(long double xMagFactor, long double rotation, long double skew) {
    std::vector<std::string> values{shortText(xMagFactor), shortText(rotation), shortText(skew)};
    const char* defaults[] = {"1", "0", "0"};
    // Compares the last value with the default for its own position and stops at the first that
    // differs. A factor of 1, rotation 45 and skew 0 become "/1/45": the 1 stays, because the
    // rotation would otherwise move into its place.
    while (!values.empty() && values.back() == defaults[values.size() - 1])
        values.pop_back();
    std::string text;
    for (const std::string& value : values)
        text += "/" + value;
    return text;
}

void takeCenterMag(EntryView& view, const std::vector<std::string>& values) {
    if (values.size() < 3 || values.size() > 6)
        refuse("the entry's center-mag= needs 3 to 6 values: X/Y/Mag[/Xmagfactor/Rotation/Skew]");
    // Run only for its refusals: the numbers are dropped and the texts kept, so no digit of a deep
    // centre is lost.
    for (const std::string& value : values)
        number(value, "center-mag");
    view.centreX = values[0].empty() ? "0" : values[0];
    view.centreY = values[1].empty() ? "0" : values[1];
    view.magnificationText = values[2];
    // An empty or zero magnification gives 0 here and one beyond long double gives infinity;
    // readEntryView refuses both after the last command is known.
    view.magnification = std::strtold(values[2].c_str(), nullptr);
    // An earlier view command of the same entry may have left a shape behind.
    view.shape.clear();
    for (std::size_t i = 3; i < values.size(); ++i)
        view.shape += "/" + values[i];
}

void takeCorners(EntryView& view, const std::vector<std::string>& values) {
    if (values.size() != 4 && values.size() != 6)
        refuse("the entry's corners= needs 4 or 6 values");
    std::vector<ExactDecimal> v;
    for (const std::string& value : values)
        v.push_back(number(value, "corners"));
    const ExactDecimal &xmin = v[0], &xmax = v[1], &ymin = v[2], &ymax = v[3];
    // With four values the third corner is the bottom left one, which makes the picture an upright
    // rectangle.
    const ExactDecimal x3rd = values.size() == 6 ? v[4] : xmin;
    const ExactDecimal y3rd = values.size() == 6 ? v[5] : ymin;
    // xmin/ymax and xmax/ymin are opposite corners, so their midpoint is the centre of a turned or
    // skewed picture as well.
    view.centreX = toText(half(xmin + xmax));
    view.centreY = toText(half(ymin + ymax));

    // Subtracts in decimal and rounds afterwards. Corners of a deep zoom agree in so many leading
    // digits that rounding them first could leave a difference of 0.
    auto difference = [](const ExactDecimal& a, const ExactDecimal& b) {
        return toLongDouble(a - b);
    };
    long double magnification, xMagFactor, rotation = 0, skew = 0;
    if (x3rd == xmin && y3rd == ymin) {
        const long double width = difference(xmax, xmin);
        const long double height = difference(ymax, ymin);
        if (width == 0 || height == 0)
            refuse("the entry's corners= encloses no area");
        // For corners=-2.5/1.5/-1.5/1.5 the width is 4 and the height 3, so the magnification is
        // 2/3 and the factor 3 / (0.75 * 4) = 1, with the centre at -0.5/0. Swapped corners give
        // negative values, which are dealt with below.
        magnification = 2 / height;
        xMagFactor = height / (kDefaultAspect * width);
    } else {
        // The picture is the parallelogram of the top left (xmin, ymax), the
        // bottom right (xmax, ymin) and the bottom left (x3rd, y3rd).
        const long double bottomX = difference(xmax, x3rd), bottomY = difference(ymin, y3rd);
        const long double leftX = difference(xmin, x3rd), leftY = difference(ymax, y3rd);
        const long double bottom = std::hypot(bottomX, bottomY);
        const long double left = std::hypot(leftX, leftY);
        if (bottom == 0 || left == 0)
            refuse("the entry's corners= encloses no area");
        const long double diagonalX = difference(xmax, xmin), diagonalY = difference(ymax, ymin);
        const long double diagonal2 = diagonalX * diagonalX + diagonalY * diagonalY;
        // The law of cosines gives the angle at the bottom left corner: sides 4 and 3 with a
        // diagonal of 5 give (16 + 9 - 25) / 24 = 0, so 90 degrees and no skew. Rounding can push
        // the quotient slightly past 1 or -1, where acos would return NaN, hence the clamp.
        const long double angle =
            std::acos(std::fmax(-1.0L, std::fmin(1.0L, (bottom * bottom + left * left - diagonal2) /
                                                           (2 * bottom * left))));
        rotation = -std::atan2(bottomY, bottomX) * kDegreesPerRadian;
        skew = 90 - angle * kDegreesPerRadian;
        // The height is measured at right angles to the bottom edge, not along the left one.
        const long double height = left * std::sin(angle);
        if (height == 0)
            refuse("the entry's corners= encloses no area");
        magnification = 2 / height;
        xMagFactor = height / (kDefaultAspect * bottom);
        // A mirrored parallelogram (left-handed axes).
        if (bottomX * leftY - leftX * bottomY < 0) {
            // acos gives the same angle for a parallelogram and its mirror image, so the sign of
            // the cross product tells them apart. The magnification made negative here is turned
            // positive again just below.
            skew = -skew;
            xMagFactor = -xMagFactor;
            magnification = -magnification;
        }
    }
    // A negative magnification is the same view turned by half a circle. With ymin and ymax
    // swapped, as in corners=0/4/3/0, -2/3 and a factor of -1 become 2/3 with the shape "/-1/180".
    if (magnification < 0) {
        magnification = -magnification;
        rotation += 180;
    }
    view.magnification = magnification;
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", magnification);
    view.magnificationText = text;
    view.shape = shapeText(xMagFactor, rotation, skew);
}

}  // namespace

// Checks that depend on the whole entry wait until after the loop, since a later type= or view
// command may replace an earlier one. An unknown type is the exception: it ends the run at once,
// even if another type= follows.
EntryView readEntryView(const EntryCommands& entry) {
    const std::string named =
        shownParName(entry.entryName) + " of " + shownFileName(entry.fileName);
    // The type of an entry that has no type= command.
    std::optional<FractintType> type = fractintType("mandel");
    std::optional<EntryView> view;
    for (std::size_t i = 0; i < entry.commands.size(); ++i) {
        const Command command = splitCommand(entry.commands[i]);
        if (command.name == "TYPE" && command.hasValue) {
            type = fractintType(command.value);
            if (!type)
                refuse(named + " is of type \"" + shownParName(command.value) +
                       "\", which Fractint has not");
        } else if (isViewCommand(command)) {
            if (!view)
                view.emplace();
            const std::vector<std::string> values = splitValues(command.value);
            if (command.name == "CENTER-MAG")
                takeCenterMag(*view, values);
            else
                takeCorners(*view, values);
            // commandsWithView puts the frame's view at this place in the order of commands.
            view->viewCommand = i;
        }
    }
    if (hasNoView(*type))
        refuse(named + " is of type " + std::string(type->name) + ", which has no view to zoom");
    if (!view)
        refuse(named + " sets no view: neither center-mag= nor corners=");
    if (!std::isfinite(view->magnification) || view->magnification == 0)
        refuse("the magnification of " + named + " is none that Fractint reads");
    if (view->magnification < 0)
        refuse("the magnification of " + named + " is below 0: a mirrored view");
    // Every frame writes the centre whole; its magnification takes at most
    // 21 digits, a sign, a point and an exponent.
    constexpr std::size_t kLongestMagnification = 32;
    // The length is taken with an empty magnification and 32 characters are set aside for the real
    // one, so one check here covers every frame.
    if (centerMagCommand(*view, "").size() + kLongestMagnification > kFractintCommandLength)
        refuse("the centre of " + named +
               " is too long for a frame: its center-mag= would pass "
               "the 10000 characters Fractint takes in a command");
    view->type = *type;
    return *view;
}

// The shape brings its own leading slash: a centre of -0.5 and 0, magnification 10 and shape
// "/1/45" give center-mag=-0.5/0/10/1/45.
std::string centerMagCommand(const EntryView& view, const std::string& magnification) {
    return "center-mag=" + view.centreX + "/" + view.centreY + "/" + magnification + view.shape;
}

std::vector<std::string> commandsWithView(const EntryCommands& entry, const EntryView& view,
                                          const std::string& centerMag) {
    std::vector<std::string> commands;
    for (std::size_t i = 0; i < entry.commands.size(); ++i) {
        if (i == view.viewCommand)
            commands.push_back(centerMag);
        else if (!isViewCommand(splitCommand(entry.commands[i])))
            commands.push_back(entry.commands[i]);
    }
    return commands;
}

}  // namespace quindola
