// What quindola takes from its command line: /G (or /g) anywhere on it asks
// for the geometric zoom; every other word is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindola {

// True when one of the words is /G or /g.
bool asksForGeometricZoom(const std::vector<std::string_view>& words);

// What the command line takes, as plain text (--help).
std::string usageText();

}  // namespace quindola
