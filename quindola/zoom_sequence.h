// The zoom sequence: the deltas between the start view and the target view,
// and one Fractint line per view on the way. The views are reached by repeated
// subtraction of the deltas from the current view; under /G an axis whose
// width changes, and under /E every axis, is computed from the start view and
// the fraction of the way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "quindola/command_line.h"
#include "quindola/corners.h"
#include "quindola/frame_names.h"
#include "quindola/geometric_zoom.h"

namespace quindola {

// The run state of one quindola run.
struct ZoomRun {
    Corners start;   // as typed; also the current view, moved at every step
    Corners target;  // as typed
    double steps = 0;
    Corners delta;  // subtracted from the current view at every step
    double stepCounter = 0;
    ZoomOptions options;
    GeometricZoom axes;  // how each axis moves under /G
    FrameNames frames;   // the picture names under /N
};

// Refuses, with RunTimeError 106, a steps value below 1 under /B or /E: its
// views lie off the way from the start view to the target view.
void refuseStepsOffTheWay(const ZoomRun& run);

// The number of the first frame written: 0 when /B writes the start view,
// else 1. Frame k is the view at k / steps of the way.
std::uint64_t firstFrame(const ZoomRun& run);

// The view at fraction t of the way, computed from the start view `from`:
// under /E along the eased fraction, under /G by the axes' steady ratios.
Corners viewOnTheWay(const ZoomRun& run, const Corners& from, double t);

// delta = (start - target) / steps for X1, X2, Y1, Y2 in this order. Throws
// RunTimeError 200 when steps is 0 and 205 when a result leaves the real range.
void computeDeltas(ZoomRun& run);

// "Fractint batch=yes type=mandel corners=X1/X2/Y1/Y2" for a view.
std::string fractintLine(const Corners& view);

// What the options add to the line of a frame: " savename=" and the frame's
// name under /N, then " video=" and the key under /V.
std::string frameWords(const ZoomRun& run, std::uint64_t frame);

// Moves the current view and hands each line to `writeLine`: at least one
// line, then more while the step counter stays above 1. Under /G and /E the
// k-th line is the view at t = k / steps of the way. /B writes the start view
// before them and the target view after them (a line of steps 1, which is the
// target view, is not written twice). Throws RunTimeError 205 when a corner
// leaves the real range (no line for that view).
void writeLines(ZoomRun& run, const std::function<void(std::string_view)>& writeLine);

}  // namespace quindola
