// The line that the line programs draw across the 80 columns of the screen:
// CP437's 0xC4 eighty times, as UTF-8 ("─", U+2500), without its line end.
#pragma once

#include <string>

namespace testsupport {

inline const std::string kSeparatorLine = [] {
    std::string line;
    for (int i = 0; i < 80; ++i)
        line += "\u2500";
    return line;
}();

}  // namespace testsupport
