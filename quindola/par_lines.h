// A PAR file entry as quindola writes one: the header "NAME {", the
// commands on lines of at most 78 characters (the header as long as the
// name makes it), each line indented by two
// blanks, a command too long for a line carried on over the next lines by a
// "\" at the line's end (Fractint joins the next line to it, its leading
// blanks skipped), and "}" on a line of its own. A line that ends in a
// command's own "\" gets a blank after it, which keeps Fractint from joining
// the next line to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindola {

inline constexpr std::size_t kParLineWidth = 78;

std::vector<std::string> parEntryLines(std::string_view name,
                                       const std::vector<std::string>& commands);

}  // namespace quindola
