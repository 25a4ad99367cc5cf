// The zoom sequence: the deltas between the start view and the target view,
// and one Fractint line per view on the way, the views reached by repeated
// subtraction of the deltas from the current view.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quindola {

// The corners of a view, in the order Fractint's corners= takes them.
struct Corners {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// The run state of one quindola run.
struct ZoomRun {
    Corners start;   // as typed; also the current view, moved at every step
    Corners target;  // as typed
    double steps = 0;
    Corners delta;  // subtracted from the current view at every step
    double stepCounter = 0;
};

// delta = (start - target) / steps for X1, X2, Y1, Y2 in this order. Throws
// RunTimeError 200 when steps is 0 and 205 when a result leaves the real range.
void computeDeltas(ZoomRun& run);

// "Fractint batch=yes type=mandel corners=X1/X2/Y1/Y2" for a view.
std::string fractintLine(const Corners& view);

// Moves the current view and hands each line to `writeLine`: at least one
// line, then more while the step counter stays above 1. Throws RunTimeError
// 205 when a corner leaves the real range (no line for that view).
void writeLines(ZoomRun& run, const std::function<void(std::string_view)>& writeLine);

}  // namespace quindola
