#include "quindola/zoom_sequence.h"

#include <cmath>

#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "quindola/number_output.h"
#include "quindola/real_range.h"

namespace quindola {
namespace {

// A computed value as the real type holds it: beyond its range is an
// overflow, below its smallest magnitude is zero.
double inRealRange(double value, const char* what) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestReal) {
        throw platform::RunTimeError{platform::dos_error::kFloatingPointOverflow,
                                     std::string(what) + " is beyond the range of real numbers"};
    }
    return std::fabs(value) < kSmallestReal ? 0.0 : value;
}

}  // namespace

void computeDeltas(ZoomRun& run) {
    if (run.steps == 0) {
        throw platform::RunTimeError{platform::dos_error::kDivisionByZero,
                                     "the number of steps is 0"};
    }
    auto delta = [&](double start, double target, const char* name) {
        double difference = inRealRange(start - target, name);
        return inRealRange(difference / run.steps, name);
    };
    run.delta.x1 = delta(run.start.x1, run.target.x1, "delta X1");
    run.delta.x2 = delta(run.start.x2, run.target.x2, "delta X2");
    run.delta.y1 = delta(run.start.y1, run.target.y1, "delta Y1");
    run.delta.y2 = delta(run.start.y2, run.target.y2, "delta Y2");
}

std::string fractintLine(const Corners& view) {
    return "Fractint batch=yes type=mandel corners=" + formatCorner(view.x1) + "/" +
           formatCorner(view.x2) + "/" + formatCorner(view.y1) + "/" + formatCorner(view.y2);
}

void writeLines(ZoomRun& run, const std::function<void(std::string_view)>& writeLine) {
    const Corners origin = run.start;
    run.stepCounter = run.steps;
    Corners& view = run.start;
    double lines = 0;
    for (;;) {
        lines += 1;
        // Geometric axes from the start view and t: the last view is as exact as the first.
        const double t = lines / run.steps;
        auto move = [&](const AxisZoom& axis, double& corner, double from, double to, double delta,
                        const char* name) {
            if (axis.linear) {
                corner = inRealRange(corner - delta, name);
            } else if (to != from) {
                corner = inRealRange(from + zoomFraction(axis, t) * (to - from), name);
            }
        };
        move(run.axes.x, view.x1, origin.x1, run.target.x1, run.delta.x1, "corner X1");
        move(run.axes.x, view.x2, origin.x2, run.target.x2, run.delta.x2, "corner X2");
        move(run.axes.y, view.y1, origin.y1, run.target.y1, run.delta.y1, "corner Y1");
        move(run.axes.y, view.y2, origin.y2, run.target.y2, run.delta.y2, "corner Y2");
        writeLine(fractintLine(view));
        run.stepCounter -= 1;
        if (run.stepCounter <= 1)
            break;
    }
}

}  // namespace quindola
