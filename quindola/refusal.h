// How quindola refuses what it cannot use (an option, views, a steps value):
// as it refuses an answer that is not a number, with status 106 and a
// one-line reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/program_exit.h"

namespace quindola {

[[noreturn]] inline void refuse(const std::string& why) {
    throw platform::RunTimeError{platform::dos_error::kInvalidNumericFormat, why};
}

// Names as a one-line report shows them. A name read from a PAR file is
// CP437, shown as the terminal shows that code page (its control codes as
// the PC's glyphs); a file name from the command line is the terminal's own,
// a control character in it shown as "?".
inline std::string shownParName(std::string_view name) {
    return platform::cp437::toTerminal(name);
}
inline std::string shownFileName(std::string_view name) {
    std::string shown(name);
    for (char& c : shown)
        c = static_cast<unsigned char>(c) < 32 ? '?' : c;
    return shown;
}

}  // namespace quindola
