#include "quindola/command_line.h"

namespace quindola {

bool asksForGeometricZoom(const std::vector<std::string_view>& words) {
    for (std::string_view word : words) {
        if (word == "/G" || word == "/g")
            return true;
    }
    return false;
}

std::string usageText() {
    return "Usage: quindola [/G]\n"
           "\n"
           "Asks for the corners of a start view and of a target view of the Mandelbrot\n"
           "set and for a number of steps, and writes quindola.bat in the current folder:\n"
           "one Fractint line per view on the way from the start view to the target view.\n"
           "\n"
           "   /G   the views zoom by a steady ratio from frame to frame\n";
}

}  // namespace quindola
