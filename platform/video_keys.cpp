/*
 * Checks whether a word is a video key and looks up the picture size of a standard one. The two
 * functions share no state and do not call each other: the first goes by rule, prefix and number,
 * the second by exact match in a fixed table. So F11 passes the first and gets no size from the
 * second.
 */
#include "platform/video_keys.h"

#include <array>
#include <utility>

#include "platform/letter_case.h"

namespace platform {

namespace {

struct KeySize {
    std::string_view key;
    VideoSize size;
};

// Fractint 20.04's fractint.cfg, key by key (doc/video-keys.md shows the same).
constexpr std::array kStandardSizes{
    KeySize{"F2", {640, 350}},   KeySize{"F3", {320, 200}},    KeySize{"F4", {640, 480}},
    KeySize{"F5", {320, 200}},   KeySize{"F6", {640, 200}},    KeySize{"F7", {640, 350}},
    KeySize{"F8", {640, 480}},   KeySize{"F9", {320, 200}},    KeySize{"F10", {320, 400}},
    KeySize{"SF1", {360, 480}},  KeySize{"SF2", {800, 600}},   KeySize{"SF3", {1024, 768}},
    KeySize{"SF4", {640, 400}},  KeySize{"SF5", {640, 480}},   KeySize{"SF6", {800, 600}},
    KeySize{"SF7", {1024, 768}}, KeySize{"SF8", {1280, 1024}}, KeySize{"SF9", {1280, 1024}},
    KeySize{"SF10", {640, 480}}, KeySize{"CF1", {1024, 768}},  KeySize{"CF2", {632, 474}},
    KeySize{"CF3", {1016, 762}}, KeySize{"CF4", {640, 200}},   KeySize{"CF5", {320, 480}},
    KeySize{"CF6", {720, 348}},  KeySize{"CF7", {320, 200}},   KeySize{"CF8", {800, 600}},
    KeySize{"AF1", {800, 600}},  KeySize{"AF2", {1600, 1200}}, KeySize{"AF3", {768, 960}},
    KeySize{"AF4", {960, 720}},  KeySize{"AF5", {800, 600}},   KeySize{"AF6", {2048, 2048}},
};

}  // namespace

bool isFractintVideoKey(std::string_view key) {
    // Must outlive rest, which is only a view into it.
    const std::string upper = upperCase(key);
    std::string_view rest = upper;
    int highest = 12;
    if (!rest.empty() && (rest[0] == 'S' || rest[0] == 'C' || rest[0] == 'A')) {
        rest.remove_prefix(1);
        highest = 10;
    }
    // The length is tested first so that rest[1] exists: "SF" leaves just "F" and fails here. A
    // leading zero fails too, as in F05.
    if (rest.size() < 2 || rest.size() > 3 || rest[0] != 'F' || rest[1] < '1' || rest[1] > '9')
        return false;
    int number = rest[1] - '0';
    if (rest.size() == 3) {
        if (rest[2] < '0' || rest[2] > '9')
            return false;
        number = number * 10 + (rest[2] - '0');
    }
    // SF10 gives 1 * 10 + 0 = 10 and passes; SF11 gives 11, over the 10 that a prefix allows.
    return number <= highest;
}

std::optional<VideoSize> standardVideoSize(std::string_view key) {
    const std::string upper = upperCase(key);
    for (const auto& entry : kStandardSizes) {
        if (entry.key == upper)
            return entry.size;
    }
    return std::nullopt;
}

}  // namespace platform
