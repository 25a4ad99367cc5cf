// quindola's number reading on any typed line: a number read is finite and
// within the range of the real type, and its characters come from the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "quindola/number_input.h"
#include "quindola/real_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    const quindola::LineNumber found = quindola::numberInLine(line);
    if (found.kind == quindola::LineNumber::Kind::Number) {
        FUZZ_CHECK(std::isfinite(found.value));
        FUZZ_CHECK(std::fabs(found.value) <= quindola::kLargestReal);
    }
    if (found.kind != quindola::LineNumber::Kind::NoNumber)
        FUZZ_CHECK(line.find(found.run) != std::string_view::npos);
    return 0;
}
