// The frames of a zoom into a PAR file entry: every frame is the entry with
// its view's centre and shape kept and only its magnification changed, from
// the start magnification to the entry's own by a steady ratio (or eased
// under /E), at the same fractions of the way as quindola's other zooms.
// The frames are entries of the frames' PAR file, and each batch line calls
// one of them by its name, which is also its picture's name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quindola/entry_commands.h"
#include "quindola/entry_view.h"
#include "quindola/zoom_sequence.h"

namespace quindola {

inline constexpr std::string_view kFramesFileName = "quindola.par";

struct EntryZoom {
    EntryCommands entry;
    EntryView view;
    // The lines of the entry's own definitions, written once ahead of the
    // frames (entry_definitions.h).
    std::vector<std::string> definitions;
    long double startMagnification = 0;
    ZoomRun run;  // the steps, the options and the frames' names
    int magnificationDigits = 0;
};

// Calls `frame` with every frame's number and its fraction of the way, in order.
void forEachFrame(const ZoomRun& run, const std::function<void(std::uint64_t, double)>& frame);

// The magnification at fraction t of the way; the entry's own at t = 1.
long double magnificationAt(const EntryZoom& zoom, double t);

// The magnification as the frame at t writes it: at t = 1 the entry's own
// text, elsewhere with the zoom's digits.
std::string magnificationText(const EntryZoom& zoom, double t);

// The fewest significant digits (7 at least, as Fractint writes them) that
// give every frame a magnification of its own. Throws RunTimeError 106 when
// two frames' magnifications are one number even to a long double's last
// digit (no zoom between the ends, or too many steps for it).
int magnificationDigits(const EntryZoom& zoom);

// The lines of the frames' PAR file entry for the frame at t.
std::vector<std::string> frameEntryLines(const EntryZoom& zoom, std::uint64_t frame, double t);

// "Fractint batch=yes @quindola.par/NAME savename=NAME", then the video key.
std::string frameBatchLine(const EntryZoom& zoom, std::uint64_t frame);

// At least as many bytes as quindola.par and quindola.bat take together.
std::uint64_t framesSizeBound(const EntryZoom& zoom, std::uint64_t frames);

}  // namespace quindola
