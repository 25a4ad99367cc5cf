/*
 * Keeps one generator and one optional fixed draw for the whole process; drawBetween tries the
 * fixed value first.
 */
#include "platform/random_source.h"

#include <chrono>
#include <random>

namespace platform::random {
namespace {

// Seed 1 makes an unseeded run repeat the same sequence.
std::mt19937_64 generator{1};
std::optional<int> fixedDraw;

}  // namespace

void seedFromClock() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void seed(std::uint64_t value) {
    generator.seed(value);
}

void setFixedDraw(std::optional<int> value) {
    fixedDraw = value;
}

int drawBetween(int low, int high) {
    if (high <= low)
        return low;
    // With 5 fixed, a draw from 1 to 3 still uses the generator.
    if (fixedDraw && *fixedDraw >= low && *fixedDraw <= high)
        return *fixedDraw;
    std::uniform_int_distribution<int> range(low, high);
    return range(generator);
}

}  // namespace platform::random
