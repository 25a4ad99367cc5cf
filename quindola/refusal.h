// How quindola refuses what it cannot use (an option, views, a steps value):
// as it refuses an answer that is not a number, with status 106 and a
// one-line reason.
#pragma once

#include <string>

#include "platform/dos_error.h"
#include "platform/program_exit.h"

namespace quindola {

[[noreturn]] inline void refuse(const std::string& why) {
    throw platform::RunTimeError{platform::dos_error::kInvalidNumericFormat, why};
}

}  // namespace quindola
