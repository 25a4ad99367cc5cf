// The version tessarom gives in its banner and in every batch file it writes.
#pragma once

namespace tessarom {

inline constexpr const char* kVersion = "3.0";

}  // namespace tessarom
