#include "quindola/command_line.h"

namespace quindola {

bool asksForGeometricZoom(const std::vector<std::string_view>& words) {
    for (std::string_view word : words) {
        if (word == "/G" || word == "/g")
            return true;
    }
    return false;
}

}  // namespace quindola
