// The run's random numbers: seeded from the clock once per run. A test fixes
// the outcome with a fixed draw (every draw answers that number while it
// lies in the range asked for).
#pragma once

#include <cstdint>
#include <optional>

namespace platform::random {

// Seeds the generator from the clock (nanoseconds of the real-time clock).
void seedFromClock();
void seed(std::uint64_t value);

// Makes every later draw answer `value` (nullopt: draw again).
void setFixedDraw(std::optional<int> value);

// A whole number from low to high, both included, each equally likely.
int drawBetween(int low, int high);

}  // namespace platform::random
