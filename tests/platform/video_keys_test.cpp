#include "platform/video_keys.h"

#include <gtest/gtest.h>

// The whole key counts: a longer key is not a shorter one with something after it.
TEST(VideoKeys, FractintsKeysAndNoOthers) {
    struct Case {
        const char* key;
        bool known;
    } cases[] = {
        {"F1", true},    {"f12", true},  {"SF1", true},    {"sf10", true},  {"CF10", true},
        {"Af7", true},   {"F0", false},  {"F13", false},   {"SF11", false}, {"CF12", false},
        {"F01", false},  {"F", false},   {"SF", false},    {"", false},     {"XF1", false},
        {"SF1X", false}, {"F1 ", false}, {"CF100", false}, {"SSF1", false}, {"1F", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isFractintVideoKey(c.key), c.known) << c.key;
}
