// The key decoder on any bytes: a decoded key takes at least one byte and no
// more than there are, an overlong sequence is cut at a bound, and with no
// more bytes coming nothing is left undecided.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/keyboard.h"

using platform::keyboard::Decoded;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    while (!bytes.empty()) {
        const Decoded waiting = platform::keyboard::decodeKey(bytes, true);
        if (waiting.kind != Decoded::Kind::Incomplete)
            FUZZ_CHECK(waiting.consumed >= 1 && waiting.consumed <= bytes.size());
        if (waiting.kind == Decoded::Kind::Overlong)
            FUZZ_CHECK(waiting.consumed <= 64);
        const Decoded last = platform::keyboard::decodeKey(bytes, false);
        FUZZ_CHECK(last.kind != Decoded::Kind::Incomplete);
        FUZZ_CHECK(last.consumed >= 1 && last.consumed <= bytes.size());
        bytes.remove_prefix(last.consumed);
    }
    return 0;
}
