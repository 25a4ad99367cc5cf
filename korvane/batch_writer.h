// The batch file writer: one Fractint line per chosen entry, each optionally
// followed by the "korvane /D" line that records the entry once Fractint has
// made its picture, then the closing message window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvane/run_state.h"
#include "platform/batch_safety.h"

namespace korvane {

// The rare remark that replaces the closing window's first line.
inline constexpr std::string_view kProvocativeRemark =
    "Real fractal artists zoom by hand; you let a batch file do it all";

// Writes the chosen entries into the batch file and shows the closing window.
// Entries whose names are unsafe in a batch line are left out, and a notice
// above the closing window names them.
void writeBatch(RunState& state);

// The Fractint line for an entry, from the run settings: it resumes the
// picture `resumeName` when one is given, and saves the picture as
// `pictureName` (the entry's own) when the settings name pictures after
// entries.
std::string fractintLine(const RunState& state, std::string_view entryName,
                         std::string_view pictureName,
                         const std::optional<std::string>& resumeName = std::nullopt);

// "fractint batch=yes @PARFILE/NAME": the plain form.
std::string plainFractintLine(const RunState& state, std::string_view entryName);

// What stands before "korvane /D": the call runs only after Fractint ended with 0.
inline constexpr std::string_view kDoneCallCondition = "IF NOT ERRORLEVEL 1 ";

// "IF NOT ERRORLEVEL 1 korvane /D NAME", and the picture's name after it
// where that is not the name's first 8 characters (the done list's record).
std::string doneCallLine(std::string_view entryName, std::string_view pictureName,
                         platform::BatchInterpreter interpreter);

}  // namespace korvane
