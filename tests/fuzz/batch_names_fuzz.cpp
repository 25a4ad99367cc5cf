// Names on their way into a batch line: a name that passes the safety rule
// holds nothing a command interpreter acts on, and doubling "%" keeps every
// other byte and doubles exactly the "%" signs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/batch_safety.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view name(reinterpret_cast<const char*>(data), size);
    if (!platform::isUnsafeBatchName(name)) {
        FUZZ_CHECK(name.find_first_of("<>|\"") == std::string_view::npos);
        FUZZ_CHECK(std::none_of(name.begin(), name.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 32; }));
    }
    const std::string escaped = platform::escapeBatchPercent(name);
    const auto percents = std::count(name.begin(), name.end(), '%');
    FUZZ_CHECK(std::count(escaped.begin(), escaped.end(), '%') == 2 * percents);
    FUZZ_CHECK(escaped.size() == name.size() + static_cast<std::size_t>(percents));
    return 0;
}
