// A view of the complex plane as Fractint's corners= names it.
#pragma once

namespace quindola {

// The corners of a view, in the order Fractint's corners= takes them.
struct Corners {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace quindola
