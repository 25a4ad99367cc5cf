// What a zoom sequence will write, known before a line is written: the
// number of lines and a bound on the batch file's size, so that a steps value
// that would fill the disk is refused instead.
#pragma once

#include <cstdint>
#include <optional>

#include "quindola/zoom_sequence.h"

namespace quindola {

// The number of lines the step counter gives for `steps` (at least one), or
// nothing when the counter cannot count down exactly (2^53 steps and more).
std::optional<std::uint64_t> lineCount(double steps);

// The number of lines of quindola.bat: the step counter's, and under /B the
// two ends (a steps value of 1 then has no line between them). Nothing when
// the step counter cannot count them.
std::optional<std::uint64_t> batchLineCount(const ZoomRun& run);

// At least as many bytes as the batch file of `lines` lines will take: every
// view lies between the start view and the target view, so no corner is
// written longer than at one of them, with a sign. Every frame's words under
// /N and /V have the same length.
std::uint64_t batchSizeBound(const ZoomRun& run, std::uint64_t lines);

// Throws RunTimeError 101 (a full disk) when the lines cannot be counted or
// the batch file would not fit into `freeBytes`; nothing is written then.
void refuseWhatCannotBeWritten(const ZoomRun& run, std::optional<std::uint64_t> freeBytes);

}  // namespace quindola
