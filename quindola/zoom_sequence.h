// The zoom sequence: the deltas between the start view and the target view,
// and one Fractint line per view on the way. The views are reached by repeated
// subtraction of the deltas from the current view; under /G an axis whose
// width changes is computed from the start view and the fraction of the way.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "quindola/corners.h"
#include "quindola/geometric_zoom.h"

namespace quindola {

// The run state of one quindola run.
struct ZoomRun {
    Corners start;   // as typed; also the current view, moved at every step
    Corners target;  // as typed
    double steps = 0;
    Corners delta;  // subtracted from the current view at every step
    double stepCounter = 0;
    bool geometric = false;  // /G: the axes zoom by a steady ratio
    GeometricZoom axes;      // how each axis moves under /G
};

// delta = (start - target) / steps for X1, X2, Y1, Y2 in this order. Throws
// RunTimeError 200 when steps is 0 and 205 when a result leaves the real range.
void computeDeltas(ZoomRun& run);

// "Fractint batch=yes type=mandel corners=X1/X2/Y1/Y2" for a view.
std::string fractintLine(const Corners& view);

// Moves the current view and hands each line to `writeLine`: at least one
// line, then more while the step counter stays above 1. Under /G the k-th
// line is the view at t = k / steps of the way along `axes`. Throws RunTimeError
// 205 when a corner leaves the real range (no line for that view).
void writeLines(ZoomRun& run, const std::function<void(std::string_view)>& writeLine);

}  // namespace quindola
