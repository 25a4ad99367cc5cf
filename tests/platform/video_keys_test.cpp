#include "platform/video_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "support/fixtures.h"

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

// A few keys against fractint.cfg of Fractint 20.04, in any letter case, and
// keys that it leaves free.
TEST(VideoKeys, StandardSizes) {
    struct Case {
        const char* key;
        int width;
        int height;
    } cases[] = {
        {"SF5", 640, 480}, {"sf10", 640, 480},  {"F3", 320, 200},    {"f10", 320, 400},
        {"CF2", 632, 474}, {"AF6", 2048, 2048}, {"Af2", 1600, 1200}, {"SF8", 1280, 1024},
    };
    for (const auto& c : cases) {
        auto size = platform::standardVideoSize(c.key);
        ASSERT_TRUE(size.has_value()) << c.key;
        EXPECT_EQ(size->width, c.width) << c.key;
        EXPECT_EQ(size->height, c.height) << c.key;
    }
    for (const char* free : {"F1", "F11", "F12", "CF9", "CF10", "AF7", "AF10", "SF11", ""})
        EXPECT_FALSE(platform::standardVideoSize(free).has_value()) << free;
}

// The table that the documents show (doc/video-keys.md) is the table the
// programs hold: every key Fractint knows has the same size in both, or none.
TEST(VideoKeys, TheDocumentedTableIsTheProgramsTable) {
    std::ifstream document(testsupport::fixturePath("../../doc/video-keys.md"));
    ASSERT_TRUE(document) << "doc/video-keys.md";
    std::map<std::string, std::pair<int, int>> documented;
    const std::regex cell(R"(\|\s*([A-Z]+[0-9]+)\s*\|\s*([0-9]+) x ([0-9]+)\s*)");
    for (std::string line; std::getline(document, line);) {
        for (std::sregex_iterator match(line.begin(), line.end(), cell), end; match != end; ++match)
            documented[(*match)[1]] = {std::stoi((*match)[2]), std::stoi((*match)[3])};
    }
    ASSERT_FALSE(documented.empty()) << "no table found in doc/video-keys.md";
    for (const std::string prefix : {"F", "SF", "CF", "AF"}) {
        for (int number = 1; number <= 12; ++number) {
            std::string key = prefix + std::to_string(number);
            if (!platform::isFractintVideoKey(key))
                continue;
            auto size = platform::standardVideoSize(key);
            auto shown = documented.find(key);
            ASSERT_EQ(size.has_value(), shown != documented.end()) << key;
            if (size) {
                EXPECT_EQ(size->width, shown->second.first) << key;
                EXPECT_EQ(size->height, shown->second.second) << key;
            }
        }
    }
}
