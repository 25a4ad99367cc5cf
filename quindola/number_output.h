// The corners' written form in quindola.bat: fixed point with exactly 10
// decimals, at most 11 significant digits (further decimals are "0"), rounded
// half away from zero, "-" for negative values.
#pragma once

#include <string>

namespace quindola {

// Halves are recognised on the shortest decimal form that reads back as the
// same double (the digits a user typed, for a typed value), not on the binary
// value's longer expansion: 0.00000000005 is a half and gives 0.0000000001.
// A value that rounds to zero is written without a sign. `value` is finite.
std::string formatCorner(double value);

}  // namespace quindola
