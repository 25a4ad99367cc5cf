// The view of a PAR file entry, as Fractint takes it from the entry's last
// center-mag= or corners= (4 or 6 values), turned into a centre, a
// magnification and the view's shape (Xmagfactor, rotation, skew). The
// centre keeps every digit: a center-mag= centre is its own text, a
// corners= centre is worked out in decimal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "quindola/entry_commands.h"
#include "quindola/fractint_types.h"

namespace quindola {

struct EntryView {
    FractintType type;
    std::string centreX, centreY;  // the centre's texts
    long double magnification = 0;
    std::string magnificationText;  // as the entry gives it, or worked out
    // Xmagfactor, rotation and skew after the magnification, as far as the
    // entry gives them ("" when all are Fractint's defaults).
    std::string shape;
    std::size_t viewCommand = 0;  // the command that sets the view
};

// Throws RunTimeError 106 when the entry's type is unknown or has no view
// to zoom, when the entry sets no view, or when its view is none that
// Fractint reads (values that are no numbers, no area, a magnification of 0,
// below 0 or beyond a long double).
EntryView readEntryView(const EntryCommands& entry);

// The commands of the entry with its view set to `centerMag` (a whole
// "center-mag=..." command): the view's command replaced by it, and every
// other view command left out.
std::vector<std::string> commandsWithView(const EntryCommands& entry, const EntryView& view,
                                          const std::string& centerMag);

// What the frames write after the magnification: "" or "/" and the shape.
std::string centerMagCommand(const EntryView& view, const std::string& magnification);

}  // namespace quindola
