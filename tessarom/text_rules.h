// The trim that every step of tessarom shares, which also drops the batch
// mark's check marks.
#pragma once

#include <string>
#include <string_view>

namespace tessarom {

inline constexpr char kCheckMark = '\xFB';  // CP437 check mark of the batch mark

// Removes leading blanks, trailing blanks, trailing check marks and trailing
// blanks once more (so "NAME \xFB   " becomes "NAME").
inline std::string trimText(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ')
        ++first;
    std::size_t last = text.size();
    while (last > first && text[last - 1] == ' ')
        --last;
    while (last > first && text[last - 1] == kCheckMark)
        --last;
    while (last > first && text[last - 1] == ' ')
        --last;
    return std::string(text.substr(first, last - first));
}

}  // namespace tessarom
