// Lines as the targets look at them: the text a DOS reader sees, the lines of
// a written batch file, and "%" doubling undone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"

namespace fuzz {

// The text before the first Ctrl-Z, which ends a DOS text file.
inline std::string_view textBeforeEnd(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\x1a'));
}

// The text split at every CR and every LF: each line a DOS reader gives
// (cut to any length) begins one of these.
inline std::vector<std::string_view> physicalLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    const std::string_view text = textBeforeEnd(bytes);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find_first_of("\r\n", start)) != std::string_view::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The lines of a written batch file: every line ends in CR LF, and no CR, LF
// or Ctrl-Z stands anywhere else.
inline std::vector<std::string> writtenLines(std::string_view file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = file.find("\r\n", start);
        FUZZ_CHECK(end != std::string_view::npos);
        const std::string_view line = file.substr(start, end - start);
        FUZZ_CHECK(line.find_first_of("\r\n\x1a") == std::string_view::npos);
        lines.emplace_back(line);
        start = end + 2;
    }
    return lines;
}

// A text written with every "%" doubled, read back: each run of "%" is of
// even length, and half of it is the original.
inline std::string undoublePercent(std::string_view written) {
    std::string text;
    for (std::size_t i = 0; i < written.size(); ++i) {
        text += written[i];
        if (written[i] == '%') {
            FUZZ_CHECK(i + 1 < written.size() && written[i + 1] == '%');
            ++i;
        }
    }
    return text;
}

// The word after `marker` in a line, up to the next blank; empty when the
// marker is not there.
inline std::string_view wordAfter(std::string_view line, std::string_view marker) {
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = line.substr(at + marker.size());
    return rest.substr(0, rest.find(' '));
}

}  // namespace fuzz
