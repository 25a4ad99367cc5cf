#include "quindola/zoom_sequence.h"

#include <cmath>

#include "platform/batch_safety.h"
#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "quindola/easing.h"
#include "quindola/number_output.h"
#include "quindola/real_range.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

constexpr std::string_view kFractintCommand = "Fractint";

// A computed value as the real type holds it: beyond its range is an
// overflow, below its smallest magnitude is zero.
double inRealRange(double value, const char* what) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestReal) {
        throw platform::RunTimeError{platform::dos_error::kFloatingPointOverflow,
                                     std::string(what) + " is beyond the range of real numbers"};
    }
    return std::fabs(value) < kSmallestReal ? 0.0 : value;
}

// Without /E and /G the views are stepped by subtraction, as they always were.
bool stepsByDeltas(const ZoomRun& run, const AxisZoom& axis) {
    return axis.linear && !run.options.eased;
}

// A corner of the view at fraction t of the way from `start` to `target`.
double cornerOnTheWay(const ZoomRun& run, const AxisZoom& axis, double start, double target,
                      double t, const char* name) {
    // A corner that stays put is not moved by a rounding of 0 times its way.
    if (target == start)
        return start;
    const double way = run.options.eased ? easeInOut(t) : t;
    return inRealRange(start + zoomFraction(axis, way) * (target - start), name);
}

// DOS would cut a longer line, and with it the frame's name or video key,
// mid-word: a wrong name or mode without a word of warning. The lines without
// the options' words stay as they always were.
void refuseCutLine(std::string_view line, std::string_view words, std::uint64_t frame) {
    const std::size_t tail = line.size() - kFractintCommand.size();
    if (words.empty() || tail <= platform::kDosCommandTailLimit)
        return;
    refuse("the line of frame " + std::to_string(frame) + " holds " + std::to_string(tail) +
           " characters after Fractint, more than the " +
           std::to_string(platform::kDosCommandTailLimit) + " that DOS hands a program");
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

void refuseStepsOffTheWay(const ZoomRun& run) {
    if (run.steps >= 1 || !(run.options.bothEnds || run.options.eased))
        return;
    refuse("/B and /E need 1 step or more: fewer steps lead off the way to the target view");
}

std::uint64_t firstFrame(const ZoomRun& run) {
    return run.options.bothEnds ? 0 : 1;
}

Corners viewOnTheWay(const ZoomRun& run, const Corners& from, double t) {
    return Corners{cornerOnTheWay(run, run.axes.x, from.x1, run.target.x1, t, "corner X1"),
                   cornerOnTheWay(run, run.axes.x, from.x2, run.target.x2, t, "corner X2"),
                   cornerOnTheWay(run, run.axes.y, from.y1, run.target.y1, t, "corner Y1"),
                   cornerOnTheWay(run, run.axes.y, from.y2, run.target.y2, t, "corner Y2")};
}

std::string fractintLine(const Corners& view) {
    return std::string(kFractintCommand) +
           " batch=yes type=mandel corners=" + formatCorner(view.x1) + "/" + formatCorner(view.x2) +
           "/" + formatCorner(view.y1) + "/" + formatCorner(view.y2);
}

std::string frameWords(const ZoomRun& run, std::uint64_t frame) {
    std::string words;
    if (!run.frames.stem.empty())
        words += " savename=" + platform::escapeBatchPercent(frameName(run.frames, frame));
    if (!run.options.videoKey.empty())
        words += " video=" + run.options.videoKey;
    return words;
}

void writeLines(ZoomRun& run, const std::function<void(std::string_view)>& writeLine) {
    const Corners origin = run.start;
    std::uint64_t frame = firstFrame(run);
    auto write = [&](const Corners& view) {
        const std::string words = frameWords(run, frame);
        const std::string line = fractintLine(view) + words;
        refuseCutLine(line, words, frame);
        writeLine(line);
        ++frame;
    };
    if (run.options.bothEnds)
        write(origin);
    run.stepCounter = run.steps;
    Corners& view = run.start;
    double lines = 0;
    // Under /B a steps value of 1 has no view between the two ends.
    while (!(run.options.bothEnds && run.steps == 1)) {
        lines += 1;
        const double t = lines / run.steps;
        // Computed corners come from the start view and t: the last is as exact as the first.
        auto move = [&](const AxisZoom& axis, double& corner, double from, double to, double delta,
                        const char* name) {
            corner = stepsByDeltas(run, axis) ? inRealRange(corner - delta, name)
                                              : cornerOnTheWay(run, axis, from, to, t, name);
        };
        move(run.axes.x, view.x1, origin.x1, run.target.x1, run.delta.x1, "corner X1");
        move(run.axes.x, view.x2, origin.x2, run.target.x2, run.delta.x2, "corner X2");
        move(run.axes.y, view.y1, origin.y1, run.target.y1, run.delta.y1, "corner Y1");
        move(run.axes.y, view.y2, origin.y2, run.target.y2, run.delta.y2, "corner Y2");
        write(view);
        run.stepCounter -= 1;
        if (run.stepCounter <= 1)
            break;
    }
    if (run.options.bothEnds)
        write(run.target);
}

}  // namespace quindola
