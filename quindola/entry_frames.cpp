/*
 * Works out the frames of a zoom and the words each one is written with. forEachFrame hands out a
 * frame number and a fraction of the way; magnificationAt turns the fraction into a magnification,
 * and the text functions turn that into what the PAR entry holds. The entry lines and the batch
 * line both take their name from the same planned names and frame number, which is how a batch
 * line finds its entry. The zoom's run, frame names and magnificationDigits must be filled in
 * before any lines are asked for, while magnificationDigits() itself needs only the run, the view
 * and the start magnification.
 */
#include "quindola/entry_frames.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/batch_safety.h"
#include "quindola/batch_size.h"
#include "quindola/easing.h"
#include "quindola/par_lines.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

constexpr int kFractintMagnificationDigits = 7;  // Fractint's own PAR files: %.7Lg
constexpr int kLongDoubleDigits = 21;            // tell any two long doubles apart

std::string withDigits(long double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lg", digits, value);
    return text;
}

// Takes the digits as an argument because magnificationDigits() tries several counts before the
// zoom has one of its own.
std::string magnificationTextWith(const EntryZoom& zoom, double t, int digits) {
    if (t == 1)
        return zoom.view.magnificationText;
    return withDigits(magnificationAt(zoom, t), digits);
}

// The frames' batch lines and entries are short whatever the name: no
// longer than this beyond the entry's own commands.
constexpr std::uint64_t kFrameWordsBound = 256;

}  // namespace

void forEachFrame(const ZoomRun& run, const std::function<void(std::uint64_t, double)>& frame) {
    std::uint64_t number = firstFrame(run);
    if (run.options.bothEnds)
        frame(number++, 0);
    // Under /B a steps value of 1 has no view between the two ends.
    const std::uint64_t between =
        run.options.bothEnds && run.steps == 1 ? 0 : lineCount(run.steps).value_or(0);
    // Each fraction is divided out afresh instead of being added up, so rounding does not build up
    // over a long zoom: with 4 steps, k = 1 gives exactly 0.25 and k = 4 exactly 1, which the
    // tests for t == 1 rely on.
    for (std::uint64_t k = 1; k <= between; ++k)
        frame(number++, static_cast<double>(k) / run.steps);
    if (run.options.bothEnds)
        frame(number, 1);
}

long double magnificationAt(const EntryZoom& zoom, double t) {
    if (t == 0)
        return zoom.startMagnification;
    if (t == 1)
        return zoom.view.magnification;
    const long double way = zoom.run.options.eased ? easeInOut(t) : t;
    const long double start = std::log(zoom.startMagnification);
    return std::exp(start + way * (std::log(zoom.view.magnification) - start));
}

std::string magnificationText(const EntryZoom& zoom, double t) {
    return magnificationTextWith(zoom, t, zoom.magnificationDigits);
}

// Tries 7 digits, then 8, up to 21, formatting every frame each time and comparing it with the
// frame before. Frames at 1234567.1 and 1234567.4 both read 1234567 with 7 digits, but differ with
// 8.
int magnificationDigits(const EntryZoom& zoom) {
    std::uint64_t sharedFrame = 0;
    long double sharedValue = 0;
    for (int digits = kFractintMagnificationDigits; digits <= kLongDoubleDigits; ++digits) {
        bool distinct = true;
        bool first = true;
        long double previous = 0;
        forEachFrame(zoom.run, [&](std::uint64_t frame, double t) {
            // forEachFrame cannot be stopped early, so the frames after the first clash are merely
            // skipped.
            if (!distinct)
                return;
            const std::string text = magnificationTextWith(zoom, t, digits);
            // The text is read back and compared as a number, since the last frame's text comes
            // from the entry and may spell the same value differently, as 100.0 does 100.
            const long double value = std::strtold(text.c_str(), nullptr);
            if (!first && value == previous) {
                distinct = false;
                sharedFrame = frame;
                sharedValue = value;
            }
            first = false;
            previous = value;
        });
        if (distinct)
            return digits;
    }
    // Reached only when the 21-digit pass clashed too. sharedFrame is the later frame of the pair,
    // hence the - 1 for its neighbour.
    refuse("frames " + std::to_string(sharedFrame - 1) + " and " + std::to_string(sharedFrame) +
           " would share the magnification " + withDigits(sharedValue, kLongDoubleDigits) +
           ": the start magnification must differ more from the entry's for so many steps");
}

std::vector<std::string> frameEntryLines(const EntryZoom& zoom, std::uint64_t frame, double t) {
    const std::string view = centerMagCommand(zoom.view, magnificationText(zoom, t));
    return parEntryLines(frameName(zoom.run.frames, frame),
                         commandsWithView(zoom.entry, zoom.view, view));
}

// Only the batch line escapes percent signs, which a batch file would read as variables; the PAR
// entry holds the plain name.
std::string frameBatchLine(const EntryZoom& zoom, std::uint64_t frame) {
    return "Fractint batch=yes @" + std::string(kFramesFileName) + "/" +
           platform::escapeBatchPercent(frameName(zoom.run.frames, frame)) +
           frameWords(zoom.run, frame);
}

std::uint64_t framesSizeBound(const EntryZoom& zoom, std::uint64_t frames) {
    std::uint64_t entryBytes = 0;
    for (const std::string& command : zoom.entry.commands)
        // A blank or a line end and its indent, and a "\" and a line end per line it fills.
        entryBytes += command.size() + command.size() / 16 + 5;
    // The view's texts count on top of the command they replace, because a centre worked out from
    // corners= can be longer than the entry's own text for it.
    entryBytes += zoom.view.centreX.size() + zoom.view.centreY.size() + zoom.view.shape.size();
    const std::uint64_t perFrame = entryBytes + kFrameWordsBound;
    // The definitions' lines with their line ends, and the empty line after them.
    std::uint64_t definitionBytes = 2;
    for (const std::string& line : zoom.definitions)
        definitionBytes += line.size() + 2;
    // Divides before it multiplies, so a product that would overflow becomes UINT64_MAX and still
    // compares as too large for the disk. perFrame is at least 256, so the division has no zero to
    // meet.
    return frames > (UINT64_MAX - definitionBytes) / perFrame ? UINT64_MAX
                                                              : frames * perFrame + definitionBytes;
}

}  // namespace quindola
