/*
 * Works out how many lines the batch file will have and an upper bound for its bytes, and throws a
 * disk write error when the lines cannot be counted or the bound exceeds the free space.
 * refuseWhatCannotBeWritten() starts from batchLineCount(), which builds on lineCount(), and
 * multiplies by the length of a longest line. Nothing is written here.
 */
#include "quindola/batch_size.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "quindola/number_output.h"

namespace quindola {
namespace {

constexpr double kExactCountLimit = 9007199254740992.0;  // 2^53
constexpr std::uint64_t kLineEnd = 2;                    // CR LF

std::uint64_t cornerLength(double start, double target) {
    // One more for a "-" that an intermediate view may have.
    return std::max(formatCorner(start).size(), formatCorner(target).size()) + 1;
}

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

std::optional<std::uint64_t> lineCount(double steps) {
    // Negated so that a NaN is refused too, along with counts from 2^53 up, where a double no
    // longer holds every whole number.
    if (!(steps < kExactCountLimit))
        return std::nullopt;
    if (steps <= 2)
        return 1;
    // A part step takes a whole line: 2.5 steps give ceil(1.5) = 2 lines, as 3 steps do.
    return static_cast<std::uint64_t>(std::ceil(steps - 1));
}

std::optional<std::uint64_t> batchLineCount(const ZoomRun& run) {
    const std::optional<std::uint64_t> lines = lineCount(run.steps);
    if (!lines || !run.options.bothEnds)
        return lines;
    // Both ends add two lines, so 3 steps make 2 + 2 = 4; a single step makes 2, not 1 + 2.
    return run.steps == 1 ? 2 : *lines + 2;
}

std::uint64_t batchSizeBound(const ZoomRun& run, std::uint64_t lines) {
    const Corners& a = run.start;
    const Corners& b = run.target;
    // A line with four zero corners, less the text of those zeros, leaves the fixed part; each
    // corner's greatest width is then added.
    const std::uint64_t lineLength = fractintLine(Corners{}).size() - 4 * formatCorner(0).size() +
                                     cornerLength(a.x1, b.x1) + cornerLength(a.x2, b.x2) +
                                     cornerLength(a.y1, b.y1) + cornerLength(a.y2, b.y2) +
                                     frameWords(run, firstFrame(run)).size() + kLineEnd;
    return lines * lineLength;
}

void refuseWhatCannotBeWritten(const ZoomRun& run, std::optional<std::uint64_t> freeBytes) {
    const std::optional<std::uint64_t> lines = batchLineCount(run);
    if (!lines) {
        throw platform::RunTimeError{
            platform::dos_error::kDiskWriteError,
            shortNumber(run.steps) + " steps are more lines than quindola.bat can count"};
    }
    // A bound that overflows is far beyond any disk.
    const std::uint64_t size = *lines > UINT64_MAX / 512 ? UINT64_MAX : batchSizeBound(run, *lines);
    // Without a known free space only the count is checked; a size equal to the free space passes.
    if (freeBytes && size > *freeBytes) {
        throw platform::RunTimeError{
            platform::dos_error::kDiskWriteError,
            "quindola.bat for " + shortNumber(run.steps) + " steps needs " + std::to_string(size) +
                " bytes, the disk has " + std::to_string(*freeBytes) + " free"};
    }
}

}  // namespace quindola
