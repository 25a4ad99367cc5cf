/*
 * Maps t through a cubic: 0.25 gives 0.15625, 0.5 stays 0.5.
 */
#include "quindola/easing.h"

namespace quindola {

double easeInOut(double t) {
    if (t < 0 || t > 1)
        return t;
    return t * t * (3 - 2 * t);
}

}  // namespace quindola
